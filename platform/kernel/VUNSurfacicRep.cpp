/*
 * Collects strips and fans into one index buffer per kind and hands each kind that has faces to a
 * render in a single DrawFaces call. AddStrip and AddFan share Append, which keeps one offset more
 * than there are primitives; Draw relies on that.
 */
#include "VUNSurfacicRep.h"

#include "VUN3DRender.h"

void VUNSurfacicRep::Append(FaceBuffer& buffer, const std::uint32_t* indices, std::size_t count) {
  if (!indices || count < 3) return;
  // The first offset is the start of the first primitive. Strips of 4 and then 5 indices leave the
  // offsets {0, 4, 9}.
  if (buffer.offsets.empty()) buffer.offsets.push_back(static_cast<std::uint32_t>(buffer.indices.size()));
  buffer.indices.insert(buffer.indices.end(), indices, indices + count);
  buffer.offsets.push_back(static_cast<std::uint32_t>(buffer.indices.size()));
}

void VUNSurfacicRep::AddStrip(const std::uint32_t* indices, std::size_t count) {
  Append(strips_, indices, count);
}

void VUNSurfacicRep::AddFan(const std::uint32_t* indices, std::size_t count) {
  Append(fans_, indices, count);
}

void VUNSurfacicRep::Draw(VUN3DRender* render, int /*mode*/) {
  if (!render) return;
  if (triangles_.indices.size() >= 3) {
    VUN3DRender::Faces faces;
    faces.kind = VUN3DRender::Faces::kTriangles;
    faces.indices = triangles_.indices.data();
    // Indices past the last whole triangle are left out: 8 indices draw as 6.
    faces.indexCount = triangles_.indices.size() / 3 * 3;
    render->DrawFaces(faces);
  }
  const struct {
    const FaceBuffer& buffer;
    VUN3DRender::Faces::Kind kind;
  } sets[] = {{strips_, VUN3DRender::Faces::kStrips}, {fans_, VUN3DRender::Faces::kFans}};
  for (const auto& set : sets) {
    if (set.buffer.offsets.size() < 2) continue;
    VUN3DRender::Faces faces;
    faces.kind = set.kind;
    faces.indices = set.buffer.indices.data();
    faces.indexCount = set.buffer.indices.size();
    faces.offsets = set.buffer.offsets.data();
    faces.primitiveCount = set.buffer.offsets.size() - 1;
    render->DrawFaces(faces);
  }
}
