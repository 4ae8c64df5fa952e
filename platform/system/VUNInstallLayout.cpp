#include "VUNInstallLayout.h"

#include <dlfcn.h>

#include <system_error>

namespace fs = std::filesystem;

fs::path VUNLibraryFolder() {
  static const fs::path folder = [] {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&VUNLibraryFolder), &info) == 0 || !info.dli_fname)
      return fs::path();
    std::error_code ec;
    const fs::path library = fs::weakly_canonical(info.dli_fname, ec);
    return (ec ? fs::path(info.dli_fname) : library).parent_path();
  }();
  return folder;
}

fs::path VUNResourceFolder() {
  static const fs::path folder = [] {
    const fs::path library = VUNLibraryFolder();
    std::error_code ec;
    // No fall-back from one layout to the other: an installed program with its resources
    // missing must show it, not borrow a build tree's.
    if (library.empty() || fs::equivalent(library, VUN_BUILD_LIBRARY_FOLDER, ec))
      return fs::path(VUN_SOURCE_RESOURCE_FOLDER);
    const fs::path installed = fs::weakly_canonical(library / VUN_RESOURCES_FROM_LIBRARY, ec);
    return ec ? library / VUN_RESOURCES_FROM_LIBRARY : installed;
  }();
  return folder;
}
