/*
 * Reads and temporarily changes the process-wide environment, and splits folder lists; nested
 * guards for one variable must end in reverse order.
 */
#include "VUNEnv.h"

#include <cstdlib>
#include <string_view>

const char* VUNGetEnv(const char* name) {
  return name ? std::getenv(name) : nullptr;
}

VUNScopedEnv::VUNScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
  // Copied before the change below, which may invalidate the pointer from getenv.
  if (const char* old = std::getenv(name_.c_str())) previous_ = old;
  if (value)
    ::setenv(name_.c_str(), value->c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

VUNScopedEnv::~VUNScopedEnv() {
  if (previous_)
    ::setenv(name_.c_str(), previous_->c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

std::vector<std::filesystem::path> VUNSplitPathList(const char* value) {
  std::vector<std::filesystem::path> dirs;
  if (!value) return dirs;
  std::string_view rest(value);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    // With no colon left, npos takes the whole rest; "/a::/b" yields "/a", an empty item, then
    // "/b".
    const std::string_view item = rest.substr(0, colon);
    if (!item.empty()) dirs.emplace_back(std::string(item));
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return dirs;
}
