#include "VUNSettingWatcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {
// Saves replace files by a rename; an editor may write in place; an administrator may remove
// a file or change its permissions.
constexpr std::uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE |
                                        IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kAncestorEvents = IN_CREATE | IN_MOVED_TO;
}  // namespace

VUNSettingWatcher::VUNSettingWatcher(std::vector<fs::path> folders)
    : folders_(std::move(folders)), armed_(folders_.size(), false) {
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ >= 0) Arm();
}

VUNSettingWatcher::~VUNSettingWatcher() {
  if (fd_ >= 0) ::close(fd_);
}

void VUNSettingWatcher::Arm() {
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    if (armed_[i] || folders_[i].empty()) continue;
    if (::inotify_add_watch(fd_, folders_[i].c_str(), kFolderEvents | IN_ONLYDIR | IN_MASK_ADD) >= 0) {
      armed_[i] = true;
      continue;
    }
    // Missing: its creation shows in an ancestor.
    for (fs::path up = folders_[i].parent_path(); !up.empty(); up = up.parent_path()) {
      if (::inotify_add_watch(fd_, up.c_str(), kAncestorEvents | IN_ONLYDIR | IN_MASK_ADD) >= 0) break;
      if (up == up.root_path()) break;
    }
  }
}

bool VUNSettingWatcher::Drain() {
  if (fd_ < 0) return false;
  bool any = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      any = true;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // A watched folder went away (renamed, removed): it is watched again where it reappears.
        if (event->mask & IN_IGNORED) armed_.assign(folders_.size(), false);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  if (any) Arm();
  return any;
}
