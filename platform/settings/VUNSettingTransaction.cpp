/*
 * Groups the saves of a store by placing one rollback journal in the store's journal_ while a
 * transaction is open. Commit, Undo or the destructor ends it once, clearing that pointer before
 * the journal finishes. A nested transaction, or one without a folder, owns no journal, so its
 * Commit and Undo return true and change nothing.
 */
#include "VUNSettingTransaction.h"

#include "VUNMsgCatalog.h"
#include "VUNSettingJournal.h"
#include "VUNSettingRepository.h"

VUNSettingTransaction::VUNSettingTransaction(VUNSettingStore& store) : store_(store) {
  if (store_.journal_) return;  // joins the open one
  const std::filesystem::path folder = store_.OwnFolder();
  if (folder.empty()) return;  // nothing can be saved: the saves report it
  journal_ =
      std::make_unique<VUNSettingJournal>(folder, store_.FileLayer(), store_.Config().saveLockTimeoutMs);
  store_.journal_ = journal_.get();
}

VUNSettingTransaction::~VUNSettingTransaction() {
  if (done_ || !journal_) return;
  std::string error;
  if (!Undo(error)) store_.Report(VUNMsgCatalog::Text("VUNSettingRepository", "Save.NotPutBack", {error}));
}

bool VUNSettingTransaction::Commit(std::string& error) {
  if (done_ || !journal_) return true;
  // Set before the journal commits, so the destructor does not undo again after a failed commit.
  done_ = true;
  store_.journal_ = nullptr;
  return journal_->Commit(error);
}

bool VUNSettingTransaction::Undo(std::string& error) {
  if (done_ || !journal_) return true;
  done_ = true;
  store_.journal_ = nullptr;
  return journal_->Undo(error);
}

std::vector<std::string> VUNSettingTransaction::Files() const {
  return journal_ ? journal_->Files() : std::vector<std::string>();
}
