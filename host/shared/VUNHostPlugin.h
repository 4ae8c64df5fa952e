// Loads the visualization options plug-in. Its static registrations fill the component
// model's dictionaries as it loads; the host then reaches it only by name.
#pragma once

#include <string>

class VUNHostPlugin {
 public:
  VUNHostPlugin() = default;
  ~VUNHostPlugin();
  VUNHostPlugin(const VUNHostPlugin&) = delete;
  VUNHostPlugin& operator=(const VUNHostPlugin&) = delete;

  // Loads the library from VUNPluginPath when set, else beside the platform library
  // (VUNInstallLayout.h): beside vunhost in a build, in vun's library folder once installed.
  // On failure returns false and Error() says why.
  bool Load();
  // Has the plug-in give the session's viewers the stored settings (a new session's viewers
  // start with the kernel's own values); nothing when the plug-in has no such entry.
  void ShowStoredSettings() const;
  const std::string& Path() const { return path_; }
  const std::string& Name() const { return name_; }
  const std::string& Error() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string path_;
  std::string name_;
  std::string error_;
};
