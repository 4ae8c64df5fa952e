// Watches folders of settings files for changes other programs make (inotify). A folder that
// does not exist yet is watched through its nearest existing ancestor until it appears.
#pragma once

#include <filesystem>
#include <vector>

class VUNSettingWatcher {
 public:
  explicit VUNSettingWatcher(std::vector<std::filesystem::path> folders);
  ~VUNSettingWatcher();
  VUNSettingWatcher(const VUNSettingWatcher&) = delete;
  VUNSettingWatcher& operator=(const VUNSettingWatcher&) = delete;

  // False when the system gave no watch (too many watches, no inotify): callers then look at
  // the files themselves.
  bool Active() const { return fd_ >= 0; }
  // Readable when something changed; -1 when not active.
  int Descriptor() const { return fd_; }
  // Reads what was reported, without waiting; true when anything was.
  bool Drain();

 private:
  // Watches every folder, or the nearest ancestor of one that is missing.
  void Arm();

  std::vector<std::filesystem::path> folders_;
  std::vector<bool> armed_;  // the folder itself is watched
  int fd_ = -1;
};
