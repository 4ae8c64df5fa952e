// Reloads of a settings repository: its files read again once another program saved them,
// merged with what this session changed, and the conflicts and refusals that leaves.
#include <string>
#include <utility>
#include <vector>

#include "VUNFileLock.h"
#include "VUNSettingFile.h"
#include "VUNSettingRepositoryImpl.h"

namespace fs = std::filesystem;

namespace {
std::string TextOf(const VUNSettingRow& row, const std::vector<double>& values) {
  if (values.empty()) return "(none)";
  const bool array =
      row.type == VUNSettingType::Color || row.fixedCount > 1 || (row.fixedCount == 0 && values.size() != 1);
  return VUNFormatSettingValue(row.type, array, values.data(), static_cast<int>(values.size()), row.single);
}
}  // namespace

bool VUNSettingRepository::Impl::FilesChanged() const {
  for (const auto& [path, identity] : readFiles)
    if (!(VUNStatFile(path) == identity)) return true;
  return false;
}

std::vector<std::string> VUNSettingRepository::Impl::Merge(Impl& fresh) {
  std::vector<std::string> changed;
  // The file that set a lock of `level`: the layers were read from the highest level down.
  auto lockFile = [&](int level) {
    const auto k = static_cast<std::size_t>(level - 1);
    return level > 0 && k < fresh.readFiles.size() ? fresh.readFiles[k].first.string() : std::string();
  };
  auto merge = [&](Row& r, VUNSettingSlot& slot, const Row* f, const std::vector<double>* fcur) {
    const std::vector<double> none;
    const std::vector<double> mine = slot.cur;
    const bool lockedBefore = Locked(r);
    const bool userChanged = mine != r.saved || (adminSession && r.ownLock != r.savedOwnLock);
    // What the files give now. When the session's own file could not be read, the values it
    // held before stand: a damaged file loses nothing the session had.
    std::vector<double> theirs = fcur ? *fcur : none;
    if (fresh.ownFileProblems && (!f || f->baseLockLevel == 0) && r.saved != r.base) theirs = r.saved;
    const bool committedAsSaved = r.committed == r.saved;
    if (f) {
      r.base = f->base;
      r.baseLevel = f->baseLevel;
      r.baseLockLevel = f->baseLockLevel;
      if (adminSession && r.ownLock == r.savedOwnLock && !fresh.ownFileProblems) {
        r.ownLock = f->ownLock;
        r.committedOwnLock = f->ownLock;
        r.savedOwnLock = f->ownLock;
      }
    } else {
      r.base.clear();
      r.baseLockLevel = 0;
    }
    if (r.baseLockLevel > 0) {
      // Locked above the session: the locked value is in force, whatever the session wrote.
      if (!lockedBefore && userChanged && mine != theirs) {
        const std::string file = lockFile(r.baseLockLevel);
        refusals.push_back(
            {name, r.name, TextOf(r, mine),
             "the administrator has locked it" + (file.empty() ? std::string() : " (" + file + ")")});
      }
      slot.cur = theirs;
      r.committed = theirs;
      r.saved = theirs;
      r.theirs.clear();
    } else if (!userChanged) {
      slot.cur = theirs;
      if (committedAsSaved) r.committed = theirs;
      r.saved = theirs;
      r.theirs.clear();
    } else {
      // The session's change stands; another value saved meanwhile is a conflict to decide.
      if (theirs != r.saved && theirs != mine)
        r.theirs = theirs;
      else if (theirs == mine)
        r.theirs.clear();
      if (committedAsSaved) r.committed = theirs;
      if (!fresh.ownFileProblems) r.saved = theirs;
    }
    if (slot.cur != mine || Locked(r) != lockedBefore) changed.push_back(r.name);
  };
  for (std::size_t k = 0; k < rows.size(); ++k) {
    Row& r = rows[k];
    if (r.shadowed) continue;
    const int j = fresh.Find(r.name);
    const bool found = j >= 0 && !fresh.rows[static_cast<std::size_t>(j)].shadowed;
    const auto fj = static_cast<std::size_t>(j);
    merge(r, slots[k], found ? &fresh.rows[fj] : nullptr, found ? &fresh.slots[fj].cur : nullptr);
  }
  // Settings of an open repository that another program added.
  for (std::size_t j = 0; j < fresh.rows.size(); ++j) {
    const Row& f = fresh.rows[j];
    if (f.shadowed || Find(f.name) >= 0) continue;
    Row row = f;
    row.committed = fresh.slots[j].cur;
    row.saved = fresh.slots[j].cur;
    const int i = AddRow(std::move(row));
    if (i < 0) continue;
    slots[static_cast<std::size_t>(i)].cur = fresh.slots[j].cur;
    changed.push_back(f.name);
  }
  repositoryLockLevel = fresh.repositoryLockLevel;
  readFiles = fresh.readFiles;
  if (!fresh.ownFileProblems) {
    readPath = fresh.readPath;
    formerNamesRead = fresh.formerNamesRead;
  }
  if (fresh.ownFileProblems && !ownFileProblems) rewriteAll = true;
  ownFileProblems = fresh.ownFileProblems;
  return changed;
}

bool VUNSettingRepository::FilesChanged() const {
  return impl_->FilesChanged();
}

VUNSettingRepository::ReloadResult VUNSettingRepository::Reload(VUNSettingReload* reload) {
  if (reload) *reload = {impl_->name, {}};
  // Every file is read under its save lock, shared: a save in progress is waited for by
  // trying again later, never by blocking the session.
  std::vector<VUNFileLock> locks;
  for (const auto& [path, identity] : impl_->readFiles) {
    VUNFileLock lock;
    const VUNFileLock::Share share = lock.TryShared(fs::path(path.string() + ".lock"));
    if (share == VUNFileLock::Share::Busy) return ReloadResult::WriterBusy;
    if (share == VUNFileLock::Share::Held) locks.push_back(std::move(lock));
  }
  if (!impl_->FilesChanged()) return ReloadResult::Unchanged;
  Impl fresh;
  fresh.store = impl_->store;
  fresh.faults = impl_->faults;
  fresh.name = impl_->name;
  fresh.schema = impl_->schema;
  fresh.Load();
  std::vector<std::string> changed = impl_->Merge(fresh);
  locks.clear();
  if (Impl::Listened()) {
    std::vector<std::string> values;
    for (const std::string& n : changed) values.push_back(n);
    impl_->TellChanged(VUNSettingChange::Reload, values);
  }
  if (reload) reload->names = std::move(changed);
  return ReloadResult::Reloaded;
}

std::vector<VUNSettingConflict> VUNSettingRepository::Conflicts() const {
  std::vector<VUNSettingConflict> conflicts;
  for (std::size_t k = 0; k < impl_->rows.size(); ++k) {
    const Impl::Row& r = impl_->rows[k];
    const std::vector<double>& cur = impl_->slots[k].cur;
    if (r.shadowed || r.theirs.empty() || cur == r.theirs) continue;
    conflicts.push_back({impl_->name, r.name, TextOf(r, cur), TextOf(r, r.theirs)});
  }
  return conflicts;
}

HRESULT VUNSettingRepository::KeepMine(const char* name) {
  const int i = name ? impl_->Find(name) : -1;
  if (i < 0) return E_INVALIDARG;
  Impl::Row& r = impl_->rows[static_cast<std::size_t>(i)];
  if (r.theirs.empty() || impl_->slots[static_cast<std::size_t>(i)].cur == r.theirs) return E_INVALIDARG;
  r.theirs.clear();  // the next save writes the session's value, which differs from the file's
  return S_OK;
}

HRESULT VUNSettingRepository::KeepTheirs(const char* name) {
  const int i = name ? impl_->Find(name) : -1;
  if (i < 0) return E_INVALIDARG;
  const auto k = static_cast<std::size_t>(i);
  Impl::Row& r = impl_->rows[k];
  if (r.theirs.empty() || impl_->slots[k].cur == r.theirs) return E_INVALIDARG;
  impl_->slots[k].cur = r.theirs;
  r.theirs.clear();
  impl_->TellChanged(VUNSettingChange::Reload, {r.name});
  return S_OK;
}

std::vector<VUNSettingRefusal> VUNSettingRepository::TakeRefusals() {
  return std::exchange(impl_->refusals, {});
}
