// An exclusive lock between programs on a lock file (flock), held while the object lives.
// Saves of one settings file take "<file>.lock" so that two programs never merge into the
// same file at once. The lock file is left in place: removing it would let a third program
// lock a new file while a second still holds the old one.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

class VUNFileLock {
 public:
  VUNFileLock() = default;
  ~VUNFileLock();
  VUNFileLock(const VUNFileLock&) = delete;
  VUNFileLock& operator=(const VUNFileLock&) = delete;

  // Creates `path` when missing (with `mode`, never through a symbolic link) and locks it,
  // waiting at most `timeoutMs` for another holder. False with `error` set on failure.
  bool Acquire(const std::filesystem::path& path, mode_t mode, int timeoutMs, std::string& error);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
