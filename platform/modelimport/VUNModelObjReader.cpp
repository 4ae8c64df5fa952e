// OBJ text read straight into the scene's buffers (VUNModelObjReader.h).
#include "VUNModelObjReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "VUNModelBinaryReaders.h"
#include "VUNModelVertexKeys.h"

namespace {
using VUNVertexKeys::kNone;
using VUNVertexKeys::Position;
using VUNVertexKeys::PositionTable;
using VUNVertexKeys::SameAttribute;
// Assimp's vertices are at most 2^31 - 1.
constexpr std::uint32_t kMaxVertices = 0x7fffffffu;
// The name Assimp gives the object of the faces before any `o` or `g` line.
constexpr const char* kDefaultObject = "defaultobject";
constexpr std::size_t kMaxStatement = 4096;
constexpr std::size_t kMaxName = 1000;
constexpr std::size_t kFirstTable = 1 << 16;

// The lines of the text, from memory or from a file read a chunk at a time (the file is not
// mapped: its pages would count in the reader's memory while the buffers are filled).
class Lines {
 public:
  static constexpr std::size_t kChunk = 1 << 20;

  Lines(const char* data, std::size_t size) : memory_(data), size_(size) {}
  explicit Lines(int fd) : fd_(fd), buffer_(kChunk) {}

  // The next line without its end; false at the end of the text, or when the file cannot be
  // read or holds a line longer than a chunk (Failed).
  bool Next(std::string_view& line) {
    if (memory_) {
      if (at_ >= size_) return false;
      const char* start = memory_ + at_;
      const void* end = std::memchr(start, '\n', size_ - at_);
      const std::size_t length =
          end ? static_cast<std::size_t>(static_cast<const char*>(end) - start) : size_ - at_;
      line = {start, length};
      at_ += length + 1;
      return true;
    }
    for (;;) {
      const char* start = buffer_.data() + begin_;
      if (const void* end = std::memchr(start, '\n', end_ - begin_)) {
        const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - start);
        line = {start, length};
        begin_ += length + 1;
        return true;
      }
      if (ended_) {
        if (begin_ == end_) return false;
        line = {start, end_ - begin_};
        begin_ = end_;
        return true;
      }
      if (!Fill()) return false;
    }
  }
  bool Failed() const { return failed_; }

 private:
  bool Fill() {
    if (begin_ == 0 && end_ == buffer_.size()) {
      failed_ = true;
      return false;
    }
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    for (;;) {
      const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        failed_ = true;
        return false;
      }
      if (got == 0)
        ended_ = true;
      else
        end_ += static_cast<std::size_t>(got);
      return true;
    }
  }

  const char* memory_ = nullptr;
  std::size_t size_ = 0, at_ = 0;
  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  bool ended_ = false, failed_ = false;
};

bool Blank(char c) {
  return c == ' ' || c == '\t';
}

// The words of a statement after its keyword.
class Words {
 public:
  explicit Words(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipBlanks();
    return text_.empty();
  }
  std::string_view Word() {
    SkipBlanks();
    std::size_t n = 0;
    while (n < text_.size() && !Blank(text_[n])) ++n;
    const std::string_view word = text_.substr(0, n);
    text_.remove_prefix(n);
    return word;
  }
  // A finite decimal number, a whole word.
  bool Number(float& value) {
    std::string_view word = Word();
    if (!word.empty() && word[0] == '+') word.remove_prefix(1);
    // Assimp reads no number that starts with its point (".5").
    const std::size_t digit = !word.empty() && word[0] == '-' ? 1 : 0;
    if (word.size() <= digit || word[digit] < '0' || word[digit] > '9') return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(value);
  }

 private:
  void SkipBlanks() {
    while (!text_.empty() && Blank(text_.front())) text_.remove_prefix(1);
  }
  std::string_view text_;
};

// An index of a face's corner: counted from 1, or back from the last of its kind given so far.
bool Index(std::string_view text, std::size_t given, std::uint32_t& index) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return false;
  const std::int64_t count = static_cast<std::int64_t>(given);
  if (value > count || -value > count) return false;
  index = static_cast<std::uint32_t>(value > 0 ? value - 1 : count + value);
  return true;
}

class ObjReader {
 public:
  bool Read(Lines& lines, VUNModelScene& out) {
    std::string_view line;
    while (lines.Next(line))
      if (!Statement(line)) return false;
    if (lines.Failed() || !EndObject(true) || scene_.parts.empty()) return false;
    for (VUNModelScene::Part& part : scene_.parts) out.parts.push_back(std::move(part));
    return true;
  }

 private:
  bool Statement(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return true;
    // Comments after a statement and continued lines Assimp reads in ways of its own.
    if (line.find('#') != std::string_view::npos || line.back() == '\\') return false;
    // Assimp refuses statements far longer (some 64 KiB); this bound leaves it those.
    if (line.size() > kMaxStatement) return false;
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return false;
    const std::string_view keyword = line.substr(0, space);
    Words words(line.substr(space + 1));
    if (keyword == "v") return Coordinates(words, 3, 3, positions_);
    if (keyword == "vn") return Coordinates(words, 3, 3, normals_);
    if (keyword == "vt") return Coordinates(words, 2, 3, uvs_);
    if (keyword == "f") return Face(words);
    if (keyword == "o" || keyword == "g") return Object(line.substr(space + 1), keyword == "g");
    // The material file adds nothing to the geometry (its reference is checked before the
    // read). A material named before an object's first face keeps the object one mesh; after
    // it, Assimp starts another mesh.
    if (keyword == "usemtl") return triangles_.empty() && fans_.empty();
    return keyword == "s" || keyword == "mtllib";
  }

  // From `least` to `most` numbers, kept as three (the missing ones 0).
  static bool Coordinates(Words& words, int least, int most, std::vector<float>& to) {
    float value[3] = {0, 0, 0};
    int n = 0;
    while (!words.AtEnd()) {
      if (n == most || !words.Number(value[n])) return false;
      ++n;
    }
    if (n < least || to.size() / 3 >= kMaxVertices) return false;
    to.insert(to.end(), value, value + 3);
    return true;
  }

  // Assimp names a group by the rest of its line, blanks at its end kept, and an object by
  // the rest of its line without the blanks around it.
  bool Object(std::string_view name, bool group) {
    // Assimp keeps names shorter than 1 KiB, and as C strings.
    if (name.size() >= kMaxName ||
        name.find_first_of(std::string_view("\t\r\0", 3)) != std::string_view::npos)
      return false;
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    if (!group)
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name.find_first_not_of(' ') == std::string_view::npos) return false;
    if (!EndObject(false)) return false;
    return Open(name);
  }

  // Assimp names the object by the first word of its line, and an object of a name met
  // before takes the faces that follow in its own way: such a file is declined.
  bool Open(std::string_view name) {
    if (!names_.emplace(name.substr(0, name.find(' '))).second) return false;
    open_ = true;
    name_ = std::string(name);
    return true;
  }

  bool Face(Words& words) {
    if (!open_ && !Open(kDefaultObject)) return false;
    corners_.clear();
    while (!words.AtEnd()) {
      const std::string_view corner = words.Word();
      std::string_view part[3];
      std::size_t parts = 0;
      for (std::size_t at = 0;; ++parts) {
        if (parts == 3) return false;
        const std::size_t slash = corner.find('/', at);
        part[parts] =
            corner.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        if (slash == std::string_view::npos) break;
        at = slash + 1;
      }
      ++parts;
      // v, v/vt, v//vn, v/vt/vn and v/vt/ (read as v/vt).
      std::uint32_t v = kNone, t = kNone, n = kNone;
      if (!Index(part[0], positions_.size() / 3, v)) return false;
      if (parts == 2 && !Index(part[1], uvs_.size() / 3, t)) return false;
      if (parts == 3) {
        if (part[1].empty() ? part[2].empty() : !Index(part[1], uvs_.size() / 3, t)) return false;
        if (!part[2].empty() && !Index(part[2], normals_.size() / 3, n)) return false;
      }
      const std::uint32_t vertex = Join(v, t, n);
      if (vertex == kNone) return false;
      corners_.push_back(vertex);
    }
    if (corners_.size() < 3) return false;
    if (corners_.size() == 3) {
      triangles_.insert(triangles_.end(), corners_.begin(), corners_.end());
    } else {
      fans_.insert(fans_.end(), corners_.begin(), corners_.end());
      fans_.push_back(kVUNRestart);
    }
    return true;
  }

  // The object's vertex of a corner; kNone when the object holds too many.
  std::uint32_t Join(std::uint32_t v, std::uint32_t t, std::uint32_t n) {
    if (t != kNone || n != kNone) attributed_ = true;
    if (attributed_) return Add(v, t, n);
    // Until a corner with attributes comes, a position's vertex is known by its number.
    if (remap_.size() <= v) remap_.resize(positions_.size() / 3, kNone);
    if (remap_[v] != kNone) return remap_[v];
    const std::uint32_t vertex = Add(v, t, n);
    remap_[v] = vertex;
    if (touched_.size() * 4 > remap_.size())
      touchedAll_ = true;
    else if (!touchedAll_)
      touched_.push_back(v);
    return vertex;
  }

  std::uint32_t Add(std::uint32_t v, std::uint32_t t, std::uint32_t n) {
    const float* p = positions_.data() + std::size_t{v} * 3;
    float attributes[6] = {0, 0, 0, 0, 0, 0};
    if (n != kNone) std::copy_n(normals_.data() + std::size_t{n} * 3, 3, attributes);
    if (t != kNone) std::copy_n(uvs_.data() + std::size_t{t} * 3, 3, attributes + 3);
    // Made for the positions given so far for the first object (most files hold one), for at
    // most kFirstTable of them for the others: a file of many small objects would otherwise
    // clear a table of all its positions for each. A larger object grows it.
    if (!table_)
      table_.emplace(firstObject_ ? positions_.size() / 3
                                  : std::min<std::size_t>(positions_.size() / 3, kFirstTable));
    std::uint32_t& slot = table_->Find(Position::Of(p), vertices_);
    for (std::uint32_t w = slot; w != kNone; w = previous_[w]) {
      const float* other =
          std::size_t{w} * 6 < attributes_.size() ? attributes_.data() + std::size_t{w} * 6 : kZeroes;
      if (SameAttribute(attributes, other) && SameAttribute(attributes + 3, other + 3)) return w;
    }
    const std::uint32_t made = static_cast<std::uint32_t>(previous_.size());
    if (made >= kMaxVertices) return kNone;
    previous_.push_back(slot);
    const bool fresh = slot == kNone;
    slot = made;
    vertices_.insert(vertices_.end(), p, p + 3);
    if (attributed_) {
      attributes_.resize(std::size_t{made} * 6);
      attributes_.insert(attributes_.end(), attributes, attributes + 6);
    }
    if (fresh) table_->Added(vertices_);
    return made;
  }

  // The object read so far made a part, if it holds a face. The last one releases what the
  // file gave first: the strips are made without it.
  bool EndObject(bool last) {
    if (last) {
      positions_ = std::vector<float>();
      normals_ = std::vector<float>();
      uvs_ = std::vector<float>();
      remap_ = std::vector<std::uint32_t>();
      touched_ = std::vector<std::uint32_t>();
    } else if (touchedAll_) {
      std::fill(remap_.begin(), remap_.end(), kNone);
    } else {
      for (std::uint32_t v : touched_) remap_[v] = kNone;
    }
    touched_.clear();
    touchedAll_ = false;
    if (table_) firstObject_ = false;
    table_.reset();
    previous_ = std::vector<std::uint32_t>();
    attributes_ = std::vector<float>();
    attributed_ = false;
    open_ = false;
    if (triangles_.empty() && fans_.empty()) {
      vertices_.clear();
      return true;
    }
    VUNModelScene::Part& part = scene_.parts.emplace_back();
    part.name = std::move(name_);
    VUNModelScene::Surface& surface = part.surfaces.emplace_back();
    const std::size_t vertexCount = vertices_.size() / 3;
    vertices_.shrink_to_fit();
    surface.vertices = std::move(vertices_);
    vertices_ = std::vector<float>();
    VUNAddTriangles(surface, std::move(triangles_), vertexCount);
    triangles_ = std::vector<std::uint32_t>();
    VUNAddFans(surface, fans_);
    fans_ = std::vector<std::uint32_t>();
    return true;
  }

  static constexpr float kZeroes[6] = {0, 0, 0, 0, 0, 0};

  // What the file gave so far, three numbers each.
  std::vector<float> positions_, normals_, uvs_;
  std::unordered_set<std::string> names_;
  // The object being read.
  bool open_ = false;
  std::string name_;
  std::vector<float> vertices_;
  std::vector<float> attributes_;  // per vertex its normal and texture coordinates, once a corner has them
  std::vector<std::uint32_t> previous_;  // per vertex, the one made before it at its position
  std::optional<PositionTable> table_;
  bool firstObject_ = true;  // no object has made a table yet
  std::vector<std::uint32_t> triangles_, fans_;
  bool attributed_ = false;
  std::vector<std::uint32_t> remap_;    // per position, its vertex in the object, or kNone
  std::vector<std::uint32_t> touched_;  // the positions remap_ holds a vertex for, unless touchedAll_
  bool touchedAll_ = false;
  std::vector<std::uint32_t> corners_;
  VUNModelScene scene_;
};
}  // namespace

bool VUNReadObjModelFile(const char* file, VUNModelScene& out) {
  const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool read = false;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    Lines lines(fd);
    read = ObjReader().Read(lines, out);
  }
  ::close(fd);
  return read;
}

bool VUNReadObjModel(const void* data, std::size_t size, VUNModelScene& out) {
  Lines lines(static_cast<const char*>(data), size);
  return ObjReader().Read(lines, out);
}
