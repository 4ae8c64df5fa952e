#include "VUNHostPlugin.h"

#include <dlfcn.h>

#include <filesystem>

#include "VUNEnv.h"
#include "VUNInstallLayout.h"

namespace {
constexpr const char* kLibraryName = "libvunvizoptions.so";
}  // namespace

VUNHostPlugin::~VUNHostPlugin() {
  // The registrations live as long as the process; the library stays loaded.
}

bool VUNHostPlugin::Load() {
  const char* fromEnv = VUNGetEnv("VUNPluginPath");
  path_ = fromEnv && *fromEnv ? std::string(fromEnv) : (VUNLibraryFolder() / kLibraryName).string();
  handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = ::dlerror();
    error_ = why ? why : "unknown error";
    return false;
  }
  using NameFunction = const char* (*)();
  auto moduleName = reinterpret_cast<NameFunction>(::dlsym(handle_, "VUNModuleName"));
  if (!moduleName) {
    error_ = path_ + " is not a visualization options plug-in (no VUNModuleName)";
    return false;
  }
  name_ = moduleName();
  return true;
}
