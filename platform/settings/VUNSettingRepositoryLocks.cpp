// Locks of a settings repository: a lock of the session's own administration level, set and
// cleared by an administrator session, and the level and lock a setting's info reports.
#include "VUNSettingInfo.h"
#include "VUNSettingRepositoryImpl.h"

HRESULT VUNSettingInfo::GetLock(char& lock) const {
  // V means no lock; lowercase r is the session's own lock, uppercase R one it does not own.
  lock = !locked_ ? 'V' : ownLock_ ? 'r' : 'R';
  return S_OK;
}

HRESULT VUNSettingRepository::Impl::Info(int i, VUNSettingInfo& info) const {
  if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) return E_INVALIDARG;
  const Row& row = rows[static_cast<std::size_t>(i)];
  const bool modified = slots[static_cast<std::size_t>(i)].cur != row.base;
  // A value written back equal to the base counts as unmodified, so the setting reports its
  // administrator level again.
  const int level = modified ? ownLevel : row.baseLevel;
  // Tested first so a higher layer's lock wins: with ownLevel 2, baseLockLevel 1 and ownLock set,
  // the lock level reported is 1.
  if (row.baseLockLevel > 0)
    info.Set(level, true, row.baseLockLevel, false, modified);
  else if (row.ownLock)
    info.Set(level, true, ownLevel, true, modified);
  else
    info.Set(level, false, 0, false, modified);
  return S_OK;
}

HRESULT VUNSettingRepository::Impl::Lock(int i, bool locked) {
  if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) return E_INVALIDARG;
  Row& row = rows[static_cast<std::size_t>(i)];
  // Unlocking is refused here too. WriteChanges skips shadowed rows, so a lock on one would never
  // reach the file.
  if (!adminSession || row.baseLockLevel > 0 || row.shadowed) return E_ACCESSDENIED;
  // In memory only: Rollback undoes it until Commit, and Save writes it.
  row.ownLock = locked;
  return S_OK;
}

HRESULT VUNSettingRepository::GetInfoAt(int index, VUNSettingInfo& info) const {
  return impl_->Info(index, info);
}
HRESULT VUNSettingRepository::SetLockAt(int index, bool locked) {
  return impl_->Lock(index, locked);
}
HRESULT VUNSettingRepository::GetInfo(const char* name, VUNSettingInfo& info) const {
  // An unknown name gives -1, which the range check in Info rejects.
  return name ? impl_->Info(impl_->Find(name), info) : E_INVALIDARG;
}
HRESULT VUNSettingRepository::SetLock(const char* name, bool locked) {
  return name ? impl_->Lock(impl_->Find(name), locked) : E_INVALIDARG;
}
