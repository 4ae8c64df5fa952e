#include "VUNInstallLayout.h"

#include <link.h>

#include <cstdint>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// The file of the loaded object that holds `address`, or null. Only the objects' segments are
// looked at (dladdr would also search the symbol tables for the nearest symbol).
const char* ObjectFileOf(const void* address) {
  struct Search {
    std::uintptr_t address;
    const char* file;
  } search{reinterpret_cast<std::uintptr_t>(address), nullptr};
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto& s = *static_cast<Search*>(data);
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
          if (segment.p_type == PT_LOAD && s.address >= start && s.address - start < segment.p_memsz) {
            s.file = info->dlpi_name;
            return 1;
          }
        }
        return 0;
      },
      &search);
  return search.file;
}
}  // namespace

fs::path VUNLibraryFolder() {
  static const fs::path folder = [] {
    const char* file = ObjectFileOf(reinterpret_cast<const void*>(&VUNLibraryFolder));
    // The main program's own entry has an empty name: the platform linked into it.
    if (!file || !*file) file = "/proc/self/exe";
    std::error_code ec;
    const fs::path library = fs::weakly_canonical(file, ec);
    return (ec ? fs::path(file) : library).parent_path();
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
