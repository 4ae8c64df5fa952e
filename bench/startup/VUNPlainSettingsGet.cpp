// The honest limit of `vunhost settings get NAME` for bench_process_startup: a plain program
// that reads the same settings files of the Visualization repository with toml++ (the system
// administrator folder, each folder of VUNAdminSettingPath, the first folder of
// VUNUserSettingPath, the later one taking precedence) and prints NAME=VALUE. Nothing else:
// no plug-in, no component model, no store, no schema beyond the one default.
#include <toml++/toml.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {
std::vector<std::string> Folders(const char* list) {
  std::vector<std::string> folders;
  if (!list) return folders;
  std::string_view rest(list);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    if (colon != 0) folders.emplace_back(rest.substr(0, colon));
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return folders;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s NAME\n", argv[0]);
    return 2;
  }
  std::vector<std::string> folders{VUN_SYSTEM_SETTING_DIR};
  for (std::string& folder : Folders(std::getenv("VUNAdminSettingPath")))
    folders.push_back(std::move(folder));
  if (std::vector<std::string> user = Folders(std::getenv("VUNUserSettingPath")); !user.empty())
    folders.push_back(user.front());
  double value = 0.5;  // the schema's default of StaticLOD
  for (const std::string& folder : folders) {
    const std::string path = folder + "/Visualization.toml";
    if (::access(path.c_str(), R_OK) != 0) continue;
    try {
      const toml::table file = toml::parse_file(path);
      if (std::optional<double> v = file[argv[1]].value<double>()) value = *v;
    } catch (const toml::parse_error&) {
    }
  }
  std::printf("%s=%g\n", argv[1], value);
  return 0;
}
