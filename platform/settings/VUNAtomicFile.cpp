/*
 * Reads small files whole with a size cap, replaces a file so that its old contents survive a
 * failure as far as possible, creates folder chains and keeps side copies. The read and the stat
 * report a file's identity from one conversion. The replacing write goes through a temporary file
 * in the target's folder: fill, flush, swap into place, then flush the folder. The order matters,
 * since the name must not lead to data that is not yet on disk. Failures come back as a return
 * value plus an error text built from errno, so errno is saved wherever clean-up calls could
 * overwrite it.
 */
#include "VUNAtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
namespace fs = std::filesystem;

std::string Describe(const std::string& what, const std::string& path, int err, bool injected = false) {
  std::string text = what;
  text += ' ';
  text += path;
  text += ": ";
  text += std::strerror(err);
  if (injected) text += " (injected failure)";
  return text;
}

// The modification time is folded into one nanosecond count: 2 s and 5 ns give 2000000005. The
// cast makes the multiplication happen in long long whatever the width of time_t. The mode keeps
// the file type bits along with the permissions.
VUNFileIdentity IdentityOf(const struct stat& st) {
  VUNFileIdentity id;
  id.exists = true;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  id.mode = st.st_mode;
  return id;
}

// A counted operation that must fail now sets errno and returns true.
bool Injected(const VUNAtomicWriteOptions& options) {
  // Each call consumes one count of the fault source, so the number and order of the calls decide
  // which operation fails. A null source counts nothing.
  if (options.faults && options.faults->Next()) {
    errno = EIO;
    return true;
  }
  return false;
}

// A signal can interrupt fsync before it finishes, so EINTR means trying again; other errors are
// left in errno for the caller's message.
bool SyncFd(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Opens and fsyncs a folder; false with errno set on failure.
bool SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = SyncFd(fd);
  // close may change errno, and the caller reports the fsync error after this returns.
  const int err = errno;
  ::close(fd);
  errno = err;
  return ok;
}

// Loops because write may accept fewer bytes than asked. With options, each attempt is one counted
// operation of at most maxWriteChunk bytes (0 for no cap): 10 bytes with a cap of 4 go out as 4, 4
// and 2. Null options mean no cap and no counting. Empty input succeeds without a write.
bool WriteAll(int fd, std::string_view bytes, const VUNAtomicWriteOptions* options, std::string& error,
              const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t chunk = bytes.size() - done;
    if (options && options->maxWriteChunk != 0 && chunk > options->maxWriteChunk)
      chunk = options->maxWriteChunk;
    if (options && Injected(*options)) {
      error = Describe("cannot write", path, errno, true);
      return false;
    }
    const ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Describe("cannot write", path, errno);
      return false;
    }
    if (n == 0) {  // no progress and no error: treat as a full disk rather than loop forever
      error = Describe("cannot write", path, ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A bare file name has an empty parent path, which open would reject, so it becomes the current
// folder.
std::string DirectoryOf(const fs::path& target) {
  const fs::path parent = target.parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}
}  // namespace

// Follows symbolic links. Any stat failure, not just a missing file, gives the default identity.
VUNFileIdentity VUNStatFile(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return IdentityOf(st);
}

// Missing is kept apart from Failed and leaves the error text untouched. The identity is taken
// from the open descriptor before the first read, so it belongs to the file being read even if the
// name is replaced meanwhile; it stays filled in when a later check or read fails.
VUNReadStatus VUNReadFileLimited(const fs::path& path, std::size_t limit, std::string& bytes,
                                 VUNFileIdentity& identity, std::string& error) {
  bytes.clear();
  identity = {};
  // O_NONBLOCK: a FIFO put in place of the file must not block the UI thread.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return VUNReadStatus::Missing;
    error = std::string("cannot be opened: ") + std::strerror(errno);
    return VUNReadStatus::Failed;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::string("cannot be examined: ") + std::strerror(errno);
    ::close(fd);
    return VUNReadStatus::Failed;
  }
  identity = IdentityOf(st);
  if (S_ISDIR(st.st_mode)) {
    error = "is a folder, not a settings file";
    ::close(fd);
    return VUNReadStatus::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "is not a regular file";
    ::close(fd);
    return VUNReadStatus::Failed;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    error = "is too large (" + std::to_string(st.st_size) + " bytes, at most " + std::to_string(limit) +
            " are read)";
    ::close(fd);
    return VUNReadStatus::Failed;
  }
  // One byte more than the reported size lets the last read find the end of the file without
  // growing the buffer.
  bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > limit) {  // grew while we read it
        error = "is too large (more than " + std::to_string(limit) + " bytes)";
        ::close(fd);
        bytes.clear();
        return VUNReadStatus::Failed;
      }
      // The buffer doubles but stops at limit + 1, so filling it completely proves the file is
      // over the limit. With a limit of 100 and a reported size of 10 it goes 11, 22, 44, 88, 101.
      bytes.resize(std::min(limit + 1, bytes.size() * 2));
    }
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      bytes.clear();
      return VUNReadStatus::Failed;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  ::close(fd);
  return VUNReadStatus::Ok;
}

// Counted operations run in this order: create the temporary file, each write attempt, flush,
// rename, folder flush. Writing 10 bytes in chunks of 4 without interruptions makes seven.
bool VUNWriteFileAtomically(const fs::path& target, std::string_view bytes,
                            const VUNAtomicWriteOptions& options, std::string& error) {
  const std::string targetName = target.string();
  const std::string dir = DirectoryOf(target);
  struct stat before {};
  bool existed = false;
  // lstat looks at the name itself, so a symbolic link counts as an existing entry and is itself
  // what gets replaced.
  if (::lstat(targetName.c_str(), &before) == 0) {
    existed = true;
    if (S_ISDIR(before.st_mode)) {
      error = Describe("cannot replace", targetName, EISDIR) + "; nothing was changed";
      return false;
    }
  }

  // The temporary file sits beside the target because a rename cannot cross file systems.
  std::string temp = (fs::path(dir) / ("." + target.filename().string() + ".tmpXXXXXX")).string();
  if (Injected(options)) {
    error = Describe("cannot create a temporary file in", dir, errno, true) + "; nothing was changed";
    return false;
  }
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Describe("cannot create a temporary file in", dir, errno) + "; nothing was changed";
    return false;
  }
  // Common exit for failures before the swap: closes the descriptor if still open, removes the
  // temporary file and restores errno for the caller.
  auto abandon = [&](std::string message) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    error = std::move(message) + (existed ? "; the previous file is unchanged" : "; no file was created");
    errno = err;
    return false;
  };

  // mkostemp creates the file with mode 0600; fchmod sets the requested mode exactly, unaffected
  // by the umask, before the file becomes visible under the target name.
  if (::fchmod(fd, options.mode) != 0) return abandon(Describe("cannot set the permissions of", temp, errno));
  std::string writeError;
  if (!WriteAll(fd, bytes, &options, writeError, temp)) return abandon(writeError);
  if (Injected(options)) return abandon(Describe("cannot flush", temp, errno, true));
  if (!SyncFd(fd)) return abandon(Describe("cannot flush", temp, errno));
  const int closeResult = ::close(fd);
  // Marks the descriptor as gone so that abandon does not close it a second time.
  fd = -1;
  if (closeResult != 0 && errno != EINTR) return abandon(Describe("cannot close", temp, errno));

  // Exchange rather than plain rename where the file system can: the previous contents stay
  // reachable under the temporary name until the folder is durable, so a failure of the
  // folder's fsync can still put them back.
  if (Injected(options)) return abandon(Describe("cannot rename " + temp + " to", targetName, errno, true));
  bool exchanged = false;
  if (existed && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, targetName.c_str(), RENAME_EXCHANGE) == 0) {
    exchanged = true;
  } else {
    // These errors mean that exchanging is not supported here or that the target has vanished
    // since lstat; a plain rename still works then. Other errors give up with the target
    // untouched.
    if (existed && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != ENOENT)
      return abandon(Describe("cannot rename " + temp + " to", targetName, errno));
    if (::rename(temp.c_str(), targetName.c_str()) != 0)
      return abandon(Describe("cannot rename " + temp + " to", targetName, errno));
  }

  const bool injectedDirFailure = Injected(options);
  if (injectedDirFailure || !SyncDirectory(dir)) {
    const int err = errno;
    std::string message = Describe("cannot flush the folder", dir, err, injectedDirFailure);
    // How far the swap can be undone depends on how it was made: an exchange can be reversed, a
    // newly created file can be removed, but a plain rename over an old file has already dropped
    // its contents.
    if (exchanged) {
      // Put the previous file back; the temporary name then holds the new contents.
      if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, targetName.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(temp.c_str());
        SyncDirectory(dir);
        message += "; the previous file is back in place";
      } else {
        message += "; the new file is in place, the previous one is kept as " + temp;
      }
    } else if (!existed) {
      ::unlink(targetName.c_str());
      SyncDirectory(dir);
      message += "; no file was created";
    } else {
      message += "; the new file is in place but may not be durable";
    }
    error = std::move(message);
    errno = err;
    return false;
  }
  // Only now, with the folder flushed, are the old contents no longer needed for going back.
  if (exchanged) ::unlink(temp.c_str());  // the previous contents
  return true;
}

// Creates missing parents first, by recursion: for a/b/c with only a present, a/b is made and then
// a/b/c. An empty path counts as present.
bool VUNCreateDirectories(const fs::path& dir, mode_t mode, std::string& error) {
  if (dir.empty()) return true;
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    error = Describe("cannot create the folder", dir.string(), ENOTDIR);
    return false;
  }
  const fs::path parent = dir.parent_path();
  if (!parent.empty() && parent != dir && !VUNCreateDirectories(parent, mode, error)) return false;
  if (::mkdir(dir.c_str(), mode) != 0) {
    // Something else may have created the folder since the first stat, and a trailing slash makes
    // the recursion create it already; both are successes.
    if (errno == EEXIST && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    error = Describe("cannot create the folder", dir.string(), errno);
    return false;
  }
  // Flushes the parent so that the new entry itself reaches the disk; a failure here is not
  // reported.
  SyncDirectory(parent.empty() ? std::string(".") : parent.string());
  return true;
}

// Tries the name with ".unreadable" added, then the same with ".1" up to ".999", so older copies
// are kept. `copy` is set only on success.
bool VUNKeepCopy(const fs::path& file, fs::path& copy, std::string& error) {
  // A real copy, not a hard link: an editor that later rewrites the file in place must not
  // change the copy too.
  const std::string base = file.string() + ".unreadable";
  const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (in < 0) {
    // The link attempts below overwrite errno, while the message should give the reason the open
    // failed.
    const int err = errno;
    if (err == EACCES || err == EPERM) {
      // Unreadable to us: a hard link still keeps the contents.
      for (int i = 0; i < 1000; ++i) {
        const std::string name = i == 0 ? base : base + "." + std::to_string(i);
        if (::link(file.c_str(), name.c_str()) == 0) {
          copy = name;
          return true;
        }
        if (errno != EEXIST) break;
      }
    }
    error = Describe("cannot keep a copy of", file.string(), err);
    return false;
  }
  std::string name;
  int out = -1;
  for (int i = 0; i < 1000 && out < 0; ++i) {
    name = i == 0 ? base : base + "." + std::to_string(i);
    out = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);  // never an older copy
    if (out < 0 && errno != EEXIST) {
      error = Describe("cannot create", name, errno);
      ::close(in);
      return false;
    }
  }
  if (out < 0) {
    ::close(in);
    error = "cannot keep a copy of " + file.string() + ": too many older copies beside it";
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Describe("cannot read", file.string(), errno);
      ok = false;
      break;
    }
    if (n == 0) break;
    if (!WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(n)), nullptr, error, name)) {
      ok = false;
      break;
    }
  }
  if (ok && !SyncFd(out)) {
    error = Describe("cannot flush", name, errno);
    ok = false;
  }
  ::close(in);
  // A close error is reported only if nothing failed earlier, so the first error text is kept.
  if (::close(out) != 0 && ok && errno != EINTR) {
    error = Describe("cannot close", name, errno);
    ok = false;
  }
  // A partial copy is removed so that it cannot be mistaken for a complete one.
  if (!ok) {
    ::unlink(name.c_str());
    return false;
  }
  copy = name;
  return true;
}
