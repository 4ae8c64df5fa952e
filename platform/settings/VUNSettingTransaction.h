// Saves of several repositories that must change their files together (an import, the OK of
// the options dialog): while a transaction of the store is open, every save of one of its
// repositories first keeps the file's previous contents in the store's rollback journal,
// flushed to disk, before the file is replaced. Commit ends it; a transaction left without
// a commit (a failure, or the program killed) puts every file it replaced back as it was, at
// once or when the next store of the same folder starts.
#pragma once

#include <memory>
#include <string>
#include <vector>

class VUNSettingStore;
class VUNSettingJournal;

class VUNSettingTransaction {
 public:
  // Opens a transaction of `store`; one at a time per store (a nested one joins the first,
  // which alone commits).
  explicit VUNSettingTransaction(VUNSettingStore& store);
  // Without a commit, undoes the files replaced.
  ~VUNSettingTransaction();
  VUNSettingTransaction(const VUNSettingTransaction&) = delete;
  VUNSettingTransaction& operator=(const VUNSettingTransaction&) = delete;

  // Keeps every file as saved. False, with `error`, when the end could not be made durable:
  // the files were put back instead.
  bool Commit(std::string& error);
  // Puts back every file saved since the transaction opened. False, with `error`, when one
  // could not be put back (the journal then stays for the next store).
  bool Undo(std::string& error);
  // The files saved so far, in order.
  std::vector<std::string> Files() const;

 private:
  VUNSettingStore& store_;
  std::unique_ptr<VUNSettingJournal> journal_;  // null for a nested transaction
  bool done_ = false;
};
