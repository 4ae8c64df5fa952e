// Environment access for the host and plug-ins, and a scoped guard for tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The value of an environment variable, or null when it is not set.
const char* VUNGetEnv(const char* name);

// The folders of a ':'-separated list such as the value of "VUNUserSettingPath", in order,
// empty items left out; empty for null.
std::vector<std::filesystem::path> VUNSplitPathList(const char* value);

// Sets (or unsets, with std::nullopt) a variable for the guard's lifetime and restores
// the previous state afterwards.
class VUNScopedEnv {
 public:
  VUNScopedEnv(std::string name, std::optional<std::string> value);
  ~VUNScopedEnv();
  VUNScopedEnv(const VUNScopedEnv&) = delete;
  VUNScopedEnv& operator=(const VUNScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};
