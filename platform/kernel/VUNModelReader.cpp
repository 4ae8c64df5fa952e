#include "VUNModelReader.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <fcntl.h>
#include <meshoptimizer.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "VUNEnv.h"
#include "VUNModelFileChecks.h"
#include "VUNModelScene.h"
#include "VUNReaderProcess.h"

namespace {
// Vertices shared by several faces are joined, so that strips can run across them; the data
// structure is checked (indices within the vertices, counts consistent) before it is used.
// glTF meshes are indexed by their writer and are taken as they are: Assimp's joining keeps
// some 300 bytes a vertex, 3 GB for a 10 M-triangle model.
unsigned ImportFlags(bool indexed) {
  return indexed ? aiProcess_ValidateDataStructure
                 : aiProcess_JoinIdenticalVertices | aiProcess_ValidateDataStructure;
}
constexpr std::uint32_t kRestart = ~0u;

using Surface = VUNModelScene::Surface;

// Appends one strip or fan of `count` indices; shorter than three, it is no face.
void Append(VUNModelScene::Strips& strips, const std::uint32_t* indices, std::size_t count) {
  if (count < 3) return;
  if (strips.offsets.empty()) strips.offsets.push_back(static_cast<std::uint32_t>(strips.indices.size()));
  strips.indices.insert(strips.indices.end(), indices, indices + count);
  strips.offsets.push_back(static_cast<std::uint32_t>(strips.indices.size()));
}

// Whether the node or one below it holds a mesh.
bool HoldsMeshes(const aiNode* node) {
  if (node->mNumMeshes > 0) return true;
  for (unsigned i = 0; i < node->mNumChildren; ++i)
    if (HoldsMeshes(node->mChildren[i])) return true;
  return false;
}

bool Degenerate(const std::uint32_t* t) {
  return t[0] == t[1] || t[1] == t[2] || t[0] == t[2];
}

// Adds one strip of the stripifier as strips without degenerate triangles: the stripifier
// repeats a vertex where it turns a strip, a triangle of no area that a count of the strip's
// triangles would take for one of the model's. The strip is cut at each of them, and every
// piece keeps the winding of the triangles it holds: a piece that starts at an odd triangle
// is drawn reversed when it holds an odd number of triangles (which gives each its winding
// back), else its first triangle is a strip of its own and the rest starts at an even one.
void AddStrip(Surface& surface, const std::uint32_t* strip, std::size_t count) {
  std::size_t k = 0;  // the first triangle of the piece
  while (k + 2 < count) {
    if (Degenerate(strip + k)) {
      ++k;
      continue;
    }
    std::size_t end = k;  // one past the piece's last triangle
    while (end + 2 < count && !Degenerate(strip + end)) ++end;
    const std::size_t triangles = end - k;
    if (k % 2 == 0) {
      Append(surface.strips, strip + k, triangles + 2);
    } else if (triangles % 2 == 1) {
      const std::vector<std::uint32_t> reversed(std::make_reverse_iterator(strip + end + 2),
                                                std::make_reverse_iterator(strip + k));
      Append(surface.strips, reversed.data(), reversed.size());
    } else {
      const std::uint32_t first[3] = {strip[k + 1], strip[k], strip[k + 2]};
      Append(surface.strips, first, 3);
      Append(surface.strips, strip + k + 1, triangles + 1);
    }
    k = end;
  }
}

// The triangles of `triangles` as strips where they are shorter, else as a list. A face of
// the model that repeats a vertex goes to the list: in a strip it could not be told from a turn.
void AddTriangles(Surface& surface, const std::vector<std::uint32_t>& faces, std::size_t vertexCount) {
  std::vector<std::uint32_t>& list = surface.triangles;
  std::vector<std::uint32_t> triangles;
  triangles.reserve(faces.size());
  for (std::size_t t = 0; t + 2 < faces.size(); t += 3) {
    std::vector<std::uint32_t>& to = Degenerate(faces.data() + t) ? list : triangles;
    to.insert(to.end(), faces.begin() + static_cast<std::ptrdiff_t>(t),
              faces.begin() + static_cast<std::ptrdiff_t>(t + 3));
  }
  if (triangles.empty()) return;
  std::vector<std::uint32_t> strips(meshopt_stripifyBound(triangles.size()));
  strips.resize(meshopt_stripify(strips.data(), triangles.data(), triangles.size(), vertexCount, kRestart));
  if (strips.size() >= triangles.size()) {
    list.insert(list.end(), triangles.begin(), triangles.end());
    return;
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i <= strips.size(); ++i) {
    if (i < strips.size() && strips[i] != kRestart) continue;
    const std::size_t count = i - start;
    if (count == 3)  // a strip of one triangle: the list draws it as well
      list.insert(list.end(), strips.begin() + static_cast<std::ptrdiff_t>(start),
                  strips.begin() + static_cast<std::ptrdiff_t>(i));
    else if (count > 3)
      AddStrip(surface, strips.data() + start, count);
    start = i + 1;
  }
}

// One surface for a mesh placed by `transform`; false when the mesh has no face. With `last`
// the mesh's faces are released once read, as no other node draws it: a large model's faces
// take more memory than anything else.
bool MakeSurface(aiMesh& mesh, const aiMatrix4x4& transform, bool last, Surface& surface) {
  std::vector<std::uint32_t> triangles;
  std::vector<std::uint32_t> fans;  // each polygon, then kRestart
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mNumIndices == 3) {
      triangles.insert(triangles.end(), face.mIndices, face.mIndices + 3);
    } else if (face.mNumIndices > 3) {
      fans.insert(fans.end(), face.mIndices, face.mIndices + face.mNumIndices);
      fans.push_back(kRestart);
    }
  }
  if (last) {
    delete[] mesh.mFaces;
    mesh.mFaces = nullptr;
    mesh.mNumFaces = 0;
  }
  if (triangles.empty() && fans.empty()) return false;
  std::vector<float>& vertices = surface.vertices;
  vertices.reserve(std::size_t{mesh.mNumVertices} * 3);
  for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
    const aiVector3D p = transform * mesh.mVertices[v];
    vertices.insert(vertices.end(), {p.x, p.y, p.z});
  }
  AddTriangles(surface, triangles, mesh.mNumVertices);
  std::size_t start = 0;
  for (std::size_t i = 0; i < fans.size(); ++i) {
    if (fans[i] != kRestart) continue;
    Append(surface.fans, fans.data() + start, i - start);
    start = i + 1;
  }
  return true;
}

// The whole names of an OBJ file's objects and groups, by their first word: Assimp names a node
// after the first word of its "o" or "g" line only ("Lone Point" would become "Lone"). Each
// first word keeps its whole names in the file's order, as Assimp makes the nodes.
using WholeNames = std::map<std::string, std::deque<std::string>, std::less<>>;

WholeNames ObjWholeNames(std::string_view text) {
  WholeNames names;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.size() < 2 || (line[0] != 'o' && line[0] != 'g') || !blank(line[1])) continue;
    line.remove_prefix(1);
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    std::size_t word = 0;
    while (word < line.size() && !blank(line[word])) ++word;
    if (word == line.size()) continue;  // one word: Assimp has it whole
    names[std::string(line.substr(0, word))].emplace_back(line);
  }
  return names;
}

class SceneBuilder {
 public:
  SceneBuilder(aiScene& scene, std::string fileName, VUNModelScene& out, WholeNames wholeNames)
      : scene_(scene),
        fileName_(std::move(fileName)),
        out_(out),
        uses_(scene.mNumMeshes),
        wholeNames_(std::move(wholeNames)) {}

  void Build() {
    const aiNode* root = scene_.mRootNode;
    // How many nodes draw each mesh, without recursion.
    for (std::vector<const aiNode*> open{root}; !open.empty();) {
      const aiNode* node = open.back();
      open.pop_back();
      for (unsigned i = 0; i < node->mNumMeshes; ++i)
        if (node->mMeshes[i] < uses_.size()) ++uses_[node->mMeshes[i]];
      open.insert(open.end(), node->mChildren, node->mChildren + node->mNumChildren);
    }
    // The root's own meshes make a part; its sub-nodes are parts of the top of the scene.
    if (root->mNumMeshes > 0) AddNode(root, aiMatrix4x4(), -1, false);
    for (unsigned i = 0; i < root->mNumChildren; ++i)
      AddNode(root->mChildren[i], root->mTransformation, -1, true);
  }

  bool HasFaces() const { return faces_; }

 private:
  void AddNode(const aiNode* node, const aiMatrix4x4& above, int father, bool withChildren) {
    if (withChildren ? !HoldsMeshes(node) : node->mNumMeshes == 0) return;
    const aiMatrix4x4 transform = above * node->mTransformation;
    VUNModelScene::Part part;
    part.father = father;
    part.name = node->mName.length > 0 ? WholeName(node->mName.C_Str())
                                       : fileName_ + " " + std::to_string(out_.parts.size() + 1);
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
      const unsigned m = node->mMeshes[i];
      if (m >= scene_.mNumMeshes || !scene_.mMeshes[m]) continue;
      Surface surface;
      if (MakeSurface(*scene_.mMeshes[m], transform, --uses_[m] == 0, surface)) {
        part.surfaces.push_back(std::move(surface));
        faces_ = true;
      }
    }
    const bool drawn = !part.surfaces.empty();
    out_.parts.push_back(std::move(part));
    const std::size_t self = out_.parts.size() - 1;
    if (withChildren)
      for (unsigned i = 0; i < node->mNumChildren; ++i)
        AddNode(node->mChildren[i], transform, static_cast<int>(self), true);
    // A node without a face of its own or below it (points, lines) is no part to select.
    if (!drawn && out_.parts.size() == self + 1) out_.parts.pop_back();
  }

  std::string WholeName(const char* name) {
    const auto it = wholeNames_.find(std::string_view(name));
    if (it == wholeNames_.end() || it->second.empty()) return name;
    std::string whole = std::move(it->second.front());
    it->second.pop_front();
    return whole;
  }

  aiScene& scene_;
  std::string fileName_;
  VUNModelScene& out_;
  std::vector<unsigned> uses_;  // of each mesh, by the nodes not read yet
  WholeNames wholeNames_;
  bool faces_ = false;
};

bool Load(aiScene* scene, const std::string& reason, const std::string& fileName, VUNModelScene& out,
          std::string& error, WholeNames wholeNames) {
  if (!scene) {
    error = reason.empty() ? "no reader takes this file" : reason;
    return false;
  }
  if (!scene->mRootNode || scene->mNumMeshes == 0 || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
    error = "the file holds no model (no mesh)";
    return false;
  }
  SceneBuilder builder(*scene, fileName, out, std::move(wholeNames));
  builder.Build();
  if (!builder.HasFaces()) {
    out.parts.clear();
    error = "the model holds no face (only points or lines)";
    return false;
  }
  return true;
}

std::string LowerExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// The content of `file`, mapped while the checks read it.
class MappedFile {
 public:
  explicit MappedFile(const std::filesystem::path& file) {
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return;
    size_ = static_cast<std::size_t>(status.st_size);
    void* data = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (data != MAP_FAILED) data_ = static_cast<const char*>(data);
    outOfMemory_ = data == MAP_FAILED && errno == ENOMEM;
  }
  ~MappedFile() {
    if (data_) ::munmap(const_cast<char*>(data_), size_);
    if (fd_ >= 0) ::close(fd_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  bool Mapped() const { return data_ != nullptr; }
  // Whether the file is larger than the room left under the memory limit.
  bool OutOfMemory() const { return outOfMemory_; }
  std::string_view Data() const { return {data_, size_}; }

 private:
  int fd_ = -1;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool outOfMemory_ = false;
};

// Reads in this process: the checks, then Assimp.
bool ReadFileHere(const std::filesystem::path& file, VUNModelScene& out, std::string& error) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  bool indexed = false;
  WholeNames wholeNames;
  {
    // Mapped while it is checked and unmapped before Assimp reads it into a buffer of its own:
    // a file that cannot be mapped under the limit could not be read either.
    const MappedFile mapped(file);
    if (mapped.OutOfMemory()) VUNReaderProcess::OutOfMemory();
    if (!mapped.Mapped()) {
      error = "the file cannot be read";
      return false;
    }
    if (!VUNModelFileChecks::Check(mapped.Data(), LowerExtension(file), folder, file, error)) return false;
    indexed = VUNModelFileChecks::LooksLikeGltf(mapped.Data(), LowerExtension(file));
    if (LowerExtension(file) == "obj") wholeNames = ObjWholeNames(mapped.Data());
  }
  Assimp::Importer importer;
  importer.ReadFile(file.string(), ImportFlags(indexed));
  const std::unique_ptr<aiScene> scene(importer.GetOrphanedScene());
  return Load(scene.get(), importer.GetErrorString(), file.filename().string(), out, error,
              std::move(wholeNames));
}

bool ReadMemoryHere(const void* data, std::size_t size, const char* formatHint, const std::string& name,
                    VUNModelScene& out, std::string& error) {
  std::string hint = formatHint ? formatHint : "";
  for (char& c : hint) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A model held in memory has no folder: what it names is looked for where Assimp would.
  const std::string_view bytes(static_cast<const char*>(data), size);
  if (!VUNModelFileChecks::Check(bytes, hint, ".", {}, error)) return false;
  Assimp::Importer importer;
  importer.ReadFileFromMemory(data, size, ImportFlags(VUNModelFileChecks::LooksLikeGltf(bytes, hint)),
                              formatHint ? formatHint : "");
  const std::unique_ptr<aiScene> scene(importer.GetOrphanedScene());
  return Load(scene.get(), importer.GetErrorString(), name, out, error,
              hint == "obj" ? ObjWholeNames(bytes) : WholeNames());
}

// The child's answer: 'S' and the scene, or 'R' and the reason of the refusal.
void Answer(int fd, bool read, const VUNModelScene& scene, const std::string& error) {
  const char kind = read ? 'S' : 'R';
  if (!VUNReaderProcess::WriteAll(fd, &kind, 1)) return;
  if (read) {
    scene.Write(fd);
  } else {
    VUNReaderProcess::WriteAll(fd, error.data(), error.size());
  }
}

// Runs `read` in a child process under `limits` and puts what it gives into `viewpoint`.
template <class Read>
bool ReadInChild(const VUNReaderLimits& limits, const Read& read, VUN3DViewpoint& viewpoint,
                 std::string& error) {
  std::string answer;
  const bool answered = VUNReaderProcess::Run(
      limits,
      [&](int fd) {
        VUNModelScene scene;
        std::string reason;
        bool done = false;
        try {
          done = read(scene, reason);
        } catch (const std::exception& e) {
          reason = e.what();
        } catch (...) {
          reason = "the reader failed";
        }
        Answer(fd, done, scene, reason);
      },
      answer, error);
  if (!answered) return false;
  if (answer.empty()) {
    error = "the reader ended without an answer";
    return false;
  }
  if (answer[0] == 'R') {
    error = answer.substr(1);
    if (error.empty()) error = "the reader failed";
    return false;
  }
  VUNModelScene scene;
  if (answer[0] != 'S' || !VUNModelScene::Parse(std::string_view(answer).substr(1), scene, error)) {
    if (error.empty()) error = "the reader's answer is broken";
    return false;
  }
  answer = std::string();
  scene.MoveInto(viewpoint);
  return true;
}

bool PlainNumber(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0';
}
}  // namespace

bool VUNModelReader::LimitsFromEnvironment(VUNReaderLimits& limits, std::string& problem) {
  limits = VUNReaderLimits();
  double value = 0;
  if (const char* text = VUNGetEnv("VUNSceneReadSeconds"); text && *text) {
    if (!PlainNumber(text, value) || !(value > 0) || value > kMaxSeconds) {
      problem = std::string("VUNSceneReadSeconds=") + text +
                " is not a number of seconds above 0 and at most " +
                std::to_string(static_cast<int>(kMaxSeconds));
      return false;
    }
    limits.seconds = value;
  }
  if (const char* text = VUNGetEnv("VUNModelReadMemory"); text && *text) {
    if (!PlainNumber(text, value) || value != static_cast<double>(static_cast<std::uint64_t>(value)) ||
        value < kMinMemoryMiB || value > kMaxMemoryMiB) {
      problem = std::string("VUNModelReadMemory=") + text + " is not a whole number of MiB from " +
                std::to_string(kMinMemoryMiB) + " to " + std::to_string(kMaxMemoryMiB);
      return false;
    }
    limits.memoryBytes = static_cast<std::uint64_t>(value) << 20;
  }
  return true;
}

bool VUNModelReader::ReadFile(const std::filesystem::path& file, VUN3DViewpoint& viewpoint,
                              std::string& error) {
  VUNReaderLimits limits;
  if (!LimitsFromEnvironment(limits, error)) return false;
  return ReadFile(file, viewpoint, error, limits);
}

bool VUNModelReader::ReadFile(const std::filesystem::path& file, VUN3DViewpoint& viewpoint,
                              std::string& error, const VUNReaderLimits& limits) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = std::filesystem::exists(file, ec) ? "not a regular file" : "no such file";
    return false;
  }
  if (std::filesystem::file_size(file, ec) == 0) {
    error = "the file is empty";
    return false;
  }
  return ReadInChild(
      limits, [&](VUNModelScene& scene, std::string& reason) { return ReadFileHere(file, scene, reason); },
      viewpoint, error);
}

bool VUNModelReader::ReadMemory(const void* data, std::size_t size, const char* formatHint,
                                const std::string& name, VUN3DViewpoint& viewpoint, std::string& error) {
  VUNReaderLimits limits;
  if (!LimitsFromEnvironment(limits, error)) return false;
  return ReadMemory(data, size, formatHint, name, viewpoint, error, limits);
}

bool VUNModelReader::ReadMemory(const void* data, std::size_t size, const char* formatHint,
                                const std::string& name, VUN3DViewpoint& viewpoint, std::string& error,
                                const VUNReaderLimits& limits) {
  if (!data || size == 0) {
    error = "the file is empty";
    return false;
  }
  return ReadInChild(
      limits,
      [&](VUNModelScene& scene, std::string& reason) {
        return ReadMemoryHere(data, size, formatHint, name, scene, reason);
      },
      viewpoint, error);
}

bool VUNModelReader::ReadMemoryInThisProcess(const void* data, std::size_t size, const char* formatHint,
                                             const std::string& name, VUN3DViewpoint& viewpoint,
                                             std::string& error) {
  if (!data || size == 0) {
    error = "the file is empty";
    return false;
  }
  VUNModelScene scene;
  try {
    if (!ReadMemoryHere(data, size, formatHint, name, scene, error)) return false;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  } catch (...) {
    error = "the reader failed";
    return false;
  }
  scene.MoveInto(viewpoint);
  return true;
}
