// The model import library's entries, loaded from the build's folder as the kernel loads them.
#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "VUNModelImport.h"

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
