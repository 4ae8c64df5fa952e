#include "VUNModelReader.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <meshoptimizer.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "VUN3DBagRep.h"
#include "VUN3DViewpoint.h"
#include "VUNSurfacicRep.h"

namespace {
// Vertices shared by several faces are joined, so that strips can run across them; the data
// structure is checked (indices within the vertices, counts consistent) before it is used.
constexpr unsigned kImportFlags = aiProcess_JoinIdenticalVertices | aiProcess_ValidateDataStructure;
constexpr std::uint32_t kRestart = ~0u;

// Whether the node or one below it holds a mesh.
bool HoldsMeshes(const aiNode* node) {
  if (node->mNumMeshes > 0) return true;
  for (unsigned i = 0; i < node->mNumChildren; ++i)
    if (HoldsMeshes(node->mChildren[i])) return true;
  return false;
}

// The triangles of `triangles` as strips where they are shorter, else as a list.
void AddTriangles(VUNSurfacicRep& rep, const std::vector<std::uint32_t>& triangles, std::size_t vertexCount) {
  if (triangles.empty()) return;
  std::vector<std::uint32_t> strips(meshopt_stripifyBound(triangles.size()));
  strips.resize(meshopt_stripify(strips.data(), triangles.data(), triangles.size(), vertexCount, kRestart));
  std::vector<std::uint32_t>& list = rep.Triangles().indices;
  if (strips.size() >= triangles.size()) {
    list.insert(list.end(), triangles.begin(), triangles.end());
    return;
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i <= strips.size(); ++i) {
    if (i < strips.size() && strips[i] != kRestart) continue;
    const std::size_t count = i - start;
    if (count == 3)
      list.insert(list.end(), strips.begin() + static_cast<std::ptrdiff_t>(start),
                  strips.begin() + static_cast<std::ptrdiff_t>(i));
    else if (count > 3)
      rep.AddStrip(strips.data() + start, count);
    start = i + 1;
  }
}

// One surface for a mesh placed by `transform`; null when the mesh has no face.
VUNSurfacicRep* MakeSurface(const aiMesh& mesh, const aiMatrix4x4& transform) {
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
  if (triangles.empty() && fans.empty()) return nullptr;
  auto* rep = new VUNSurfacicRep;
  std::vector<float>& vertices = rep->Vertices();
  vertices.reserve(std::size_t{mesh.mNumVertices} * 3);
  for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
    const aiVector3D p = transform * mesh.mVertices[v];
    vertices.insert(vertices.end(), {p.x, p.y, p.z});
  }
  AddTriangles(*rep, triangles, mesh.mNumVertices);
  std::size_t start = 0;
  for (std::size_t i = 0; i < fans.size(); ++i) {
    if (fans[i] != kRestart) continue;
    rep->AddFan(fans.data() + start, i - start);
    start = i + 1;
  }
  return rep;
}

// A part built from a node, before it goes into a scene.
struct PartDraft {
  std::string name;
  VUN3DBagRep* rep = nullptr;
  int father = -1;  // index in the drafts
};

class SceneBuilder {
 public:
  SceneBuilder(const aiScene& scene, std::string fileName) : scene_(scene), fileName_(std::move(fileName)) {}
  ~SceneBuilder() {
    // Drafts not handed to a scene; their bags are not in one another yet.
    for (const PartDraft& draft : drafts_) draft.rep->Destroy();
  }

  void Build() {
    const aiNode* root = scene_.mRootNode;
    // The root's own meshes make a part; its sub-nodes are parts of the top of the scene.
    if (root->mNumMeshes > 0) AddNode(root, aiMatrix4x4(), -1, false);
    for (unsigned i = 0; i < root->mNumChildren; ++i)
      AddNode(root->mChildren[i], root->mTransformation, -1, true);
  }

  bool HasFaces() const { return faces_; }

  // Hands every part to `viewpoint`, fathers first.
  void Commit(VUN3DViewpoint& viewpoint) {
    std::vector<VUNScenePart*> parts;
    for (const PartDraft& draft : drafts_) {
      VUNScenePart* father = draft.father >= 0 ? parts[static_cast<std::size_t>(draft.father)] : nullptr;
      parts.push_back(viewpoint.AddPart(draft.name, draft.rep, father));
    }
    drafts_.clear();
  }

 private:
  void AddNode(const aiNode* node, const aiMatrix4x4& above, int father, bool withChildren) {
    if (withChildren ? !HoldsMeshes(node) : node->mNumMeshes == 0) return;
    const aiMatrix4x4 transform = above * node->mTransformation;
    PartDraft draft;
    draft.rep = new VUN3DBagRep;
    draft.father = father;
    draft.name = node->mName.length > 0 ? std::string(node->mName.C_Str())
                                        : fileName_ + " " + std::to_string(drafts_.size() + 1);
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
      const unsigned m = node->mMeshes[i];
      if (m >= scene_.mNumMeshes || !scene_.mMeshes[m]) continue;
      if (VUNSurfacicRep* surface = MakeSurface(*scene_.mMeshes[m], transform)) {
        draft.rep->AddChild(surface);
        faces_ = true;
      }
    }
    drafts_.push_back(draft);  // the scene puts its bag into its father's
    if (!withChildren) return;
    const int self = static_cast<int>(drafts_.size()) - 1;
    for (unsigned i = 0; i < node->mNumChildren; ++i) AddNode(node->mChildren[i], transform, self, true);
  }

  const aiScene& scene_;
  std::string fileName_;
  std::vector<PartDraft> drafts_;
  bool faces_ = false;
};

// Assimp 5.2's PLY reader can spend minutes, or loop, on a damaged header or on a file that
// announces more elements than it holds. A PLY file is therefore checked before Assimp reads
// it: its header must be well formed (ply, format, comment, obj_info, element NAME COUNT,
// property TYPE NAME, property list TYPE TYPE NAME, end_header), and the elements announced
// must fit in the body: each takes a line of an ASCII body, at least a byte of a binary one.
// Whether Assimp may take the data for a PLY file: a line among the first ones begins, after
// blanks, with "ply" in any case.
bool LooksLikePly(std::string_view data) {
  data = data.substr(0, 256);
  for (std::size_t start = 0; start < data.size();) {
    std::size_t k = start;
    while (k < data.size() && (data[k] == ' ' || data[k] == '\t' || data[k] == '\r')) ++k;
    if (data.size() - k >= 3 && std::tolower(static_cast<unsigned char>(data[k])) == 'p' &&
        std::tolower(static_cast<unsigned char>(data[k + 1])) == 'l' &&
        std::tolower(static_cast<unsigned char>(data[k + 2])) == 'y')
      return true;
    const std::size_t end = data.find('\n', start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return false;
}

bool PlyHeaderFits(std::string_view data, std::string& error) {
  if (!LooksLikePly(data)) return true;
  static const std::string_view kTypes[] = {"char",  "uchar",  "short",   "ushort", "int",   "uint",
                                            "float", "double", "int8",    "uint8",  "int16", "uint16",
                                            "int32", "uint32", "float32", "float64"};
  auto isType = [](std::string_view word) {
    return std::find(std::begin(kTypes), std::end(kTypes), word) != std::end(kTypes);
  };
  auto isName = [](std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
  };
  std::uint64_t announced = 0;
  bool binary = false, header = false;
  std::size_t start = 0;
  for (int number = 1; start < data.size(); ++number) {
    std::size_t end = data.find('\n', start);
    if (end == std::string_view::npos) end = data.size();
    std::string_view line = data.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> words;
    for (std::size_t k = 0; k < line.size();) {
      while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
      const std::size_t from = k;
      while (k < line.size() && line[k] != ' ' && line[k] != '\t') ++k;
      if (k > from) words.push_back(line.substr(from, k - from));
    }
    const std::string_view key = words.empty() ? std::string_view() : words[0];
    bool fine = false;
    if (number == 1) {
      fine = words.size() == 1 && key == "ply";  // the one form every PLY reader takes
    } else if (key == "format") {
      fine = words.size() == 3 &&
             (words[1] == "ascii" || words[1] == "binary_little_endian" || words[1] == "binary_big_endian");
      binary = fine && words[1] != "ascii";
    } else if (key == "comment" || key == "obj_info") {
      fine = true;
    } else if (key == "element") {
      fine = words.size() == 3 && isName(words[1]) && words[2].size() <= 12 &&
             std::all_of(words[2].begin(), words[2].end(), [](char c) { return c >= '0' && c <= '9'; });
      if (fine) announced += std::stoull(std::string(words[2]));
    } else if (key == "property") {
      fine = (words.size() == 3 && isType(words[1]) && isName(words[2])) ||
             (words.size() == 5 && words[1] == "list" && isType(words[2]) && isType(words[3]) &&
              isName(words[4]));
    } else if (key == "end_header") {
      fine = words.size() == 1;
      header = fine;
    }
    if (!fine) {
      error = "line " + std::to_string(number) + " of the PLY header is malformed";
      return false;
    }
    if (header) break;
  }
  if (!header) {
    error = "the PLY header has no end (end_header)";
    return false;
  }
  const std::string_view body = data.substr(std::min(start, data.size()));
  std::uint64_t room = body.size();
  if (!binary) {
    room = 0;
    bool text = false;
    for (char c : body) {
      if (c == '\n') {
        room += text;
        text = false;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        text = true;
      }
    }
    room += text;
  }
  if (announced <= room) return true;
  error = "the PLY header announces " + std::to_string(announced) + " elements, the file holds only " +
          std::to_string(room) + (binary ? " bytes" : " lines") + " for them";
  return false;
}

bool Load(const aiScene* scene, const std::string& reason, const std::string& fileName,
          VUN3DViewpoint& viewpoint, std::string& error) {
  if (!scene) {
    error = reason.empty() ? "no reader takes this file" : reason;
    return false;
  }
  if (!scene->mRootNode || scene->mNumMeshes == 0 || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
    error = "the file holds no model (no mesh)";
    return false;
  }
  SceneBuilder builder(*scene, fileName);
  builder.Build();
  if (!builder.HasFaces()) {
    error = "the model holds no face (only points or lines)";
    return false;
  }
  builder.Commit(viewpoint);
  return true;
}
}  // namespace

bool VUNModelReader::ReadFile(const std::filesystem::path& file, VUN3DViewpoint& viewpoint,
                              std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = std::filesystem::exists(file, ec) ? "not a regular file" : "no such file";
    return false;
  }
  if (std::filesystem::file_size(file, ec) == 0) {
    error = "the file is empty";
    return false;
  }
  try {
    // A PLY file is checked whole before Assimp reads it.
    char head[256] = {};
    std::ifstream probe(file, std::ios::binary);
    probe.read(head, sizeof head);
    if (LooksLikePly(std::string_view(head, static_cast<std::size_t>(probe.gcount())))) {
      std::ifstream in(file, std::ios::binary);
      const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (!PlyHeaderFits(data, error)) return false;
    }
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(file.string(), kImportFlags);
    return Load(scene, importer.GetErrorString(), file.filename().string(), viewpoint, error);
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "the reader failed";
  }
  return false;
}

bool VUNModelReader::ReadMemory(const void* data, std::size_t size, const char* formatHint,
                                const std::string& name, VUN3DViewpoint& viewpoint, std::string& error) {
  if (!data || size == 0) {
    error = "the file is empty";
    return false;
  }
  try {
    if (!PlyHeaderFits(std::string_view(static_cast<const char*>(data), size), error)) return false;
    Assimp::Importer importer;
    const aiScene* scene =
        importer.ReadFileFromMemory(data, size, kImportFlags, formatHint ? formatHint : "");
    return Load(scene, importer.GetErrorString(), name, viewpoint, error);
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "the reader failed";
  }
  return false;
}
