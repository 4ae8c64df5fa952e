/*
 * Flattens a scene into a byte stream, rebuilds it from those bytes and turns it into
 * representations in a viewpoint. Write and Parse walk parts and surfaces in the same field order
 * through Sink and Source, so a change to one needs the same change in the other. MoveInto relies
 * on the father order that Parse enforces, and it empties the scene as it goes.
 */
#include "VUNModelScene.h"

#include <cstring>

#include "VUN3DBagRep.h"
#include "VUN3DViewpoint.h"
#include "VUNMsgCatalog.h"
#include "VUNReaderProcess.h"
#include "VUNSurfacicRep.h"

// The bytes: a count of parts; per part its name (length, bytes), its father (int32) and a
// count of surfaces; per surface the vertices, the triangles, the strips' indices and offsets,
// the fans' indices and offsets, each a count (uint64) and its values. Native byte order: the
// bytes never leave the machine.
namespace {
// Gathers small values so that they don't each cost a system call. The first failed write sticks
// in ok_ and turns later calls into no-ops, so a caller may check only the last Flush, which it
// must call to send the tail.
class Sink {
 public:
  explicit Sink(int fd) : fd_(fd) {}
  bool Bytes(const void* data, std::size_t size) {
    if (!ok_) return false;
    // Flushing first keeps the bytes in order: with 65000 buffered and 1000 more, the sum passes
    // 65536, so the old bytes leave before the new ones are appended or written directly.
    if (buffer_.size() + size > kChunk) Flush();
    if (size >= kChunk) return ok_ = ok_ && VUNReaderProcess::WriteAll(fd_, data, size);
    buffer_.append(static_cast<const char*>(data), size);
    return ok_;
  }
  bool Count(std::uint64_t count) { return Bytes(&count, sizeof count); }
  template <class T>
  bool Values(const std::vector<T>& values) {
    return Count(values.size()) && Bytes(values.data(), values.size() * sizeof(T));
  }
  bool Flush() {
    ok_ = ok_ && VUNReaderProcess::WriteAll(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
    return ok_;
  }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  int fd_;
  std::string buffer_;
  bool ok_ = true;
};

class Source {
 public:
  explicit Source(std::string_view bytes) : bytes_(bytes) {}
  bool Bytes(void* data, std::size_t size) {
    // at_ never passes the end, so the subtraction can't wrap, whereas at_ + size could for a huge
    // size.
    if (bytes_.size() - at_ < size) return false;
    // An empty vector may give a null pointer, which memcpy must not get even for zero bytes.
    if (size > 0) std::memcpy(data, bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  bool Count(std::uint64_t& count) { return Bytes(&count, sizeof count); }
  template <class T>
  bool Values(std::vector<T>& values) {
    std::uint64_t count = 0;
    // Dividing avoids overflow in count * sizeof(T) and stops a false count before resize
    // allocates for it: with 10 bytes left, at most 2 floats pass.
    if (!Count(count) || count > (bytes_.size() - at_) / sizeof(T)) return false;
    values.resize(count);
    return Bytes(values.data(), count * sizeof(T));
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

bool IndicesFit(const std::vector<std::uint32_t>& indices, std::size_t vertices) {
  for (std::uint32_t index : indices)
    if (index >= vertices) return false;
  return true;
}

// Offsets hold one entry more than there are strips: {0, 4, 7} over 7 indices means strips of 4
// and 3. No offsets at all is accepted only without indices.
bool OffsetsFit(const VUNModelScene::Strips& strips) {
  if (strips.offsets.empty()) return strips.indices.empty();
  if (strips.offsets.front() != 0 || strips.offsets.back() != strips.indices.size()) return false;
  for (std::size_t i = 0; i + 1 < strips.offsets.size(); ++i)
    if (strips.offsets[i + 1] < strips.offsets[i] + 3) return false;
  return true;
}
}  // namespace

bool VUNModelScene::Write(int fd) const {
  Sink sink(fd);
  sink.Count(parts.size());
  for (const Part& part : parts) {
    sink.Count(part.name.size());
    sink.Bytes(part.name.data(), part.name.size());
    // Fixes the width at 32 bits, the size Parse reads back.
    const std::int32_t father = part.father;
    sink.Bytes(&father, sizeof father);
    sink.Count(part.surfaces.size());
    for (const Surface& surface : part.surfaces) {
      sink.Values(surface.vertices);
      sink.Values(surface.triangles);
      sink.Values(surface.strips.indices);
      sink.Values(surface.strips.offsets);
      sink.Values(surface.fans.indices);
      sink.Values(surface.fans.offsets);
    }
  }
  return sink.Flush();
}

bool VUNModelScene::Parse(std::string_view bytes, VUNModelScene& scene, std::string& error) {
  scene.parts.clear();
  Source source(bytes);
  // Every refusal goes through here, so a caller never sees a half-read scene.
  auto broken = [&] {
    scene.parts.clear();
    error = VUNMsgCatalog::Text("VUNModelReader", "Reader.BrokenAnswer");
    return false;
  };
  std::uint64_t parts = 0;
  // Each part takes more than one byte, so a count above the total size is refused before the
  // loop.
  if (!source.Count(parts) || parts > bytes.size()) return broken();
  for (std::uint64_t p = 0; p < parts; ++p) {
    Part part;
    std::uint64_t length = 0, surfaces = 0;
    std::int32_t father = -1;
    if (!source.Count(length) || length > bytes.size()) return broken();
    part.name.resize(length);
    if (!source.Bytes(part.name.data(), length) || !source.Bytes(&father, sizeof father)) return broken();
    // A father must come earlier: part 2 may name -1, 0 or 1. This rules out cycles and keeps the
    // lookup in MoveInto within range.
    if (father < -1 || father >= static_cast<std::int64_t>(p)) return broken();
    part.father = father;
    if (!source.Count(surfaces) || surfaces > bytes.size()) return broken();
    for (std::uint64_t s = 0; s < surfaces; ++s) {
      Surface surface;
      if (!source.Values(surface.vertices) || !source.Values(surface.triangles) ||
          !source.Values(surface.strips.indices) || !source.Values(surface.strips.offsets) ||
          !source.Values(surface.fans.indices) || !source.Values(surface.fans.offsets))
        return broken();
      // The division drops a remainder, which the next test refuses: 9 floats give 3 vertices and
      // allow indices 0 to 2.
      const std::size_t vertices = surface.vertices.size() / 3;
      if (surface.vertices.size() % 3 != 0 || surface.triangles.size() % 3 != 0 ||
          !IndicesFit(surface.triangles, vertices) || !IndicesFit(surface.strips.indices, vertices) ||
          !IndicesFit(surface.fans.indices, vertices) || !OffsetsFit(surface.strips) ||
          !OffsetsFit(surface.fans))
        return broken();
      part.surfaces.push_back(std::move(surface));
    }
    scene.parts.push_back(std::move(part));
  }
  // Leftover bytes mean that the counts and the data disagree.
  if (!source.AtEnd()) return broken();
  return true;
}

void VUNModelScene::MoveInto(VUN3DViewpoint& viewpoint) {
  // Runs parallel to parts, so a father's index finds the part already made for it.
  std::vector<VUNScenePart*> added;
  for (Part& part : parts) {
    auto* bag = new VUN3DBagRep;
    for (Surface& surface : part.surfaces) {
      auto* rep = new VUNSurfacicRep;
      rep->Vertices() = std::move(surface.vertices);
      rep->Triangles().indices = std::move(surface.triangles);
      rep->Strips().indices = std::move(surface.strips.indices);
      rep->Strips().offsets = std::move(surface.strips.offsets);
      rep->Fans().indices = std::move(surface.fans.indices);
      rep->Fans().offsets = std::move(surface.fans.offsets);
      bag->AddChild(rep);
    }
    VUNScenePart* father = part.father >= 0 ? added[static_cast<std::size_t>(part.father)] : nullptr;
    added.push_back(viewpoint.AddPart(part.name, bag, father));  // the scene puts the bag into its father's
  }
  // The surfaces are hollow after the moves; clearing makes a second call add nothing.
  parts.clear();
}
