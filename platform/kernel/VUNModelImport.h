// The entry points of the model import library (libvunmodelimport.so): Assimp and
// meshoptimizer reading a model into a VUNModelScene. The library is loaded with dlopen the
// first time a model is read (VUNModelReader), so that a process that reads no model does not
// map, relocate and initialise Assimp and what it brings in (some 5 MiB and 2 ms at start).
//
// Both entries read without checks of their own: the caller has made the structural checks
// (VUNModelFileChecks) first. `indexed` says the file is glTF, whose meshes are taken as
// their writer indexed them. False with the reason in `error` when the file gives no model.
#pragma once

#include <cstddef>
#include <string>

class VUNModelScene;

struct VUNModelImportEntries {
  bool (*readFile)(const char* file, bool indexed, const std::string& fileName, VUNModelScene& out,
                   std::string& error);
  // A model held in memory; `formatHint` is the extension of its format ("obj", "stl"...).
  bool (*readMemory)(const void* data, std::size_t size, const char* formatHint, bool indexed,
                     const std::string& name, VUNModelScene& out, std::string& error);
  // The same read by Assimp whatever the format: binary STL and PLY files of the plain layout
  // and most OBJ files are read by readers of their own, which give the same scene; this is
  // what they are compared with.
  bool (*readMemoryWithAssimp)(const void* data, std::size_t size, const char* formatHint, bool indexed,
                               const std::string& name, VUNModelScene& out, std::string& error);
  // Those readers alone: false, and `out` untouched, for a file they leave to Assimp.
  bool (*readBinaryMemory)(const void* data, std::size_t size, const char* formatHint,
                           const std::string& name, VUNModelScene& out);
  // The OBJ reader of its own alone, the same way.
  bool (*readObjMemory)(const void* data, std::size_t size, VUNModelScene& out);
};

// The library file, looked for beside libvunplatform.so.
inline constexpr const char* kVUNModelImportLibrary = "libvunmodelimport.so";
// The one symbol the library exports: its table of entries.
inline constexpr const char* kVUNModelImportEntrySymbol = "VUNModelImportEntryPoints";
using VUNModelImportEntryFunction = const VUNModelImportEntries* (*)();
