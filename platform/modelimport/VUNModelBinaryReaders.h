// Readers of their own for the binary model files whose body is a fixed layout: binary STL, and
// binary little-endian PLY of vertices (x, y, z floats) and faces (a list of uchar count and
// int indices). They take the body straight into the scene's buffers in one pass, with the
// same scene as Assimp's import with the model import library's flags gives: one part named
// after the file ("name 1"), the vertices joined as Assimp joins them (same position and,
// for STL, the same facet normal within Assimp's tolerance; unused PLY vertices dropped) in
// the order Assimp keeps them, the faces in the file's order.
//
// A file of any other layout, or one these readers would not read as Assimp does (cut short,
// longer than its counts, an index beyond the vertices, a face of fewer than three vertices,
// a coordinate that is not a number, an STL with colours), is declined: false, `out`
// untouched, and the caller reads it with Assimp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "VUNModelScene.h"

// The faces' helpers the Assimp path uses too (VUNModelImport.cpp): the triangles made into
// strips where they are shorter (the faces are taken), and the polygons, each ended by
// kVUNRestart, as fans.
inline constexpr std::uint32_t kVUNRestart = ~0u;
void VUNAddTriangles(VUNModelScene::Surface& surface, std::vector<std::uint32_t>&& faces,
                     std::size_t vertexCount);
void VUNAddFans(VUNModelScene::Surface& surface, const std::vector<std::uint32_t>& fans);

// `extension` is the file's extension or the format hint, in lower case ("stl", "ply").
bool VUNReadBinaryModelFile(const char* file, const std::string& extension, const std::string& name,
                            VUNModelScene& out);
bool VUNReadBinaryModel(const void* data, std::size_t size, const std::string& extension,
                        const std::string& name, VUNModelScene& out);
