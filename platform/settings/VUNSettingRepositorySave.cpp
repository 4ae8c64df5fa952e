// Commit, rollback and save of a settings repository: the rollback point, and the session's
// file written under a lock between programs, with only this session's changes over what the
// file holds now, atomically and durably.
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "VUNAtomicFile.h"
#include "VUNFileLock.h"
#include "VUNMsgCatalog.h"
#include "VUNSettingFile.h"
#include "VUNSettingFileEditor.h"
#include "VUNSettingJournal.h"
#include "VUNSettingRepositoryImpl.h"

namespace fs = std::filesystem;

void VUNSettingRepository::Impl::MarkSaved() {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    rows[k].saved = slots[k].cur;
    rows[k].savedOwnLock = rows[k].ownLock;
    rows[k].theirs.clear();
  }
}

void VUNSettingRepository::Impl::Commit() {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    rows[k].committed = slots[k].cur;
    rows[k].committedOwnLock = rows[k].ownLock;
  }
}

void VUNSettingRepository::Impl::Rollback() {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    slots[k].cur = rows[k].committed;
    rows[k].ownLock = rows[k].committedOwnLock;
  }
}

std::string VUNSettingRepository::Impl::HeaderComment() const {
  std::string header = name + " settings";
  header +=
      adminSession ? " of administration level " + std::to_string(ownLevel) : std::string(" of the user");
  header += adminSession ? ", written by vun; values equal to the defaults are left out"
                         : ", written by vun; values equal to the administrator settings are left out";
  return header;
}

bool VUNSettingRepository::Impl::Sets(std::size_t k) const {
  const Row& row = rows[k];
  const std::vector<double>& cur = slots[k].cur;
  return !cur.empty() && cur != row.base && row.baseLockLevel == 0;
}

std::string VUNSettingRepository::Impl::ValueText(std::size_t k) const {
  const Row& row = rows[k];
  const std::vector<double>& cur = slots[k].cur;
  const bool array =
      row.type == VUNSettingType::Color || row.fixedCount > 1 || (row.fixedCount == 0 && cur.size() != 1);
  return VUNFormatSettingValue(row.type, array, cur.data(), static_cast<int>(cur.size()), row.single);
}

void VUNSettingRepository::Impl::WriteChanges(VUNSettingFileEditor& editor, bool all,
                                              const std::set<int>& renamed) const {
  auto isRenamed = [&](const Row& row) { return renamed.count(static_cast<int>(&row - rows.data())) > 0; };
  auto value = [&](std::size_t k) {
    const Row& row = rows[k];
    if (row.shadowed) return;
    if (all || isRenamed(row)) {
      if (Sets(k)) editor.SetValue(row.name, ValueText(k));
      return;
    }
    if (slots[k].cur == row.saved || row.baseLockLevel > 0) return;
    if (Sets(k))
      editor.SetValue(row.name, ValueText(k));
    else
      editor.RemoveValue(row.name);  // back to the administrator value
  };
  auto lock = [&](const Row& row) {
    if (row.shadowed) return;
    if (all || isRenamed(row) ? row.ownLock : row.ownLock != row.savedOwnLock)
      editor.SetLock(row.name, row.ownLock);
  };
  if (schema.open) {  // by name: the order does not depend on how the settings arrived
    for (const auto& [key, i] : index) value(static_cast<std::size_t>(i));
    if (adminSession)
      for (const auto& [key, i] : index) lock(rows[static_cast<std::size_t>(i)]);
  } else {
    for (std::size_t k = 0; k < rows.size(); ++k) value(k);
    if (adminSession)
      for (const Row& row : rows) lock(row);
  }
}

bool VUNSettingRepository::Impl::Changed() const {
  if (formerNamesRead) return true;  // the file's statements under former names are rewritten
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Row& row = rows[k];
    if (!row.shadowed && (slots[k].cur != row.saved || (adminSession && row.ownLock != row.savedOwnLock)))
      return true;
  }
  return false;
}

HRESULT VUNSettingRepository::Impl::Save() {
  Commit();
  if (filePath.empty()) {
    store->Report(adminSession ? VUNMsgCatalog::Text("VUNSettingRepository", "Save.NoAdminFolder", {name})
                               : VUNMsgCatalog::Text("VUNSettingRepository", "Save.NoUserFolder", {name}));
    return E_FAIL;
  }
  if (!Changed()) return S_OK;  // the file is left alone, whatever another program wrote
  const std::string path = filePath.string();
  const VUNFileIdentity now = VUNStatFile(filePath);
  if (now.exists && S_ISDIR(now.mode)) {
    store->Report(VUNMsgCatalog::Text(
        "VUNSettingRepository", "Save.Cannot",
        {path, name, VUNMsgCatalog::Text("VUNSettingRepository", "Save.FolderInTheWay")}));
    return E_FAIL;
  }
  std::string error;
  // A settings file that is a symbolic link (dotfile managers) stays one: its target is
  // replaced. A link that leads nowhere, a FIFO or a device is reported and left alone.
  VUNReplaceTarget replaced;
  if (!VUNCheckReplaceable(filePath, replaced, error)) {
    store->Report(VUNMsgCatalog::Text("VUNSettingRepository", "Save.Cannot", {path, name, error}));
    return E_FAIL;
  }
  const fs::path target = replaced.name;
  if (!VUNCreateDirectories(target.parent_path(), adminSession ? 0755 : 0700, error)) {
    store->Report(VUNMsgCatalog::Text("VUNSettingRepository", "Save.Cannot", {path, name, error}));
    return E_FAIL;
  }

  // Under the lock, the file as it is now, with this session's changes written over it. In a
  // transaction the lock is kept to its end, and taken once.
  VUNSettingJournal* journal = store->OpenJournal();
  const std::string lockPath = target.string() + ".lock";
  VUNFileLock lock;
  if (!(journal && journal->HoldsLock(lockPath)) &&
      !lock.Acquire(lockPath, adminSession ? 0644 : 0600, store->Config().saveLockTimeoutMs, error)) {
    store->Report(VUNMsgCatalog::Text("VUNSettingRepository", "Save.Cannot", {path, name, error}));
    return E_FAIL;
  }
  if (journal && lock.Held()) journal->HoldLock(lockPath, std::move(lock));
  std::string current;
  VUNFileIdentity identity;
  const VUNReadStatus status = VUNReadFileLimited(filePath, VUNSettingFileMaxSize, current, identity, error);
  // Whether the file is still the one the session read or last wrote: only then does the new
  // one become the recorded one; else another program's change waits for the next reload.
  bool sawCurrent = false;
  for (const auto& [known, id] : readFiles)
    if (known == filePath)
      sawCurrent = id == (status == VUNReadStatus::Ok ? identity : VUNStatFile(filePath));
  bool all = status == VUNReadStatus::Failed;
  // The values were read from a later user folder: the first one gets all of them.
  if (status == VUNReadStatus::Missing && readPath != filePath) all = true;
  if (all) current.clear();
  const VUNSettingFileData data = VUNParseSettingText(current);
  FileCheck check;
  if (!all) {
    Problems silent(nullptr, {});
    Interpret(data, ownLevel, true, false, silent, check);
  }
  VUNSettingFileEditor editor(current, data, HeaderComment());
  for (const VUNSettingFileSpan& span : check.drop) editor.Drop(span);
  for (const VUNSettingFileSpan& span : check.renamed) editor.Drop(span);
  WriteChanges(editor, all || rewriteAll, check.renamedRows);
  std::string bytes = editor.Finish();
  if (status == VUNReadStatus::Ok && bytes == current) {
    formerNamesRead = false;
    MarkSaved();
    readPath = filePath;
    return S_OK;
  }
  if (bytes.size() > VUNSettingFileMaxSize) {
    store->Report(VUNMsgCatalog::Text("VUNSettingRepository", "Save.Cannot",
                                      {path, name,
                                       VUNMsgCatalog::Text("VUNSettingRepository", "Save.TooLarge",
                                                           {std::to_string(VUNSettingFileMaxSize >> 10)})}));
    return E_FAIL;
  }
  const bool hadProblems = status == VUNReadStatus::Failed || !check.drop.empty();
  if (hadProblems && !(copied && copiedIdentity == identity)) {
    fs::path copy;
    if (!VUNKeepCopy(filePath, VUNSettingFileMaxSize, copy, error, faults)) {
      store->Report(VUNMsgCatalog::Text("VUNSettingRepository", "Save.NoCopy", {path, error}));
      return E_FAIL;
    }
    copied = true;
    copiedIdentity = identity;
    store->Report(VUNMsgCatalog::Text("VUNSettingRepository", "Save.CopyKept", {path, copy.string()}));
  }
  // Saved with others: the file's previous contents are on disk before it is replaced.
  if (journal && !journal->Keep(target, VUNSettingFileMaxSize, error)) {
    store->Report(VUNMsgCatalog::Text("VUNSettingRepository", "Save.Cannot", {path, name, error}));
    return E_FAIL;
  }
  VUNAtomicWriteOptions options;
  options.files = faults;
  if (!VUNWriteFileAtomically(target, bytes, options, error)) {
    store->Report(VUNMsgCatalog::Text("VUNSettingRepository", "Save.Cannot", {path, name, error}));
    return E_FAIL;
  }
  if (journal) {
    // Put back with the file, the record of what it holds goes back too: the next save
    // writes these settings again.
    std::vector<std::pair<std::vector<double>, bool>> before;
    for (const Row& row : rows) before.emplace_back(row.saved, row.savedOwnLock);
    journal->OnUndo([this, before = std::move(before), read = readPath, former = formerNamesRead] {
      for (std::size_t k = 0; k < before.size() && k < rows.size(); ++k) {
        rows[k].saved = before[k].first;
        rows[k].savedOwnLock = before[k].second;
      }
      readPath = read;
      formerNamesRead = former;
    });
  }
  formerNamesRead = false;
  rewriteAll = false;
  MarkSaved();
  readPath = filePath;
  if (sawCurrent) RecordRead(filePath, VUNStatFile(filePath));
  return S_OK;
}

HRESULT VUNSettingRepository::Commit(int /*flag*/) {
  impl_->Commit();
  return S_OK;
}
HRESULT VUNSettingRepository::Rollback() {
  // The settings the rollback changes; none (and nothing allocated) when nothing was written.
  std::vector<std::string> changed;
  if (Impl::Listened())
    for (std::size_t k = 0; k < impl_->rows.size(); ++k) {
      const Impl::Row& row = impl_->rows[k];
      if (!row.shadowed && impl_->slots[k].cur != row.committed) changed.push_back(row.name);
    }
  impl_->Rollback();
  impl_->TellChanged(VUNSettingChange::Rollback, changed);
  return S_OK;
}
HRESULT VUNSettingRepository::SaveRepository(void* /*reserved*/) {
  return impl_->Save();
}
