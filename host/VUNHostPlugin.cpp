/*
 * Loads the options plug-in library with dlopen and accepts it only if it exports VUNModuleName,
 * whose result becomes the plug-in's name. Load has to come first: the stored handle is what the
 * later call into the library looks its entry point up in.
 */
#include "VUNHostPlugin.h"

#include <dlfcn.h>

#include <filesystem>

#include "VUNEnv.h"
#include "VUNTypes.h"

namespace {
constexpr const char* kLibraryName = "libvunvizoptions.so";

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}
}  // namespace

VUNHostPlugin::~VUNHostPlugin() {
  // The registrations live as long as the process; the library stays loaded.
}

bool VUNHostPlugin::Load() {
  return Load(ExecutableDir());
}

bool VUNHostPlugin::Load(const std::filesystem::path& folder) {
  const char* fromEnv = VUNGetEnv("VUNPluginPath");
  // The variable names the library file itself, not its folder; when it is empty it counts as
  // unset and the folder is used.
  path_ = fromEnv && *fromEnv ? std::string(fromEnv) : (folder / kLibraryName).string();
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

void VUNHostPlugin::ShowStoredSettings() const {
  if (!handle_) return;
  using ShowFunction = HRESULT (*)();
  // This entry point is optional: a plug-in without it still loads, and the call does nothing.
  if (auto show = reinterpret_cast<ShowFunction>(::dlsym(handle_, "VUNShowStoredSettingsInViewers"))) show();
}
