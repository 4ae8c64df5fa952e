// The model import library: Assimp's import and meshoptimizer's strips made into the parts
// and surfaces of a VUNModelScene (VUNModelImport.h). Loaded by the kernel's model reader on
// the first read of a model.
#include "VUNModelImport.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <meshoptimizer.h>

#include <assimp/Importer.hpp>
#include <cctype>
#include <cstdint>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "VUNModelBinaryReaders.h"
#include "VUNModelObjReader.h"
#include "VUNModelScene.h"
#include "VUNMsgCatalog.h"

namespace {
// Vertices shared by several faces are joined, so that strips can run across them; the data
// structure is checked (indices within the vertices, counts consistent) before it is used.
// glTF meshes are indexed by their writer and are taken as they are: Assimp's joining keeps
// some 300 bytes a vertex, 3 GB for a 10 M-triangle model.
unsigned ImportFlags(bool indexed) {
  return indexed ? aiProcess_ValidateDataStructure
                 : aiProcess_JoinIdenticalVertices | aiProcess_ValidateDataStructure;
}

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

}  // namespace

// The triangles of `faces` as strips where they are shorter, else as a list. A face of the
// model that repeats a vertex goes to the list: in a strip it could not be told from a turn.
// The faces are taken: the others are moved to their front, in order, and released before
// the strips are copied out, so that a large model's faces are held once.
void VUNAddTriangles(Surface& surface, std::vector<std::uint32_t>&& faces, std::size_t vertexCount) {
  std::vector<std::uint32_t>& list = surface.triangles;
  std::vector<std::uint32_t> triangles = std::move(faces);
  std::size_t kept = 0;
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const std::uint32_t* face = triangles.data() + t;
    if (Degenerate(face)) {
      list.insert(list.end(), face, face + 3);
    } else {
      if (kept != t) std::copy(face, face + 3, triangles.data() + kept);
      kept += 3;
    }
  }
  triangles.resize(kept);
  if (triangles.empty()) return;
  std::vector<std::uint32_t> strips(meshopt_stripifyBound(triangles.size()));
  strips.resize(
      meshopt_stripify(strips.data(), triangles.data(), triangles.size(), vertexCount, kVUNRestart));
  if (strips.size() >= triangles.size()) {
    if (list.empty())
      list = std::move(triangles);
    else
      list.insert(list.end(), triangles.begin(), triangles.end());
    return;
  }
  triangles = std::vector<std::uint32_t>();
  std::size_t start = 0;
  for (std::size_t i = 0; i <= strips.size(); ++i) {
    if (i < strips.size() && strips[i] != kVUNRestart) continue;
    const std::size_t count = i - start;
    if (count == 3)  // a strip of one triangle: the list draws it as well
      list.insert(list.end(), strips.begin() + static_cast<std::ptrdiff_t>(start),
                  strips.begin() + static_cast<std::ptrdiff_t>(i));
    else if (count > 3)
      AddStrip(surface, strips.data() + start, count);
    start = i + 1;
  }
}

void VUNAddFans(Surface& surface, const std::vector<std::uint32_t>& fans) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < fans.size(); ++i) {
    if (fans[i] != kVUNRestart) continue;
    Append(surface.fans, fans.data() + start, i - start);
    start = i + 1;
  }
}

namespace {
// One surface for a mesh placed by `transform`; false when the mesh has no face. With `last`
// the mesh's faces are released once read, as no other node draws it: a large model's faces
// take more memory than anything else.
bool MakeSurface(aiMesh& mesh, const aiMatrix4x4& transform, bool last, Surface& surface) {
  std::vector<std::uint32_t> triangles;
  std::vector<std::uint32_t> fans;  // each polygon, then kVUNRestart
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mNumIndices == 3) {
      triangles.insert(triangles.end(), face.mIndices, face.mIndices + 3);
    } else if (face.mNumIndices > 3) {
      fans.insert(fans.end(), face.mIndices, face.mIndices + face.mNumIndices);
      fans.push_back(kVUNRestart);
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
  VUNAddTriangles(surface, std::move(triangles), mesh.mNumVertices);
  VUNAddFans(surface, fans);
  return true;
}

// The whole names of an OBJ file's objects and groups, by their first word: Assimp names a node
// after the first word of its "o" or "g" line only ("Lone Point" would become "Lone"). Each
// first word keeps its whole names in the file's order, as Assimp makes the nodes.
using WholeNames = std::map<std::string, std::deque<std::string>, std::less<>>;

void AddWholeName(std::string_view line, WholeNames& names) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  if (line.size() < 2 || (line[0] != 'o' && line[0] != 'g') || !blank(line[1])) return;
  line.remove_prefix(1);
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  std::size_t word = 0;
  while (word < line.size() && !blank(line[word])) ++word;
  if (word == line.size()) return;  // one word: Assimp has it whole
  names[std::string(line.substr(0, word))].emplace_back(line);
}

WholeNames ObjWholeNames(std::string_view text) {
  WholeNames names;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    AddWholeName(text.substr(at, end - at), names);
    at = end + 1;
  }
  return names;
}

// The same, line by line from the file, so that a large model is not held twice.
WholeNames ObjWholeNames(const char* file) {
  WholeNames names;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) AddWholeName(line, names);
  return names;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsObj(std::string_view name) {
  if (name.size() < 4) return false;
  std::string tail(name.substr(name.size() - 4));
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".obj";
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

// Assimp's refusal said in this program's words: its own text names its internals (structure
// members, importer classes), which mean nothing to the user.
std::string PlainRefusal(std::string_view libraryText) {
  const auto has = [&](std::string_view part) { return libraryText.find(part) != std::string_view::npos; };
  // Coded: this runs in the reader's child process, and the parent puts it in words.
  if (has("contains no faces")) return VUNMsgCatalog::Coded("VUNModelReader", "Refusal.NoFace");
  if (has("mNumMeshes") || has("No scene") || has("too small"))
    return VUNMsgCatalog::Coded("VUNModelReader", "Refusal.NoMesh");
  if (has("No suitable reader") || libraryText.empty())
    return VUNMsgCatalog::Coded("VUNModelReader", "Refusal.NoReader");
  if (has("Unable to open") || has("Failed to open"))
    return VUNMsgCatalog::Coded("VUNModelReader", "Refusal.CannotOpen");
  if (has("Validation failed") || has("out of range"))
    return VUNMsgCatalog::Coded("VUNModelReader", "Refusal.DoNotFit");
  return VUNMsgCatalog::Coded("VUNModelReader", "Refusal.Damaged");
}

bool Load(aiScene* scene, const std::string& reason, const std::string& fileName, VUNModelScene& out,
          std::string& error, WholeNames wholeNames) {
  if (!scene) {
    error = PlainRefusal(reason);
    return false;
  }
  if (!scene->mRootNode || scene->mNumMeshes == 0 || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
    error = VUNMsgCatalog::Coded("VUNModelReader", "Refusal.NoMesh");
    return false;
  }
  SceneBuilder builder(*scene, fileName, out, std::move(wholeNames));
  builder.Build();
  if (!builder.HasFaces()) {
    out.parts.clear();
    error = VUNMsgCatalog::Coded("VUNModelReader", "Refusal.NoFace");
    return false;
  }
  return true;
}

bool ReadFileWithAssimp(const char* file, bool indexed, const std::string& fileName, VUNModelScene& out,
                        std::string& error) {
  Assimp::Importer importer;
  importer.ReadFile(file, ImportFlags(indexed));
  // Taken before the scene: handing the scene over clears it.
  const std::string reason = importer.GetErrorString();
  const std::unique_ptr<aiScene> scene(importer.GetOrphanedScene());
  return Load(scene.get(), reason, fileName, out, error,
              IsObj(fileName) ? ObjWholeNames(file) : WholeNames());
}

bool ReadMemoryWithAssimp(const void* data, std::size_t size, const char* formatHint, bool indexed,
                          const std::string& name, VUNModelScene& out, std::string& error) {
  Assimp::Importer importer;
  importer.ReadFileFromMemory(data, size, ImportFlags(indexed), formatHint ? formatHint : "");
  // Taken before the scene: handing the scene over clears it.
  const std::string reason = importer.GetErrorString();
  const std::unique_ptr<aiScene> scene(importer.GetOrphanedScene());
  return Load(scene.get(), reason, name, out, error,
              LowerCase(formatHint ? formatHint : "") == "obj"
                  ? ObjWholeNames(std::string_view(static_cast<const char*>(data), size))
                  : WholeNames());
}

// A binary STL or PLY file of the plain layout, and an OBJ file of what its reader takes, are
// read by their own readers, straight into the scene's buffers; anything else by Assimp.
bool ReadFile(const char* file, bool indexed, const std::string& fileName, VUNModelScene& out,
              std::string& error) {
  const std::string_view name(fileName);
  const std::size_t dot = name.rfind('.');
  const std::string extension = dot == std::string_view::npos ? "" : LowerCase(name.substr(dot + 1));
  if (extension == "obj" ? VUNReadObjModelFile(file, out)
                         : VUNReadBinaryModelFile(file, extension, fileName, out))
    return true;
  return ReadFileWithAssimp(file, indexed, fileName, out, error);
}

bool ReadMemory(const void* data, std::size_t size, const char* formatHint, bool indexed,
                const std::string& name, VUNModelScene& out, std::string& error) {
  const std::string hint = LowerCase(formatHint ? formatHint : "");
  if (hint == "obj" ? VUNReadObjModel(data, size, out) : VUNReadBinaryModel(data, size, hint, name, out))
    return true;
  return ReadMemoryWithAssimp(data, size, formatHint, indexed, name, out, error);
}

bool ReadBinaryMemory(const void* data, std::size_t size, const char* formatHint, const std::string& name,
                      VUNModelScene& out) {
  return VUNReadBinaryModel(data, size, LowerCase(formatHint ? formatHint : ""), name, out);
}

bool ReadObjMemory(const void* data, std::size_t size, VUNModelScene& out) {
  return VUNReadObjModel(data, size, out);
}

constexpr VUNModelImportEntries kEntries{&ReadFile, &ReadMemory, &ReadMemoryWithAssimp, &ReadBinaryMemory,
                                         &ReadObjMemory};
}  // namespace

extern "C" __attribute__((visibility("default"))) const VUNModelImportEntries* VUNModelImportEntryPoints() {
  return &kEntries;
}
