// File system helpers of the settings store (private to platform/settings): atomic and
// durable replacement of a file, bounded reading, file identity, keeping a copy of a file
// before it is replaced, and failure injection for the tests.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// Counts the file operations of saves and makes the Nth one fail (errno EIO). One-shot: once
// it has fired it is off again. Counted operations: creating the temporary file, each write
// call, the fsync of the file, the rename, the fsync of the folder.
class VUNFileFaults {
 public:
  void FailNth(int n) {
    failAt_ = n > 0 ? n : 0;
    count_ = 0;
  }
  // Called before each counted operation; true when this one must fail.
  bool Next() {
    if (failAt_ == 0) return false;
    if (++count_ < failAt_) return false;
    failAt_ = 0;
    count_ = 0;
    return true;
  }

 private:
  int failAt_ = 0;
  int count_ = 0;
};

// What identifies the contents of a file without reading it.
struct VUNFileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long mtimeNs = 0;
  mode_t mode = 0;  // type and permission bits
  friend bool operator==(const VUNFileIdentity&, const VUNFileIdentity&) = default;
};

// Follows symbolic links; `exists` false when there is nothing at the path (or it cannot be
// examined).
VUNFileIdentity VUNStatFile(const std::filesystem::path& path);

enum class VUNReadStatus { Ok, Missing, Failed };

// Reads a whole regular file of at most `limit` bytes. Missing: nothing at the path (no error).
// Failed: `error` says why, without the path (a folder, not a regular file, too large,
// permissions...).
VUNReadStatus VUNReadFileLimited(const std::filesystem::path& path, std::size_t limit, std::string& bytes,
                                 VUNFileIdentity& identity, std::string& error);

struct VUNAtomicWriteOptions {
  mode_t mode = 0644;
  // Largest single write call; 0 means no limit. Tests use small values to exercise partial writes.
  std::size_t maxWriteChunk = 0;
  VUNFileFaults* faults = nullptr;
};

// Replaces `target` by `bytes`: a temporary file in the same folder, every write checked,
// fsync of the file, rename over the target, fsync of the folder. On failure the temporary
// file is removed, the previous file (or its absence) is restored, `error` names the path, the
// system error and the state left behind, and the result is false.
bool VUNWriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                            const VUNAtomicWriteOptions& options, std::string& error);

// mkdir -p; folders it creates get `mode`, and the entry of each is made durable.
bool VUNCreateDirectories(const std::filesystem::path& dir, mode_t mode, std::string& error);

// Keeps the current contents of `file` beside it as "<file>.unreadable", or ".unreadable.1",
// ".unreadable.2"... when older copies exist (an older copy is never replaced). A copy of the
// bytes, made durable; `copy` receives the name used. The folder's fsync is left to the save
// that follows.
bool VUNKeepCopy(const std::filesystem::path& file, std::filesystem::path& copy, std::string& error);
