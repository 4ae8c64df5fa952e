// The model import library's entries, loaded from the build's folder as the kernel loads them,
// and the comparison of a scene a reader of the project's gives with the one Assimp gives.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "VUNModelImport.h"
#include "VUNModelScene.h"

inline const VUNModelImportEntries& VUNTestImportEntries() {
  static const VUNModelImportEntries* entries = [] {
    void* handle = nullptr;
    for (const char* folder : {VUN_BINARY_DIR, VUN_BINARY_DIR "/../lib"}) {
      const std::string path = std::string(folder) + "/" + kVUNModelImportLibrary;
      if ((handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
    }
    if (!handle) handle = ::dlopen(kVUNModelImportLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return static_cast<const VUNModelImportEntries*>(nullptr);
    auto entry = reinterpret_cast<VUNModelImportEntryFunction>(::dlsym(handle, kVUNModelImportEntrySymbol));
    return entry ? entry() : nullptr;
  }();
  if (!entries) throw std::runtime_error("the model import library cannot be loaded");
  return *entries;
}

// Expects `read` to hold the parts, names, triangles, strips and fans of `assimp`, each
// coordinate the same by `sameCoordinate`.
inline void VUNExpectSameScene(const VUNModelScene& read, const VUNModelScene& assimp,
                               bool (*sameCoordinate)(float, float)) {
  ASSERT_EQ(read.parts.size(), assimp.parts.size());
  for (std::size_t p = 0; p < read.parts.size(); ++p) {
    const VUNModelScene::Part &a = read.parts[p], &b = assimp.parts[p];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.father, b.father);
    ASSERT_EQ(a.surfaces.size(), b.surfaces.size());
    for (std::size_t s = 0; s < a.surfaces.size(); ++s) {
      const VUNModelScene::Surface &x = a.surfaces[s], &y = b.surfaces[s];
      ASSERT_EQ(x.vertices.size(), y.vertices.size());
      for (std::size_t i = 0; i < x.vertices.size(); ++i)
        EXPECT_PRED2(sameCoordinate, x.vertices[i], y.vertices[i]) << "coordinate " << i;
      EXPECT_EQ(x.triangles, y.triangles);
      EXPECT_EQ(x.strips.indices, y.strips.indices);
      EXPECT_EQ(x.strips.offsets, y.strips.offsets);
      EXPECT_EQ(x.fans.indices, y.fans.indices);
      EXPECT_EQ(x.fans.offsets, y.fans.offsets);
    }
  }
}
