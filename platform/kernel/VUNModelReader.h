// Reads a model file (OBJ, STL, PLY, glTF and the other formats Assimp reads) into the scene
// of a 3D viewpoint.
//
// Parts: every node of the file that holds meshes, or has sub-nodes that do, becomes a part
// named after the node (a node without a name: the file's name and the part's number, "cube.obj
// 3"); the file's root node becomes a part only when it holds meshes of its own. A part's
// representation is a bag of one surface per mesh of the node, then the bags of its sub-parts.
// Vertices are placed by the node's transformation in the file.
//
// Faces, as the graphics pipeline draws them:
//  - a polygon of more than three vertices is drawn as a fan, in the order the file gives;
//  - the triangles of a mesh are made into strips (meshopt_stripify) when that draws them with
//    fewer indices than a triangle list; strips of a single triangle stay in the list. A mesh
//    whose strips would not be shorter is drawn as a triangle list;
//  - points and lines are no faces and are not drawn.
//
// A file that cannot be read, is empty, is no model or holds no face is refused with a reason
// and leaves the scene as it was; so is a PLY file whose header is malformed or announces more
// elements than the file holds, on which Assimp can spend minutes or loop.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

class VUN3DViewpoint;

class VUNModelReader {
 public:
  // Adds the parts of the model in `file` to the scene of `viewpoint`. False, with the reason
  // in `error` and the scene untouched, when the file gives no model.
  static bool ReadFile(const std::filesystem::path& file, VUN3DViewpoint& viewpoint, std::string& error);
  // The same for a model held in memory; `formatHint` is the extension of its format ("obj",
  // "stl", "ply"...), `name` the name that unnamed parts take.
  static bool ReadMemory(const void* data, std::size_t size, const char* formatHint, const std::string& name,
                         VUN3DViewpoint& viewpoint, std::string& error);
};
