// The viewport a primitive is drawn in: a 2D viewport (the viewer's main 2D viewpoint) or a
// 3D one.
#pragma once

class VUNViewport {
 public:
  explicit VUNViewport(int dimension) : dimension_(dimension) {}

  // 2 or 3.
  int GetDimension() const { return dimension_; }

 private:
  int dimension_;
};
