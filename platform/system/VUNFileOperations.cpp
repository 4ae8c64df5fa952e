#include "VUNFileOperations.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {
namespace fs = std::filesystem;

VUNFileSystem* g_replacement = nullptr;

std::string Describe(const std::string& what, const std::string& path, int err) {
  std::string text = what;
  text += ' ';
  text += path;
  text += ": ";
  text += std::strerror(err);
  return text;
}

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

bool SyncFd(VUNFileSystem& files, int fd) {
  while (files.Fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Opens and fsyncs a folder; false with errno set on failure.
bool SyncDirectory(VUNFileSystem& files, const std::string& dir) {
  const int fd = files.Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = SyncFd(files, fd);
  const int err = errno;
  files.Close(fd);  // a read-only descriptor whose sync is done: its close cannot lose anything
  errno = err;
  return ok;
}

bool WriteAll(VUNFileSystem& files, int fd, std::string_view bytes, std::size_t maxChunk, std::string& error,
              const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t chunk = bytes.size() - done;
    if (maxChunk != 0 && chunk > maxChunk) chunk = maxChunk;
    const ssize_t n = files.Write(fd, bytes.data() + done, chunk);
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

std::string DirectoryOf(const fs::path& target) {
  const fs::path parent = target.parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

constexpr std::size_t kSuffixLength = 6;

std::string RandomSuffix() {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 engine(
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
  std::string suffix(kSuffixLength, 'x');
  for (char& c : suffix) c = kChars[pick(engine)];
  return suffix;
}

// ".<file>.tmp": every temporary file of a save of <file> starts so.
std::string TemporaryPrefix(const std::string& fileName) {
  return "." + fileName + ".tmp";
}

// Creates ".<file>.tmp.<pid>.<suffix>" in `dir`; the pid lets a later save tell that the
// process that made it is gone. `mode` is reduced by the umask, as for any new file.
int CreateTemporary(VUNFileSystem& files, const std::string& dir, const std::string& fileName, mode_t mode,
                    std::string& path) {
  const std::string stem = TemporaryPrefix(fileName) + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = (fs::path(dir) / (stem + RandomSuffix())).string();
    const int fd = files.Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool AllAlnum(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// Is the folder entry `entry` a temporary file of `fileName` that no running save uses? The
// names of earlier versions (".<file>.tmpXXXXXX", without a pid) are judged by age alone.
bool StaleTemporary(std::string_view entry, const std::string& fileName, const struct stat& st, time_t now) {
  const std::string prefix = TemporaryPrefix(fileName);
  if (entry.substr(0, prefix.size()) != prefix || !S_ISREG(st.st_mode)) return false;
  std::string_view rest = entry.substr(prefix.size());
  const bool old = now - st.st_mtime > VUNStaleTemporaryAgeSeconds;
  if (rest.size() == kSuffixLength && AllAlnum(rest)) return old;
  if (rest.empty() || rest.front() != '.') return false;
  rest.remove_prefix(1);
  const std::size_t dot = rest.find('.');
  if (dot == std::string_view::npos || rest.size() - dot - 1 != kSuffixLength ||
      !AllAlnum(rest.substr(dot + 1)))
    return false;
  long pid = 0;
  const std::string_view digits = rest.substr(0, dot);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return false;
  if (old) return true;
  if (pid == static_cast<long>(::getpid())) return false;  // a save of this process
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes what killed or failed saves of `fileName` left in `dir`. A removal that fails only
// leaves the file for a later save.
void RemoveStaleTemporaries(VUNFileSystem& files, const std::string& dir, const std::string& fileName) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const time_t now = ::time(nullptr);
  const std::string prefix = TemporaryPrefix(fileName);
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name(e->d_name);
    if (name.substr(0, prefix.size()) != prefix) continue;
    const std::string path = (fs::path(dir) / std::string(name)).string();
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && StaleTemporary(name, fileName, st, now))
      files.Unlink(path.c_str());
  }
  ::closedir(d);
}

// Where a symbolic link at `path` leads, for a message.
std::string LinkText(const std::string& path) {
  char buffer[4096];
  const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string("?");
}
}  // namespace

// ---------------------------------------------------------------------------------------
int VUNFileSystem::Open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
ssize_t VUNFileSystem::Write(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}
int VUNFileSystem::Fsync(int fd) {
  return ::fsync(fd);
}
int VUNFileSystem::Fchmod(int fd, mode_t mode) {
  return ::fchmod(fd, mode);
}
int VUNFileSystem::Close(int fd) {
  return ::close(fd);
}
int VUNFileSystem::Rename(const char* from, const char* to, unsigned int flags) {
  if (flags == 0) return ::rename(from, to);
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
}
int VUNFileSystem::Link(const char* from, const char* to) {
  return ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW);
}
int VUNFileSystem::Unlink(const char* path) {
  return ::unlink(path);
}

VUNFileSystem& VUNFileSystem::System() {
  static VUNFileSystem system;
  return system;
}
VUNFileSystem& VUNFileSystem::Current() {
  return g_replacement ? *g_replacement : System();
}
VUNFileSystem* VUNFileSystem::Replace(VUNFileSystem* layer) {
  VUNFileSystem* previous = g_replacement;
  g_replacement = layer;
  return previous;
}

VUNFileSystem& VUNFileFaults::Inner() const {
  VUNFileSystem& current = Current();
  return &current == this ? System() : current;
}

#define VUN_FAULT_OR(call) \
  if (Next()) {            \
    errno = EIO;           \
    return -1;             \
  }                        \
  return Inner().call

int VUNFileFaults::Open(const char* path, int flags, mode_t mode) {
  VUN_FAULT_OR(Open(path, flags, mode));
}
ssize_t VUNFileFaults::Write(int fd, const void* data, std::size_t size) {
  VUN_FAULT_OR(Write(fd, data, size));
}
int VUNFileFaults::Fsync(int fd) {
  VUN_FAULT_OR(Fsync(fd));
}
int VUNFileFaults::Fchmod(int fd, mode_t mode) {
  VUN_FAULT_OR(Fchmod(fd, mode));
}
int VUNFileFaults::Rename(const char* from, const char* to, unsigned int flags) {
  VUN_FAULT_OR(Rename(from, to, flags));
}
int VUNFileFaults::Link(const char* from, const char* to) {
  VUN_FAULT_OR(Link(from, to));
}
int VUNFileFaults::Unlink(const char* path) {
  VUN_FAULT_OR(Unlink(path));
}
#undef VUN_FAULT_OR

int VUNFileFaults::Close(int fd) {
  const bool fail = Next();
  const int result = Inner().Close(fd);  // close(2) releases the descriptor even when it fails
  if (fail) {
    errno = EIO;
    return -1;
  }
  return result;
}

// ---------------------------------------------------------------------------------------
VUNFileIdentity VUNStatFile(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return IdentityOf(st);
}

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

bool VUNCheckReplaceable(const fs::path& path, VUNReplaceTarget& target, std::string& error) {
  target.name = path.string();
  target.shown = target.name;
  target.existed = false;
  struct stat& before = target.before;
  if (::lstat(target.name.c_str(), &before) != 0) return true;
  if (S_ISLNK(before.st_mode)) {
    // A link that leads to a file is written through; one that leads nowhere is the
    // user's to repair, not ours to replace by a plain file.
    char* real = ::realpath(target.name.c_str(), nullptr);
    if (!real) {
      const int err = errno;
      if (err == ELOOP)
        error = "cannot replace " + target.name + ": it is a loop of symbolic links; nothing was changed";
      else if (err == ENOENT)
        error = "cannot replace " + target.name + ": it is a symbolic link to " + LinkText(target.name) +
                ", which does not exist; nothing was changed";
      else
        error = Describe("cannot replace", target.name, err) + "; nothing was changed";
      return false;
    }
    target.shown = target.name + " (a link to " + real + ")";
    target.name = real;
    std::free(real);
    if (::stat(target.name.c_str(), &before) != 0) {
      error = Describe("cannot replace", target.shown, errno) + "; nothing was changed";
      return false;
    }
  }
  target.existed = true;
  if (S_ISDIR(before.st_mode)) {
    error = Describe("cannot replace", target.shown, EISDIR) + "; nothing was changed";
    return false;
  }
  if (!S_ISREG(before.st_mode)) {
    error = "cannot replace " + target.shown + ": it is not a regular file; nothing was changed";
    return false;
  }
  return true;
}

bool VUNWriteFileAtomically(const fs::path& path, std::string_view bytes,
                            const VUNAtomicWriteOptions& options, std::string& error) {
  VUNFileSystem& files = options.files ? *options.files : VUNFileSystem::Current();
  VUNReplaceTarget checked;
  if (!VUNCheckReplaceable(path, checked, error)) return false;
  const std::string& targetName = checked.name;
  const struct stat& before = checked.before;
  const bool existed = checked.existed;
  const fs::path target(targetName);
  const std::string dir = DirectoryOf(target);
  const std::string fileName = target.filename().string();
  RemoveStaleTemporaries(files, dir, fileName);

  std::string temp;
  int fd = CreateTemporary(files, dir, fileName, 0666, temp);
  if (fd < 0) {
    error = Describe("cannot create a temporary file in", dir, errno) + "; nothing was changed";
    return false;
  }
  auto abandon = [&](std::string message) {
    const int err = errno;
    if (fd >= 0) files.Close(fd);
    files.Unlink(temp.c_str());
    error = std::move(message) + (existed ? "; the previous file is unchanged" : "; no file was created");
    errno = err;
    return false;
  };

  // A new file has what the umask left of 0666 (set by the open); a replaced one keeps its own.
  if (existed && files.Fchmod(fd, before.st_mode & 0777) != 0)
    return abandon(Describe("cannot set the permissions of", temp, errno));
  std::string writeError;
  if (!WriteAll(files, fd, bytes, options.maxWriteChunk, writeError, temp)) return abandon(writeError);
  if (!SyncFd(files, fd)) return abandon(Describe("cannot flush", temp, errno));
  const int closeResult = files.Close(fd);
  fd = -1;
  if (closeResult != 0 && errno != EINTR) return abandon(Describe("cannot close", temp, errno));

  // Exchange rather than plain rename where the file system can: the previous contents stay
  // reachable under the temporary name until the folder is durable, so a failure of the
  // folder's fsync can still put them back.
  bool exchanged = false;
  if (existed && files.Rename(temp.c_str(), targetName.c_str(), RENAME_EXCHANGE) == 0) {
    exchanged = true;
  } else {
    if (existed && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != ENOENT)
      return abandon(Describe("cannot rename " + temp + " to", targetName, errno));
    if (files.Rename(temp.c_str(), targetName.c_str(), 0) != 0)
      return abandon(Describe("cannot rename " + temp + " to", targetName, errno));
  }

  // Puts the previous file back after the exchange; the temporary name then holds the new
  // contents, which are removed. Returns the state left, for the message.
  auto restore = [&]() -> std::string {
    if (files.Rename(temp.c_str(), targetName.c_str(), RENAME_EXCHANGE) != 0)
      return "; the new file is in place, the previous one is kept as " + temp;
    SyncDirectory(files, dir);
    if (files.Unlink(temp.c_str()) != 0 && errno != ENOENT)
      return "; the previous file is back in place, the new contents are left as " + temp;
    return "; the previous file is back in place";
  };

  if (!SyncDirectory(files, dir)) {
    const int err = errno;
    std::string message = Describe("cannot flush the folder", dir, err);
    if (exchanged) {
      message += restore();
    } else if (!existed) {
      files.Unlink(targetName.c_str());
      SyncDirectory(files, dir);
      message += "; no file was created";
    } else {
      message += "; the new file is in place but may not be durable";
    }
    error = std::move(message);
    errno = err;
    return false;
  }
  if (exchanged && files.Unlink(temp.c_str()) != 0 && errno != ENOENT) {
    // The previous contents would stay beside the file under a hidden name. The save is
    // reported as failed, so the previous file goes back: a failed save changes nothing.
    const int err = errno;
    error = Describe("cannot remove the previous contents, kept as", temp, err) + restore();
    errno = err;
    return false;
  }
  return true;
}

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
    if (errno == EEXIST && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    error = Describe("cannot create the folder", dir.string(), errno);
    return false;
  }
  SyncDirectory(VUNFileSystem::Current(), parent.empty() ? std::string(".") : parent.string());
  return true;
}

bool VUNKeepCopy(const fs::path& file, std::size_t limit, fs::path& copy, std::string& error,
                 VUNFileSystem* layer) {
  VUNFileSystem& files = layer ? *layer : VUNFileSystem::Current();
  const std::string name = file.string();
  const std::string base = name + ".unreadable";
  auto candidate = [&](int i) { return i == 0 ? base : base + "." + std::to_string(i); };
  constexpr int kMaxCopies = 1000;

  // Only a regular file of bounded size: a link to a device or a FIFO has no end, and a huge
  // file would fill the disk a second time.
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    error = Describe("cannot keep a copy of", name, errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "cannot keep a copy of " + name + ": it is not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    error = "cannot keep a copy of " + name + ": it is too large (" + std::to_string(st.st_size) +
            " bytes, at most " + std::to_string(limit) + " are copied)";
    return false;
  }

  const int probe = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (probe < 0) {
    const int err = errno;
    if (err != EACCES && err != EPERM) {
      error = Describe("cannot keep a copy of", name, err);
      return false;
    }
    // Unreadable to us: a hard link still keeps the contents, and one that exists already
    // keeps these very contents.
    for (int i = 0; i < kMaxCopies; ++i) {
      const std::string other = candidate(i);
      struct stat os {};
      if (::stat(other.c_str(), &os) == 0 && os.st_dev == st.st_dev && os.st_ino == st.st_ino) {
        copy = other;
        return true;
      }
    }
    for (int i = 0; i < kMaxCopies; ++i) {
      const std::string other = candidate(i);
      if (files.Link(name.c_str(), other.c_str()) == 0) {
        copy = other;
        return true;
      }
      if (errno != EEXIST) break;
    }
    error = Describe("cannot keep a copy of", name, err);
    return false;
  }
  ::close(probe);

  std::string bytes;
  VUNFileIdentity identity;
  std::string readError;
  if (VUNReadFileLimited(file, limit, bytes, identity, readError) != VUNReadStatus::Ok) {
    error = "cannot keep a copy of " + name + ": it " + (readError.empty() ? "is gone" : readError);
    return false;
  }
  // One copy of given contents: a damaged file that stays damaged through several failed
  // saves is kept once.
  std::string freeName;
  for (int i = 0; i < kMaxCopies; ++i) {
    const std::string other = candidate(i);
    std::string existing;
    VUNFileIdentity otherIdentity;
    std::string otherError;
    const VUNReadStatus status = VUNReadFileLimited(other, limit, existing, otherIdentity, otherError);
    if (status == VUNReadStatus::Ok && existing == bytes) {
      copy = other;
      return true;
    }
    struct stat ls {};
    if (freeName.empty() && status == VUNReadStatus::Missing && ::lstat(other.c_str(), &ls) != 0)
      freeName = other;
  }
  if (freeName.empty()) {
    error = "cannot keep a copy of " + name + ": too many older copies beside it";
    return false;
  }

  // Written like a save, so that a kill never leaves an empty or partial copy under the name.
  const std::string dir = DirectoryOf(file);
  std::string temp;
  int fd = CreateTemporary(files, dir, file.filename().string(), 0600, temp);
  if (fd < 0) {
    error = Describe("cannot create a temporary file in", dir, errno);
    return false;
  }
  auto fail = [&](std::string message) {
    if (fd >= 0) files.Close(fd);
    files.Unlink(temp.c_str());
    error = std::move(message);
    return false;
  };
  if (!WriteAll(files, fd, bytes, 0, error, temp)) return fail(error);
  if (!SyncFd(files, fd)) return fail(Describe("cannot flush", temp, errno));
  const int closeResult = files.Close(fd);
  fd = -1;
  if (closeResult != 0 && errno != EINTR) return fail(Describe("cannot close", temp, errno));
  // Never over a copy another session made meanwhile.
  if (files.Rename(temp.c_str(), freeName.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
      return fail(Describe("cannot rename " + temp + " to", freeName, errno));
    if (files.Link(temp.c_str(), freeName.c_str()) != 0)
      return fail(Describe("cannot rename " + temp + " to", freeName, errno));
    files.Unlink(temp.c_str());  // the copy exists under its name; a leftover goes at the next save
  }
  if (!SyncDirectory(files, dir)) {
    const int err = errno;
    files.Unlink(freeName.c_str());
    error = Describe("cannot flush the folder", dir, err);
    return false;
  }
  copy = freeName;
  return true;
}
