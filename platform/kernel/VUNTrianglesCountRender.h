// The counting render: draws nothing, adds up what is drawn through it since it was built.
//
// What it counts, over every face set drawn:
//   total        every triangle, of lists, strips and fans
//   triangles    the triangles of triangle lists
//   strips       the number of strips; the longest one and the average length, in triangles
//   fans         the number of fans; the largest one and the average size, in triangles
// A strip or fan of n indices gives n - 2 triangles. Averages are 0 without strips or fans.
#pragma once

#include <cstdint>

#include "VUN3DRender.h"

class VUNGraphicSupport;

class VUNTrianglesCountRender : public VUN3DRender {
 public:
  // A render on the graphic support of the viewer whose scene is counted (may be null).
  explicit VUNTrianglesCountRender(VUNGraphicSupport* support);

  VUNGraphicSupport* GetSupport() const { return support_; }

  void DrawFaces(const Faces& faces) override;

  // counts: total, triangles, strips, longest strip, fans, largest fan; averages: strip
  // length, fan size. Counts beyond the range of an int are clamped to its maximum.
  void GetSceneSizeData(int counts[6], float averages[2]) const;

 private:
  struct Primitives {
    std::uint64_t count = 0;
    std::uint64_t triangles = 0;
    std::uint64_t largest = 0;
  };

  VUNGraphicSupport* support_;
  std::uint64_t listTriangles_ = 0;
  Primitives strips_;
  Primitives fans_;
};
