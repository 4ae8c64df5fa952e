#include "VUNSettingWatcher.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {
// Saves replace files by a rename; an editor may write in place; an administrator may remove
// a file or change its permissions.
constexpr std::uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE |
                                        IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kAncestorEvents = IN_CREATE | IN_MOVED_TO;

// SIGIOs received: one of the watches has something to read.
std::atomic<unsigned> signals{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);

void OnReadable(int) {
  signals.fetch_add(1, std::memory_order_relaxed);
}

// Installs the SIGIO handler once; false when SIGIO has another handler or is ignored.
bool SignalHandlerInstalled() {
  static const bool installed = [] {
    struct sigaction previous {};
    if (::sigaction(SIGIO, nullptr, &previous) != 0) return false;
    if (previous.sa_handler == OnReadable) return true;
    if ((previous.sa_flags & SA_SIGINFO) || previous.sa_handler != SIG_DFL) return false;
    struct sigaction action {};
    action.sa_handler = OnReadable;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // interrupted system calls go on
    return ::sigaction(SIGIO, &action, nullptr) == 0;
  }();
  return installed;
}

// Has `fd` raise SIGIO for this process when it becomes readable.
bool RaiseSignal(int fd) {
  if (!SignalHandlerInstalled()) return false;
  if (::fcntl(fd, F_SETOWN, ::getpid()) != 0) return false;
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_ASYNC) == 0;
}
}  // namespace

VUNSettingWatcher::VUNSettingWatcher(std::vector<fs::path> folders)
    : folders_(std::move(folders)), armed_(folders_.size(), false) {
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return;
  seenSignals_ = signals.load(std::memory_order_acquire);
  signalled_ = RaiseSignal(fd_);
  Arm();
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
  if (signalled_ && !mustRead_) {
    // No signal since the last read: nothing was queued.
    const unsigned now = signals.load(std::memory_order_acquire);
    if (now == seenSignals_) return false;
    seenSignals_ = now;
  }
  mustRead_ = false;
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
