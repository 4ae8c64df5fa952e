/*
 * Keeps an flock on an opened descriptor, held in fd_ for as long as the lock is wanted. Acquire
 * polls for the exclusive lock until a deadline, while TryShared asks for a shared one without
 * waiting. Both first drop whatever the object held, and both set fd_ only after flock succeeds,
 * so a failure leaves the object unlocked.
 */
#include "VUNFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

VUNFileLock::~VUNFileLock() {
  Release();
}

bool VUNFileLock::Acquire(const std::filesystem::path& path, mode_t mode, int timeoutMs, std::string& error) {
  Release();
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = "cannot open the lock file " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    // Kept because close may change errno before the message is built.
    const int err = errno;
    if (err == EINTR) continue;
    if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      error = err == EWOULDBLOCK ? "another program is saving it (" + path.string() + " stays locked)"
                                 : "cannot lock " + path.string() + ": " + std::strerror(err);
      return false;
    }
    // flock has no timeout, so the wait is a poll. With timeoutMs 0 the first busy answer already
    // meets the deadline and fails without sleeping.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  fd_ = fd;
  return true;
}

VUNFileLock::Share VUNFileLock::TryShared(const std::filesystem::path& path) {
  Release();
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Share::Absent;  // nothing to share: no writer can hold it either
  for (;;) {
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) break;
    if (errno == EINTR) continue;
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? Share::Busy : Share::Absent;
  }
  fd_ = fd;
  return Share::Held;
}

void VUNFileLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}
