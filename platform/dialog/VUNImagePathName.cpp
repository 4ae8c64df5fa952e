#include "VUNImagePathName.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "VUNEnv.h"
#include "VUNMsgCatalog.h"

VUNUnicodeString VUNGetImagePathName(const VUNUnicodeString& file) {
  const std::string& name = file.str();
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return {};
  std::vector<std::filesystem::path> folders = VUNSplitPathList(VUNGetEnv("VUNImagePath"));
  for (const std::filesystem::path& messages : VUNMsgCatalog::GetResourceFolders())
    folders.push_back(messages.parent_path() / "icons");
  for (const std::filesystem::path& folder : folders) {
    std::error_code ec;
    const std::filesystem::path candidate = folder / name;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}
