// A 2D polyline primitive: a copy of its points (x, y pairs) and the two options it was made
// with, kept as given.
#pragma once

#include <string>
#include <vector>

#include "VUNGraphicPrimitive.h"

class VUN2DLineGP : public VUNGraphicPrimitive {
 public:
  // Copies `count` points, 2 * count floats, from `points`; a null array or a negative count
  // gives no points.
  VUN2DLineGP(const float* points, int count, int firstOption, int secondOption);

  int GetPointCount() const { return static_cast<int>(points_.size() / 2); }
  // x0, y0, x1, y1, ...
  const std::vector<float>& GetPoints() const { return points_; }
  int GetFirstOption() const { return firstOption_; }
  int GetSecondOption() const { return secondOption_; }

  std::string Describe() const override;

 protected:
  ~VUN2DLineGP() override;

 private:
  std::vector<float> points_;
  int firstOption_;
  int secondOption_;
};
