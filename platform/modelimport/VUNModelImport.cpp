// The model import library: Assimp's import and meshoptimizer's strips made into the parts
// and surfaces of a VUNModelScene (VUNModelImport.h). Loaded by the kernel's model reader on
// the first read of a model.
#include "VUNModelImport.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <meshoptimizer.h>

#include <assimp/Importer.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VUNModelScene.h"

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

// The triangles of `triangles` as strips where they are shorter, else as a list.
void AddTriangles(Surface& surface, const std::vector<std::uint32_t>& triangles, std::size_t vertexCount) {
  if (triangles.empty()) return;
  std::vector<std::uint32_t> strips(meshopt_stripifyBound(triangles.size()));
  strips.resize(meshopt_stripify(strips.data(), triangles.data(), triangles.size(), vertexCount, kRestart));
  std::vector<std::uint32_t>& list = surface.triangles;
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
      Append(surface.strips, strips.data() + start, count);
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

class SceneBuilder {
 public:
  SceneBuilder(aiScene& scene, std::string fileName, VUNModelScene& out)
      : scene_(scene), fileName_(std::move(fileName)), out_(out), uses_(scene.mNumMeshes) {}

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
    part.name = node->mName.length > 0 ? std::string(node->mName.C_Str())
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
    out_.parts.push_back(std::move(part));
    if (!withChildren) return;
    const int self = static_cast<int>(out_.parts.size()) - 1;
    for (unsigned i = 0; i < node->mNumChildren; ++i) AddNode(node->mChildren[i], transform, self, true);
  }

  aiScene& scene_;
  std::string fileName_;
  VUNModelScene& out_;
  std::vector<unsigned> uses_;  // of each mesh, by the nodes not read yet
  bool faces_ = false;
};

bool Load(aiScene* scene, const std::string& reason, const std::string& fileName, VUNModelScene& out,
          std::string& error) {
  if (!scene) {
    error = reason.empty() ? "no reader takes this file" : reason;
    return false;
  }
  if (!scene->mRootNode || scene->mNumMeshes == 0 || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
    error = "the file holds no model (no mesh)";
    return false;
  }
  SceneBuilder builder(*scene, fileName, out);
  builder.Build();
  if (!builder.HasFaces()) {
    out.parts.clear();
    error = "the model holds no face (only points or lines)";
    return false;
  }
  return true;
}

bool ReadFile(const char* file, bool indexed, const std::string& fileName, VUNModelScene& out,
              std::string& error) {
  Assimp::Importer importer;
  importer.ReadFile(file, ImportFlags(indexed));
  const std::unique_ptr<aiScene> scene(importer.GetOrphanedScene());
  return Load(scene.get(), importer.GetErrorString(), fileName, out, error);
}

bool ReadMemory(const void* data, std::size_t size, const char* formatHint, bool indexed,
                const std::string& name, VUNModelScene& out, std::string& error) {
  Assimp::Importer importer;
  importer.ReadFileFromMemory(data, size, ImportFlags(indexed), formatHint ? formatHint : "");
  const std::unique_ptr<aiScene> scene(importer.GetOrphanedScene());
  return Load(scene.get(), importer.GetErrorString(), name, out, error);
}

constexpr VUNModelImportEntries kEntries{&ReadFile, &ReadMemory};
}  // namespace

extern "C" __attribute__((visibility("default"))) const VUNModelImportEntries* VUNModelImportEntryPoints() {
  return &kEntries;
}
