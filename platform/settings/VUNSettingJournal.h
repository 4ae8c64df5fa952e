// The rollback journal of a save that spans several settings files (private to
// platform/settings). Before the first of the files is replaced, the journal holds the
// previous contents of each file about to be replaced, flushed to disk; the set is
// committed by removing the journal. A program killed in between leaves the journal behind,
// and the next store of that folder puts every file it lists back as it was before reading
// anything (the scheme of SQLite's rollback journal).
//
// The journal is "<folder>/.settings-journal" in the folder the session writes; a lock on
// "<folder>/.settings-journal.lock" is held from the first file recorded to the end, so
// that another program's store never undoes a transaction that is still running. The locks
// of the files saved are held to the end as well: no other program's save is merged into
// a file that may still be put back.
//
// Format: a first line "vun settings journal 1", then one record per file:
//   "file <path bytes> <0|1 existed> <mode, octal> <content bytes> <checksum, 16 hex>\n"
//   <path> <previous contents> "\n"
// The checksum (64-bit FNV-1a over the path and the contents) tells a record cut short by a
// kill from a whole one: a record that is not whole was never followed by a replacement.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "VUNFileLock.h"
#include "VUNFileOperations.h"

class VUNSettingJournal {
 public:
  static constexpr const char* kFileName = ".settings-journal";

  // One file as the journal keeps it.
  struct Record {
    std::string path;
    bool existed = false;
    mode_t mode = 0;
    std::string contents;
  };

  // A journal for saves into `folder`; nothing is written until the first Record.
  VUNSettingJournal(std::filesystem::path folder, VUNFileSystem* files, int lockTimeoutMs);
  ~VUNSettingJournal();
  VUNSettingJournal(const VUNSettingJournal&) = delete;
  VUNSettingJournal& operator=(const VUNSettingJournal&) = delete;

  // Keeps the present contents of `target` (a file of at most `limit` bytes, or nothing)
  // and flushes them to disk; a file recorded before keeps its first record. False, with
  // `error`, when it cannot: the file must then not be replaced.
  bool Keep(const std::filesystem::path& target, std::size_t limit, std::string& error);
  // The lock on "<file>.lock" held until the end, when a save of this transaction took it.
  bool HoldsLock(const std::string& lockPath) const { return locks_.count(lockPath) != 0; }
  void HoldLock(const std::string& lockPath, VUNFileLock lock);

  // Called, latest first, when the files are put back: the store's record of what its files
  // hold goes back with them.
  void OnUndo(std::function<void()> undo) { onUndo_.push_back(std::move(undo)); }

  // Ends the transaction: the journal is removed (and the removal made durable). When it
  // cannot be removed, the files are put back instead and the result is false.
  bool Commit(std::string& error);
  // Puts every recorded file back as it was, then removes the journal. False, with `error`,
  // when a file could not be put back (the journal then stays for the next store).
  bool Undo(std::string& error);
  // The files recorded so far, in order.
  std::vector<std::string> Files() const;

  // Called when a store of `folder` starts: a journal left there by a program that did not
  // end its transaction is undone. Returns what happened for the report (empty when there
  // was nothing to do).
  static std::string Recover(const std::filesystem::path& folder, VUNFileSystem* files, int lockTimeoutMs);

  // The records of a journal's text that are whole, in order (for Recover and the tests).
  static std::vector<Record> Parse(std::string_view text);
  static std::string Format(const Record& record);
  static constexpr std::string_view kHeader = "vun settings journal 1\n";

 private:
  bool Open(std::string& error);
  bool Append(const std::string& bytes, std::string& error);
  void Close();
  void ReleaseLocks();

  std::filesystem::path folder_;
  std::filesystem::path path_;
  VUNFileSystem* files_;
  int lockTimeoutMs_;
  VUNFileLock journalLock_;
  int fd_ = -1;
  bool created_ = false;
  std::vector<Record> records_;
  std::map<std::string, VUNFileLock> locks_;
  std::vector<std::function<void()>> onUndo_;
};
