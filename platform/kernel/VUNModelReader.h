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
// and leaves the scene as it was; so is a file the structural checks refuse
// (VUNModelFileChecks: a damaged PLY header, glTF nesting or node graphs beyond their bounds,
// lengths beyond the file, references to anything but regular files beside the model).
//
// Assimp and meshoptimizer are in the model import library (VUNModelImport.h), loaded on the
// first read, so that a process reading no model does not load them. Binary STL and binary
// little-endian PLY files of the plain layout (x, y, z floats; faces of uchar counts and int
// indices), and OBJ files of positions, texture coordinates, normals, faces, objects and
// groups (no materials, points or lines), are read there by readers of their own, straight
// into the scene's buffers, with the scene Assimp gives: a 10 M-triangle model in a fraction
// of Assimp's time and memory.
//
// The file is read in a child process (VUNReaderProcess) under limits on memory, time and stack:
// whatever it does with a file, the caller gets the parts or a refusal saying why (the
// reader crashed with a signal, ran out of memory, did not finish in time). The limits come
// from the environment: VUNSceneReadSeconds (seconds of wall clock, above 0 and at most a day;
// 60 by default) and VUNModelReadMemory (MiB of address space the reader may add, 1024 by
// default).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "VUNReaderProcess.h"

class VUN3DViewpoint;

class VUNModelReader {
 public:
  static constexpr double kMaxSeconds = 86400;
  static constexpr int kMinMemoryMiB = 64;
  static constexpr int kMaxMemoryMiB = 1 << 20;

  // Adds the parts of the model in `file` to the scene of `viewpoint`. False, with the reason
  // in `error` and the scene untouched, when the file gives no model. Without `limits`, those
  // of the environment (a malformed setting refuses the read with the reason).
  static bool ReadFile(const std::filesystem::path& file, VUN3DViewpoint& viewpoint, std::string& error);
  static bool ReadFile(const std::filesystem::path& file, VUN3DViewpoint& viewpoint, std::string& error,
                       const VUNReaderLimits& limits);
  // The same for a model held in memory; `formatHint` is the extension of its format ("obj",
  // "stl", "ply"...), `name` the name that unnamed parts take. What the model names (an OBJ's
  // material file) is looked for in the current folder, as Assimp does.
  static bool ReadMemory(const void* data, std::size_t size, const char* formatHint, const std::string& name,
                         VUN3DViewpoint& viewpoint, std::string& error);
  static bool ReadMemory(const void* data, std::size_t size, const char* formatHint, const std::string& name,
                         VUN3DViewpoint& viewpoint, std::string& error, const VUNReaderLimits& limits);
  // The same checks and reader in the calling process, without a child: only for the fuzzer,
  // which must see a crash of the reader itself.
  static bool ReadMemoryInThisProcess(const void* data, std::size_t size, const char* formatHint,
                                      const std::string& name, VUN3DViewpoint& viewpoint, std::string& error);

  // The limits VUNSceneReadSeconds and VUNModelReadMemory give; false with the problem when one
  // is malformed.
  static bool LimitsFromEnvironment(VUNReaderLimits& limits, std::string& problem);
};
