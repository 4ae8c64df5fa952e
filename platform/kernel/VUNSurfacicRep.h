// A 3D representation of a surface: its vertices and its faces as the graphics pipeline
// draws them, a triangle list, strips and fans, each an index buffer (strips and fans with
// the offsets where each one starts, see VUN3DRender::Faces).
#pragma once

#include <cstdint>
#include <vector>

#include "VUN3DRep.h"

class VUNSurfacicRep : public VUN3DRep {
 public:
  // Faces of one kind: the indices, and for strips and fans the start of each primitive
  // followed by the end of the last one (empty for a list, or {0} for no primitive).
  struct FaceBuffer {
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> offsets;
  };

  VUNSurfacicRep() = default;

  // x, y, z per vertex.
  std::vector<float>& Vertices() { return vertices_; }
  const std::vector<float>& Vertices() const { return vertices_; }
  FaceBuffer& Triangles() { return triangles_; }
  FaceBuffer& Strips() { return strips_; }
  FaceBuffer& Fans() { return fans_; }
  const FaceBuffer& Triangles() const { return triangles_; }
  const FaceBuffer& Strips() const { return strips_; }
  const FaceBuffer& Fans() const { return fans_; }

  // Appends one strip or fan of `count` indices (at least 3; shorter ones are dropped).
  void AddStrip(const std::uint32_t* indices, std::size_t count);
  void AddFan(const std::uint32_t* indices, std::size_t count);

  // The list, then the strips, then the fans; a kind without faces is not drawn.
  void Draw(VUN3DRender* render, int mode) override;

 protected:
  ~VUNSurfacicRep() override = default;

 private:
  static void Append(FaceBuffer& buffer, const std::uint32_t* indices, std::size_t count);

  std::vector<float> vertices_;
  FaceBuffer triangles_;
  FaceBuffer strips_;
  FaceBuffer fans_;
};
