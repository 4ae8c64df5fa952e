// File operations of the system library for writers of a user's files (the settings store,
// the line font): atomic and durable replacement of a file, bounded reading, file identity,
// keeping a copy of a file before it is replaced, and the file-operation layer every writer
// goes through, which the tests replace to record the calls of a save or make any of them fail.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// The system calls that create, write and replace a user's file. The base class makes the
// real calls (with the system's return values and errno); tests derive from it.
class VUNFileSystem {
 public:
  virtual ~VUNFileSystem() = default;
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  virtual int Fsync(int fd);
  virtual int Fchmod(int fd, mode_t mode);
  virtual int Close(int fd);
  // renameat2 with its flags (0, RENAME_EXCHANGE, RENAME_NOREPLACE).
  virtual int Rename(const char* from, const char* to, unsigned int flags);
  // A hard link; follows a symbolic link at `from`.
  virtual int Link(const char* from, const char* to);
  virtual int Unlink(const char* path);

  // The layer in use: the real system calls unless a test replaced it.
  static VUNFileSystem& Current();
  // Replaces the layer (null restores the real one); returns the previous replacement or null.
  static VUNFileSystem* Replace(VUNFileSystem* layer);
  // The real system calls.
  static VUNFileSystem& System();
};

// A file-operation layer that passes every call on (to the current layer) and makes the Nth
// counted call fail with EIO. One-shot: once it has fired it is off again. Counted: every open,
// write, fsync, fchmod, close, rename, link and unlink. A failed close still closes the
// descriptor, as close(2) does.
class VUNFileFaults : public VUNFileSystem {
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

  int Open(const char* path, int flags, mode_t mode) override;
  ssize_t Write(int fd, const void* data, std::size_t size) override;
  int Fsync(int fd) override;
  int Fchmod(int fd, mode_t mode) override;
  int Close(int fd) override;
  int Rename(const char* from, const char* to, unsigned int flags) override;
  int Link(const char* from, const char* to) override;
  int Unlink(const char* path) override;

 private:
  VUNFileSystem& Inner() const;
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

// Temporary files of a save are named ".<file>.tmp.<pid>.<6 letters or digits>" in the file's
// folder. One left by a process that no longer runs here, or older than this, is stale: no
// save takes that long.
inline constexpr int VUNStaleTemporaryAgeSeconds = 600;

struct VUNAtomicWriteOptions {
  // Largest single write call; 0 means no limit. Tests use small values to exercise partial writes.
  std::size_t maxWriteChunk = 0;
  // The file-operation layer; null means VUNFileSystem::Current().
  VUNFileSystem* files = nullptr;
};

// What is at a file's name, as a save that replaces it sees it: `name` is the file written
// (a symbolic link resolved), `shown` the name for messages.
struct VUNReplaceTarget {
  std::string name;
  std::string shown;
  struct stat before {};
  bool existed = false;
};

// False, with `error` saying what is there, when the name holds something a save must not
// replace by a plain file: a link that leads nowhere or into a loop, a folder, a FIFO or a
// device. Nothing at the name is fine (a new file).
bool VUNCheckReplaceable(const std::filesystem::path& path, VUNReplaceTarget& target, std::string& error);

// Replaces `target` by `bytes`: stale temporary files of the target are removed, then a
// temporary file in the same folder, every write checked, fsync of the file, rename over the
// target, fsync of the folder. A new file gets the permissions the umask allows (0666 less the
// umask); a replaced one keeps its permissions. A symbolic link at `target` that leads to a
// file is written through; one that leads nowhere or into a loop, and anything that is not a
// regular file, is refused. On failure the temporary file is removed, the previous file (or
// its absence) is restored, `error` names the path, the system error and the state left
// behind, and the result is false.
bool VUNWriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                            const VUNAtomicWriteOptions& options, std::string& error);

// mkdir -p; folders it creates get `mode`, and the entry of each is made durable.
bool VUNCreateDirectories(const std::filesystem::path& dir, mode_t mode, std::string& error);

// Keeps the current contents of `file` beside it as "<file>.unreadable", or ".unreadable.1",
// ".unreadable.2"... when older copies with other contents exist (an older copy is never
// replaced). A copy holding the same contents already is reused. Only a regular file of at
// most `limit` bytes is copied; for anything else the result is false and `error` says why.
// The copy is written like a save (temporary file, fsync, rename), so an interrupted copy
// leaves none; a file we may not read is kept by a hard link. `copy` receives the name used.
bool VUNKeepCopy(const std::filesystem::path& file, std::size_t limit, std::filesystem::path& copy,
                 std::string& error, VUNFileSystem* files = nullptr);
