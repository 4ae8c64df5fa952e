#include "VUNImagePathName.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "VUNEnv.h"
#include "VUNMsgCatalog.h"

namespace {
// What each name was found as, for the folders searched then: pages look their icons up every
// time they are built, and the folders change only with the environment (as the message
// catalogues, which are read once, do not).
struct ImageCache {
  // Ordered by folders, then name; looked up with views, so that a lookup copies neither.
  struct Less {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::pair<std::string_view, std::string_view>(a.first, a.second) <
             std::pair<std::string_view, std::string_view>(b.first, b.second);
    }
  };
  std::mutex mutex;
  std::map<std::pair<std::string, std::string>, std::string, Less> found;  // (folders, name) -> path
};

ImageCache& TheCache() {
  static ImageCache cache;
  return cache;
}
}  // namespace

VUNUnicodeString VUNGetImagePathName(const VUNUnicodeString& file) {
  const std::string& name = file.str();
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return {};
  const char* imagePath = VUNGetEnv("VUNImagePath");
  std::string key = std::string(imagePath ? imagePath : "") + '\n' + VUNMsgCatalog::GetResourceFoldersKey();

  ImageCache& cache = TheCache();
  std::lock_guard<std::mutex> hold(cache.mutex);
  auto it = cache.found.find(std::pair<std::string_view, std::string_view>(key, name));
  if (it == cache.found.end()) {
    std::vector<std::filesystem::path> folders = VUNSplitPathList(imagePath);
    for (const std::filesystem::path& messages : VUNMsgCatalog::GetResourceFolders())
      folders.push_back(messages.parent_path() / "icons");
    std::string path;
    for (const std::filesystem::path& folder : folders) {
      std::error_code ec;
      const std::filesystem::path candidate = folder / name;
      if (std::filesystem::is_regular_file(candidate, ec)) {
        path = candidate.string();
        break;
      }
    }
    it = cache.found.emplace(std::make_pair(std::move(key), name), std::move(path)).first;
  }
  if (it->second.empty()) return {};
  return it->second;
}
