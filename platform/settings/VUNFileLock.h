// An exclusive lock between programs on a lock file (flock), held while the object lives.
// Saves of one settings file take "<file>.lock" so that two programs never merge into the
// same file at once. The lock file is left in place: removing it would let a third program
// lock a new file while a second still holds the old one.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>

class VUNFileLock {
 public:
  VUNFileLock() = default;
  ~VUNFileLock();
  VUNFileLock(const VUNFileLock&) = delete;
  VUNFileLock& operator=(const VUNFileLock&) = delete;
  // The lock passes on (a transaction keeps the locks of its saves to its end).
  VUNFileLock(VUNFileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  VUNFileLock& operator=(VUNFileLock&& other) noexcept {
    if (this != &other) {
      Release();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }

  // Creates `path` when missing (with `mode`, never through a symbolic link) and locks it,
  // waiting at most `timeoutMs` for another holder. False with `error` set on failure.
  bool Acquire(const std::filesystem::path& path, mode_t mode, int timeoutMs, std::string& error);
  // A reader's lock: shares `path` with other readers, without waiting and without creating
  // it. Absent when there is no lock file (no program has saved there), Busy while a writer
  // holds it.
  enum class Share { Held, Absent, Busy };
  Share TryShared(const std::filesystem::path& path);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
