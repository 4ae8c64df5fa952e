// Binary STL and PLY bodies read straight into the scene's buffers (VUNModelBinaryReaders.h).
#include "VUNModelBinaryReaders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "VUNModelVertexKeys.h"

namespace {
using VUNVertexKeys::kNone;
using VUNVertexKeys::Position;
using VUNVertexKeys::PositionTable;
using VUNVertexKeys::SameAttribute;
// Assimp's vertices are at most 2^31 - 1.
constexpr std::uint64_t kMaxVertices = 0x7fffffffu;

// The bytes of a model, from memory or from a file read a chunk at a time (the file is not
// mapped: its pages would count in the reader's memory while the buffers are filled).
class ByteSource {
 public:
  static constexpr std::size_t kChunk = 1 << 20;

  ByteSource(const char* data, std::uint64_t size) : memory_(data), size_(size) {}
  ByteSource(int fd, std::uint64_t size) : fd_(fd), size_(size), buffer_(kChunk) {}

  std::uint64_t Left() const { return size_ - taken_; }

  // The next `n` bytes (at most kChunk), taken; null when the bytes end first.
  const char* Take(std::size_t n) {
    if (n > Left()) return nullptr;
    if (memory_) {
      const char* at = memory_ + taken_;
      taken_ += n;
      return at;
    }
    if (end_ - begin_ < n && !Fill(n)) return nullptr;
    const char* at = buffer_.data() + begin_;
    begin_ += n;
    taken_ += n;
    return at;
  }

 private:
  bool Fill(std::size_t n) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    while (end_ < n) {
      const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      end_ += static_cast<std::size_t>(got);
    }
    return true;
  }

  const char* memory_ = nullptr;
  int fd_ = -1;
  std::uint64_t size_ = 0, taken_ = 0;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
};

float FloatAt(const char* bytes) {
  float value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

bool NotANumber(const float* p) {
  return std::isnan(p[0]) || std::isnan(p[1]) || std::isnan(p[2]);
}

void Finish(std::vector<float>&& vertices, std::vector<std::uint32_t>&& triangles,
            const std::vector<std::uint32_t>& fans, const std::string& name, VUNModelScene& out) {
  VUNModelScene::Part part;
  part.name = name + " 1";
  VUNModelScene::Surface& surface = part.surfaces.emplace_back();
  const std::size_t vertexCount = vertices.size() / 3;
  surface.vertices = std::move(vertices);
  VUNAddTriangles(surface, std::move(triangles), vertexCount);
  VUNAddFans(surface, fans);
  out.parts.push_back(std::move(part));
}

// Binary STL: an 80-byte header, a count, then per triangle a normal, three corners and two
// bytes. Assimp gives each corner the facet's normal and joins corners of the same position
// whose normals match, taking the latest such vertex.
bool ReadStl(ByteSource& source, std::uint64_t size, const std::string& name, VUNModelScene& out) {
  if (size < 84 || (size - 84) % 50 != 0 || (size - 84) / 50 == 0) return false;
  const std::uint64_t count = (size - 84) / 50;
  if (count * 3 > kMaxVertices) return false;
  const char* head = source.Take(84);
  if (!head) return false;
  std::uint32_t announced;
  std::memcpy(&announced, head + 80, sizeof announced);
  if (announced != count) return false;
  // A header naming colours gives Assimp vertex colours, which its joining compares as well.
  const std::string_view header(head, 80);
  if (header.find("COLOR=") != std::string_view::npos || header.find("MATERIAL=") != std::string_view::npos)
    return false;

  // A closed surface has about half as many vertices as triangles: the buffers are made for
  // that many and grow only for a model that has more.
  std::vector<float> vertices, normals;
  std::vector<std::uint32_t> previous;  // per vertex, the one made before it at its position
  std::vector<std::uint32_t> triangles;
  triangles.reserve(count * 3);
  vertices.reserve(count / 2 * 3 + 3);
  normals.reserve(count / 2 * 3 + 3);
  previous.reserve(count / 2 + 1);
  PositionTable table(count / 2);
  for (std::uint64_t t = 0; t < count; ++t) {
    const char* facet = source.Take(50);
    if (!facet) return false;
    const float normal[3] = {FloatAt(facet), FloatAt(facet + 4), FloatAt(facet + 8)};
    for (int c = 0; c < 3; ++c) {
      const float p[3] = {FloatAt(facet + 12 + 12 * c), FloatAt(facet + 16 + 12 * c),
                          FloatAt(facet + 20 + 12 * c)};
      if (NotANumber(p)) return false;
      const Position key = Position::Of(p);
      std::uint32_t& slot = table.Find(key, vertices);
      std::uint32_t found = kNone;
      for (std::uint32_t v = slot; v != kNone; v = previous[v])
        if (SameAttribute(normal, normals.data() + std::size_t{v} * 3)) {
          found = v;
          break;
        }
      if (found == kNone) {
        found = static_cast<std::uint32_t>(previous.size());
        previous.push_back(slot);
        const bool fresh = slot == kNone;
        slot = found;
        vertices.insert(vertices.end(), p, p + 3);
        normals.insert(normals.end(), normal, normal + 3);
        if (fresh) table.Added(vertices);
      }
      triangles.push_back(found);
    }
  }
  if (source.Left() != 0) return false;
  table = PositionTable(0);
  normals = std::vector<float>();
  previous = std::vector<std::uint32_t>();
  vertices.shrink_to_fit();
  Finish(std::move(vertices), std::move(triangles), {}, name, out);
  return true;
}

// The header of a binary little-endian PLY of vertices (x, y, z floats) and faces (a list of a
// uchar count and int indices), in this order; comments allowed. The counts, or nothing for
// any other header.
struct PlyCounts {
  std::uint64_t vertices = 0, faces = 0;
};

std::optional<PlyCounts> ReadPlyHeader(ByteSource& source) {
  constexpr std::size_t kMaxHeader = 1 << 16;
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t read = 0;; ++read) {
    const char* c = read < kMaxHeader ? source.Take(1) : nullptr;
    if (!c) return std::nullopt;
    if (*c != '\n') {
      line += *c;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "end_header") break;
    if (line.rfind("comment", 0) != 0 && line.rfind("obj_info", 0) != 0) lines.push_back(line);
    line.clear();
  }
  auto words = [](const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find(' ', at), text.size());
      if (end > at) out.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return out;
  };
  auto count = [](const std::string& text, std::uint64_t& value) {
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
      return false;
    value = std::stoull(text);
    return true;
  };
  auto is = [](const std::string& word, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return word == n; });
  };
  PlyCounts counts;
  if (lines.size() != 8 || lines[0] != "ply") return std::nullopt;
  const std::vector<std::string> format = words(lines[1]), vertex = words(lines[2]), face = words(lines[6]),
                                 list = words(lines[7]);
  if (format.size() != 3 || format[0] != "format" || format[1] != "binary_little_endian" ||
      format[2] != "1.0")
    return std::nullopt;
  if (vertex.size() != 3 || vertex[0] != "element" || vertex[1] != "vertex" ||
      !count(vertex[2], counts.vertices))
    return std::nullopt;
  static const char* const kAxes[] = {"x", "y", "z"};
  for (int a = 0; a < 3; ++a) {
    const std::vector<std::string> property = words(lines[3 + static_cast<std::size_t>(a)]);
    if (property.size() != 3 || property[0] != "property" || !is(property[1], {"float", "float32"}) ||
        property[2] != kAxes[a])
      return std::nullopt;
  }
  if (face.size() != 3 || face[0] != "element" || face[1] != "face" || !count(face[2], counts.faces))
    return std::nullopt;
  if (list.size() != 5 || list[0] != "property" || list[1] != "list" || !is(list[2], {"uchar", "uint8"}) ||
      !is(list[3], {"int", "int32"}) || !is(list[4], {"vertex_indices", "vertex_index"}))
    return std::nullopt;
  if (counts.vertices == 0 || counts.faces == 0 || counts.vertices > kMaxVertices) return std::nullopt;
  return counts;
}

// Binary PLY: Assimp takes the vertices as the file gives them, drops those no face uses and
// joins those of the same position into the first of them.
bool ReadPly(ByteSource& source, const std::string& name, VUNModelScene& out) {
  const std::optional<PlyCounts> counts = ReadPlyHeader(source);
  if (!counts || counts->vertices * 12 > source.Left() || counts->faces > source.Left() / 13) return false;
  std::vector<float> vertices(counts->vertices * 3);
  for (std::uint64_t v = 0; v < counts->vertices; ++v) {
    const char* bytes = source.Take(12);
    if (!bytes) return false;
    std::memcpy(vertices.data() + v * 3, bytes, 12);
  }
  std::vector<std::uint32_t> triangles, fans;
  triangles.reserve(counts->faces * 3);
  std::vector<std::uint32_t> joined(counts->vertices, kNone);  // kNone: no face uses it
  for (std::uint64_t f = 0; f < counts->faces; ++f) {
    const char* length = source.Take(1);
    const std::size_t corners = length ? static_cast<unsigned char>(*length) : 0;
    if (corners < 3) return false;
    const char* bytes = source.Take(corners * 4);
    if (!bytes) return false;
    std::vector<std::uint32_t>& to = corners == 3 ? triangles : fans;
    for (std::size_t c = 0; c < corners; ++c) {
      std::int32_t index;
      std::memcpy(&index, bytes + c * 4, sizeof index);
      if (index < 0 || static_cast<std::uint64_t>(index) >= counts->vertices) return false;
      to.push_back(static_cast<std::uint32_t>(index));
      joined[static_cast<std::size_t>(index)] = 0;
    }
    if (corners > 3) fans.push_back(kVUNRestart);
  }
  if (source.Left() != 0) return false;
  // Joins in place: the kept vertices move down to their new numbers, which never pass the old.
  std::uint32_t kept = 0;
  {
    PositionTable table(counts->vertices);
    for (std::size_t v = 0; v < joined.size(); ++v) {
      if (joined[v] == kNone) continue;
      const float* p = vertices.data() + v * 3;
      if (NotANumber(p)) return false;
      std::uint32_t& slot = table.Find(Position::Of(p), vertices);
      if (slot != kNone) {
        joined[v] = slot;
        continue;
      }
      std::memmove(vertices.data() + std::size_t{kept} * 3, p, 12);
      joined[v] = slot = kept++;
      table.Added(vertices);
    }
  }
  vertices.resize(std::size_t{kept} * 3);
  vertices.shrink_to_fit();
  for (std::uint32_t& index : triangles) index = joined[index];
  for (std::uint32_t& index : fans)
    if (index != kVUNRestart) index = joined[index];
  joined = std::vector<std::uint32_t>();
  Finish(std::move(vertices), std::move(triangles), fans, name, out);
  return true;
}

bool Read(ByteSource& source, std::uint64_t size, const std::string& extension, const std::string& name,
          VUNModelScene& out) {
  if constexpr (std::endian::native != std::endian::little) return false;
  VUNModelScene scene;
  const bool read = extension == "stl"   ? ReadStl(source, size, name, scene)
                    : extension == "ply" ? ReadPly(source, name, scene)
                                         : false;
  if (!read) return false;
  for (VUNModelScene::Part& part : scene.parts) out.parts.push_back(std::move(part));
  return true;
}
}  // namespace

bool VUNReadBinaryModelFile(const char* file, const std::string& extension, const std::string& name,
                            VUNModelScene& out) {
  if (extension != "stl" && extension != "ply") return false;
  const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool read = false;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    ByteSource source(fd, static_cast<std::uint64_t>(status.st_size));
    read = Read(source, static_cast<std::uint64_t>(status.st_size), extension, name, out);
  }
  ::close(fd);
  return read;
}

bool VUNReadBinaryModel(const void* data, std::size_t size, const std::string& extension,
                        const std::string& name, VUNModelScene& out) {
  if (extension != "stl" && extension != "ply") return false;
  ByteSource source(static_cast<const char*>(data), size);
  return Read(source, size, extension, name, out);
}
