#include "VUNHostPlugin.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "VUNEnv.h"
#include "VUNHostWords.h"
#include "VUNInstallLayout.h"
#include "VUNTypes.h"

namespace {
constexpr const char* kLibraryName = "libvunvizoptions.so";
constexpr const char* kEntryPoint = "fctCreateVUNCmdTrianglesCount";
}  // namespace

VUNHostPlugin::~VUNHostPlugin() {
  // The registrations live as long as the process; the library stays loaded.
}

bool VUNHostPlugin::Load() {
  const char* fromEnv = VUNGetEnv("VUNPluginPath");
  path_ = fromEnv && *fromEnv ? std::string(fromEnv) : (VUNLibraryFolder() / kLibraryName).string();
  // Lazy binding: the plug-in's calls into the platform are bound when first made, not all of
  // its six hundred at every start (a settings command makes a few dozen of them).
  handle_ = ::dlopen(path_.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle_) {
    const char* why = ::dlerror();
    error_ = why ? why : VUNHostText("Plugin.UnknownError");
    return false;
  }
  // The plug-in exports only its documented entry points; one of them, the creation function
  // of a command of its dictionary, tells it from another library.
  if (!::dlsym(handle_, kEntryPoint)) {
    error_ = VUNHostText("Plugin.NotPlugin", {path_, kEntryPoint});
    return false;
  }
  // Its name is its library's, without "lib" and the suffix.
  name_ = std::filesystem::path(path_).stem().string();
  if (name_.rfind("lib", 0) == 0) name_.erase(0, 3);
  return true;
}

void VUNHostPlugin::ShowStoredSettings() const {
  if (!handle_) return;
  using ShowFunction = HRESULT (*)();
  if (auto show = reinterpret_cast<ShowFunction>(::dlsym(handle_, "VUNShowStoredSettingsInViewers"))) show();
}
