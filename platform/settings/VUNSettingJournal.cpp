/*
 * Makes the replacement of several files all or nothing by keeping their previous contents in a
 * journal on disk. Keep must succeed for a file before that file is replaced; the first call
 * creates the journal, and each record is flushed before Keep returns. Commit ends the set by
 * deleting the journal, while Undo puts the files back from the records in memory. After a crash,
 * Recover does the same from the journal itself, and it has to run before a new Keep in that
 * folder, because Open truncates what it finds. Locks are held until Commit, Undo or destruction.
 */
#include "VUNSettingJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "VUNSettingFile.h"

namespace fs = std::filesystem;

namespace {
std::string SystemError(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::strerror(err);
}

// 64-bit FNV-1a over path and contents, used by Parse to tell a complete record from a torn or
// damaged one.
std::uint64_t Checksum(std::string_view path, std::string_view contents) {
  std::uint64_t h = 14695981039346656037ull;
  auto add = [&h](std::string_view bytes) {
    for (const char c : bytes) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
  };
  add(path);
  // The zero byte separates the two parts, so that "ab" with "c" and "a" with "bc" do not feed the
  // same bytes. Its length is given explicitly because a plain "\0" would convert to an empty
  // view.
  add(std::string_view("\0", 1));
  add(contents);
  return h;
}

bool SyncFd(VUNFileSystem& files, int fd) {
  while (files.Fsync(fd) != 0)
    if (errno != EINTR) return false;
  return true;
}

// Flushing a file does not make its name durable; creating or removing an entry needs a flush of
// the folder as well.
bool SyncFolder(VUNFileSystem& files, const fs::path& folder, std::string& error) {
  const int fd = files.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    error = SystemError("cannot open the folder", folder.string(), errno);
    return false;
  }
  const bool ok = SyncFd(files, fd);
  // Saved before Close, which may overwrite errno.
  const int err = errno;
  files.Close(fd);
  if (!ok) error = SystemError("cannot flush the folder", folder.string(), err);
  return ok;
}

// Reads a decimal or (base 8, 16) number that ends at a blank or the line's end.
template <class T>
bool Number(std::string_view& line, T& value, int base = 10) {
  const std::size_t end = std::min(line.find(' '), line.size());
  const auto [ptr, ec] = std::from_chars(line.data(), line.data() + end, value, base);
  // The number must fill its whole field: "12x" and an empty field, as between two blanks, are
  // refused, and the line is then left unconsumed.
  if (ec != std::errc() || ptr != line.data() + end) return false;
  line.remove_prefix(end < line.size() ? end + 1 : end);
  return true;
}

std::string LockPath(const fs::path& folder) {
  // The lock is a separate file beside the journal, so it remains when Commit or Undo deletes the
  // journal.
  return (folder / (std::string(VUNSettingJournal::kFileName) + ".lock")).string();
}

// Puts one file back as the record keeps it.
bool PutBack(const VUNSettingJournal::Record& r, VUNFileSystem* files, std::string& error) {
  VUNFileSystem& layer = files ? *files : VUNFileSystem::Current();
  if (!r.existed) {
    // A file that is already gone counts as success: it may never have been created, or an earlier
    // attempt may have removed it.
    if (layer.Unlink(r.path.c_str()) != 0 && errno != ENOENT) {
      error = SystemError("cannot remove", r.path, errno);
      return false;
    }
    return SyncFolder(layer, fs::path(r.path).parent_path(), error);
  }
  VUNAtomicWriteOptions options;
  options.files = files;
  if (!VUNWriteFileAtomically(r.path, r.contents, options, error)) return false;
  ::chmod(r.path.c_str(), r.mode & 0777);
  return true;
}
}  // namespace

VUNSettingJournal::VUNSettingJournal(fs::path folder, VUNFileSystem* files, int lockTimeoutMs)
    : folder_(std::move(folder)), path_(folder_ / kFileName), files_(files), lockTimeoutMs_(lockTimeoutMs) {}

// Does not undo anything. If neither Commit nor Undo ended the set, the journal stays on disk for
// Recover.
VUNSettingJournal::~VUNSettingJournal() {
  Close();
  ReleaseLocks();
}

// A record is one head line, then the raw path, the raw contents and a newline. A path of 4 bytes
// with 6 bytes of contents and mode 0644 starts "file 4 1 644 6 " followed by 16 hex digits. The
// sizes in the head let path and contents hold any bytes, newlines included.
std::string VUNSettingJournal::Format(const Record& r) {
  char head[160];
  std::snprintf(head, sizeof head, "file %zu %d %o %zu %016llx\n", r.path.size(), r.existed ? 1 : 0,
                static_cast<unsigned>(r.mode & 07777), r.contents.size(),
                static_cast<unsigned long long>(Checksum(r.path, r.contents)));
  return head + r.path + r.contents + "\n";
}

// Stops at the first record that is incomplete or damaged and returns those before it. A torn last
// record loses nothing as long as callers wait for Keep, since its file was not yet replaced.
std::vector<VUNSettingJournal::Record> VUNSettingJournal::Parse(std::string_view text) {
  std::vector<Record> records;
  if (text.substr(0, kHeader.size()) != kHeader) return records;
  text.remove_prefix(kHeader.size());
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    if (nl == std::string_view::npos || text.substr(0, 5) != "file ") break;
    std::string_view line = text.substr(5, nl - 5);
    std::size_t pathSize = 0, size = 0;
    int existed = 0;
    unsigned mode = 0;
    unsigned long long sum = 0;
    if (!Number(line, pathSize) || !Number(line, existed) || !Number(line, mode, 8) || !Number(line, size) ||
        !Number(line, sum, 16) || !line.empty() || (existed != 0 && existed != 1))
      break;
    text.remove_prefix(nl + 1);
    // The sizes are compared by subtraction, because adding huge values from a damaged head could
    // wrap around. With 100 bytes left and a path of 10, contents of 95 fail as 90 < 95; the last
    // test leaves room for the closing newline.
    if (pathSize == 0 || text.size() < pathSize || text.size() - pathSize < size ||
        text.size() - pathSize - size < 1)
      break;
    Record r;
    r.path = std::string(text.substr(0, pathSize));
    r.contents = std::string(text.substr(pathSize, size));
    r.existed = existed == 1;
    r.mode = static_cast<mode_t>(mode);
    if (text[pathSize + size] != '\n' || Checksum(r.path, r.contents) != sum) break;
    text.remove_prefix(pathSize + size + 1);
    records.push_back(std::move(r));
  }
  return records;
}

bool VUNSettingJournal::Open(std::string& error) {
  if (created_) return true;
  if (!VUNCreateDirectories(folder_, 0700, error)) return false;
  // The lock comes before O_TRUNC below, so the journal of another running program is not emptied.
  if (!journalLock_.Held() && !journalLock_.Acquire(LockPath(folder_), 0600, lockTimeoutMs_, error))
    return false;
  VUNFileSystem& files = files_ ? *files_ : VUNFileSystem::Current();
  fd_ = files.Open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    error = SystemError("cannot create the journal", path_.string(), errno);
    return false;
  }
  // Set before the header is written, so that Commit or Undo still removes the file when a later
  // step here fails.
  created_ = true;
  std::string header(kHeader);
  if (!Append(header, error)) return false;
  // The journal's name must be durable before any file it protects is replaced.
  return SyncFolder(files, folder_, error);
}

bool VUNSettingJournal::Append(const std::string& bytes, std::string& error) {
  VUNFileSystem& files = files_ ? *files_ : VUNFileSystem::Current();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = files.Write(fd_, bytes.data() + done, bytes.size() - done);
    // A write may be interrupted or take only part of the bytes; the loop carries on from what was
    // done. A result of 0 sets no errno and is reported as a full disk.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = SystemError("cannot write the journal", path_.string(), n < 0 ? errno : ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (!SyncFd(files, fd_)) {
    error = SystemError("cannot flush the journal", path_.string(), errno);
    return false;
  }
  return true;
}

bool VUNSettingJournal::Keep(const fs::path& target, std::size_t limit, std::string& error) {
  const std::string name = target.string();
  // Only the first record of a path counts: by a second call the file may already hold new
  // contents, which are not what Undo should restore.
  for (const Record& r : records_)
    if (r.path == name) return true;
  Record r;
  r.path = name;
  VUNFileIdentity identity;
  std::string why;
  switch (VUNReadFileLimited(target, limit, r.contents, identity, why)) {
    case VUNReadStatus::Ok:
      r.existed = true;
      r.mode = identity.mode & 07777;
      break;
    case VUNReadStatus::Missing:
      break;
    case VUNReadStatus::Failed:
      error = "its previous contents cannot be kept in the journal: " + why;
      return false;
  }
  // The record reaches the disk before it joins records_. On false the caller must leave the
  // target alone.
  if (!Open(error) || !Append(Format(r), error)) return false;
  records_.push_back(std::move(r));
  return true;
}

// Takes over the lock of a file in the set, so that no other holder can write it before the
// outcome is settled.
void VUNSettingJournal::HoldLock(const std::string& lockPath, VUNFileLock lock) {
  locks_.emplace(lockPath, std::move(lock));
}

std::vector<std::string> VUNSettingJournal::Files() const {
  std::vector<std::string> names;
  for (const Record& r : records_) names.push_back(r.path);
  return names;
}

void VUNSettingJournal::Close() {
  if (fd_ < 0) return;
  VUNFileSystem& files = files_ ? *files_ : VUNFileSystem::Current();
  files.Close(fd_);
  fd_ = -1;
}

void VUNSettingJournal::ReleaseLocks() {
  locks_.clear();
  journalLock_.Release();
}

bool VUNSettingJournal::Commit(std::string& error) {
  if (!created_) {
    ReleaseLocks();
    return true;
  }
  Close();
  VUNFileSystem& files = files_ ? *files_ : VUNFileSystem::Current();
  // The removal of the journal is the moment the set of files is committed.
  if (files.Unlink(path_.c_str()) != 0 && errno != ENOENT) {
    error = SystemError("cannot remove the journal", path_.string(), errno);
    std::string undo;
    // With the journal still there the set is not committed, so the files go back to their old
    // contents. created_ is still true here, which Undo needs to do its work.
    if (!Undo(undo)) error += "; " + undo;
    return false;
  }
  created_ = false;
  records_.clear();
  onUndo_.clear();
  std::string sync;
  SyncFolder(files, folder_, sync);  // the files are in place either way; a later commit makes it durable
  ReleaseLocks();
  return true;
}

bool VUNSettingJournal::Undo(std::string& error) {
  if (!created_) {
    ReleaseLocks();
    return true;
  }
  Close();
  // Callbacks run newest first, before any file is put back and while the locks are still held.
  for (auto it = onUndo_.rbegin(); it != onUndo_.rend(); ++it) (*it)();
  onUndo_.clear();
  bool ok = true;
  for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
    std::string why;
    if (!PutBack(*it, files_, why)) {
      // One failure does not stop the others from being put back; the messages are joined. The
      // journal is then kept, so Recover can try again.
      error += (error.empty() ? "" : "; ") + why;
      ok = false;
    }
  }
  if (ok) {
    VUNFileSystem& files = files_ ? *files_ : VUNFileSystem::Current();
    if (files.Unlink(path_.c_str()) != 0 && errno != ENOENT) {
      error = SystemError("cannot remove the journal", path_.string(), errno);
      ok = false;
    } else {
      std::string sync;
      SyncFolder(files, folder_, sync);
    }
  }
  if (ok) {
    created_ = false;
    records_.clear();
  }
  // Released after a failure too, otherwise a later Recover could not take them.
  ReleaseLocks();
  return ok;
}

// Returns an empty text when there is nothing to tell, else a message for the user, for success as
// well as failure.
std::string VUNSettingJournal::Recover(const fs::path& folder, VUNFileSystem* files, int lockTimeoutMs) {
  const fs::path path = folder / kFileName;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  const std::string shown = path.string();
  VUNFileLock lock;
  std::string error;
  // A program in the middle of a save holds this lock, so its journal is not undone beneath it.
  if (!lock.Acquire(LockPath(folder), 0600, lockTimeoutMs, error))
    return shown + ": an unfinished save of several settings files is left as it is: " + error;
  std::string text;
  VUNFileIdentity identity;
  // A journal holds whole settings files: its limit follows theirs.
  const std::size_t limit = 64 * (VUNSettingFileMaxSize + 4096);
  switch (VUNReadFileLimited(path, limit, text, identity, error)) {
    case VUNReadStatus::Missing:
      return {};  // the program that held it ended its transaction meanwhile
    case VUNReadStatus::Failed:
      return shown + ": an unfinished save of several settings files cannot be undone: the journal " + error;
    case VUNReadStatus::Ok:
      break;
  }
  const std::vector<Record> records = Parse(text);
  std::string failed;
  std::string names;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    // Each file is put back under its save lock, as a save would write it.
    VUNFileLock fileLock;
    std::string why;
    // PutBack runs only once the lock is held; whichever of the two fails leaves its reason in
    // `why`, and the remaining files are still tried.
    if (!fileLock.Acquire(it->path + ".lock", 0600, lockTimeoutMs, why) || !PutBack(*it, files, why)) {
      failed += (failed.empty() ? "" : "; ") + why;
      continue;
    }
    // The loop runs backwards, so each name goes in front: after b and then a the list reads "a,
    // b", the order of recording.
    names = it->path + (names.empty() ? "" : ", ") + names;
  }
  if (!failed.empty())
    return shown + ": an unfinished save of several settings files could not be undone entirely (" + failed +
           "); the journal is kept for the next start";
  VUNFileSystem& layer = files ? *files : VUNFileSystem::Current();
  // Deleted only after every file is back. If this is interrupted earlier, the next start repeats
  // the whole recovery, which gives the same result because records hold full contents.
  if (layer.Unlink(path.c_str()) != 0 && errno != ENOENT)
    return SystemError("cannot remove the journal", shown, errno) + " after undoing an unfinished save";
  SyncFolder(layer, folder, error);
  if (records.empty()) return {};  // cut short before any file was recorded: nothing was replaced
  return shown + ": a save of several settings files was interrupted; " + names +
         (records.size() == 1 ? " was" : " were") + " given back the contents they had before it";
}
