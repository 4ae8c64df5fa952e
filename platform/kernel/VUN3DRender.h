// Base of the renders that 3D representations draw through. A representation hands over its
// faces one set at a time, as the graphics pipeline receives them: a triangle list, or
// strips or fans, many of a kind in one set. Each render does what it is for with them
// (count them, draw them).
#pragma once

#include <cstddef>
#include <cstdint>

class VUN3DRender {
 public:
  // One set of faces. Indices refer to the representation's vertices.
  //  kTriangles: `indexCount` indices, three per triangle; `offsets` unused.
  //  kStrips, kFans: `primitiveCount` primitives; primitive i uses the indices
  //  offsets[i] .. offsets[i + 1] - 1 (so `offsets` has primitiveCount + 1 entries) and
  //  gives (its index count - 2) triangles.
  struct Faces {
    enum Kind { kTriangles, kStrips, kFans };
    Kind kind = kTriangles;
    const std::uint32_t* indices = nullptr;
    std::size_t indexCount = 0;
    const std::uint32_t* offsets = nullptr;
    std::size_t primitiveCount = 0;
  };

  VUN3DRender() = default;
  VUN3DRender(const VUN3DRender&) = delete;
  VUN3DRender& operator=(const VUN3DRender&) = delete;
  virtual ~VUN3DRender() = default;

  virtual void DrawFaces(const Faces& faces) = 0;
};
