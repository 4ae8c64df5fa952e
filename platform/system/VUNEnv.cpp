#include "VUNEnv.h"

#include <cstdlib>

const char* VUNGetEnv(const char* name) { return name ? std::getenv(name) : nullptr; }

VUNScopedEnv::VUNScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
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
