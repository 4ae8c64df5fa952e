/*
 * Gives typed access by slot to one settings repository. The constructor looks the repository up
 * and the object keeps that pointer for life, so methods that need it report E_FAIL when it is
 * null. Typed writes widen their values to double and hand them to WriteAt, whose result goes back
 * to the caller.
 */
#include "VUNSysSettingController.h"

#include <string>
#include <vector>

VUN_IMPLEMENT_CLASS(VUNSysSettingController, VUNKindImplementation, VUNBaseUnknown, "VUNNull")

VUNSysSettingController::VUNSysSettingController(const char* repositoryName)
    : repository_(VUNSettingRepository::GetRepository(repositoryName, 0, 1, nullptr)) {}

VUNSysSettingController::~VUNSysSettingController() = default;

HRESULT VUNSysSettingController::Commit() {
  return repository_ ? repository_->Commit(0) : E_FAIL;
}
HRESULT VUNSysSettingController::Rollback() {
  return repository_ ? repository_->Rollback() : E_FAIL;
}
HRESULT VUNSysSettingController::ResetToAdminValues() {
  return repository_ ? repository_->ResetToAdminValues(nullptr, 0) : E_FAIL;
}

HRESULT VUNSysSettingController::ResetToAdminValuesByName(const SAFEARRAY& names) {
  if (!repository_) return E_FAIL;
  // An empty list has to stop here: a null pointer with count 0 is how ResetToAdminValues asks for
  // a reset of the whole repository.
  if (names.values.Size() == 0) return S_OK;
  std::vector<const char*> list;
  list.reserve(static_cast<size_t>(names.values.Size()));
  for (const VUNUnicodeString& name : names.values) {
    // One unknown name refuses the whole list before anything is reset, since the reset runs only
    // after the loop.
    if (repository_->IndexOf(name.ConvertToChar()) < 0) return E_INVALIDARG;
    list.push_back(name.ConvertToChar());
  }
  return repository_->ResetToAdminValues(list.data(), static_cast<int>(list.size()));
}

HRESULT VUNSysSettingController::SaveRepository() {
  return repository_ ? repository_->SaveRepository() : E_FAIL;
}

HRESULT VUNSysSettingController::WriteBool(int slot, unsigned char value) {
  const double v = value != 0 ? 1 : 0;
  return repository_ ? repository_->WriteAt(slot, &v, 1) : E_FAIL;
}

HRESULT VUNSysSettingController::WriteInt(int slot, int value) {
  const double v = value;
  return repository_ ? repository_->WriteAt(slot, &v, 1) : E_FAIL;
}

HRESULT VUNSysSettingController::WriteReal(int slot, float value) {
  const double v = value;
  return repository_ ? repository_->WriteAt(slot, &v, 1) : E_FAIL;
}

HRESULT VUNSysSettingController::WriteColor(int slot, unsigned int red, unsigned int green,
                                            unsigned int blue) {
  // The channels are unsigned, so a negative argument arrives as a huge number and is refused here
  // too.
  if (red > 255 || green > 255 || blue > 255) return E_INVALIDARG;
  const double v[3] = {double(red), double(green), double(blue)};
  return repository_ ? repository_->WriteAt(slot, v, 3) : E_FAIL;
}

HRESULT VUNSysSettingController::ReadCullingBool(int slot, unsigned char& value) const {
  int stored = 0;
  HRESULT hr = ReadInt(slot, stored);
  if (FAILED(hr)) return hr;
  // A stored 2 gives 1 and a stored 3 gives 0. A number outside 0 to 3 matches neither line and
  // leaves value as the caller set it.
  if (stored == 1 || stored == 2) value = 1;
  if (stored == 0 || stored == 3) value = 0;
  return hr;
}

HRESULT VUNSysSettingController::WriteCullingBool(int slot, unsigned char value) {
  int stored = 0;
  const bool on = value == 1;
  if (FAILED(ReadInt(slot, stored))) return WriteInt(slot, 0);
  // The stored value picks the pair to stay in: writing 1 turns a stored 3 into 2, and a stored 0
  // into 1.
  if (stored == 0 || stored == 1) return WriteInt(slot, on ? 1 : 0);
  if (stored == 2 || stored == 3) return WriteInt(slot, on ? 2 : 3);
  // Any other stored value is written back unchanged, so the caller still gets the repository's
  // answer to a write, such as a refusal for a lock.
  return WriteInt(slot, stored);
}

HRESULT VUNSysSettingController::InfoAt(int slot, VUNSettingInfo& info) const {
  return repository_ ? repository_->GetInfoAt(slot, info) : E_FAIL;
}

HRESULT VUNSysSettingController::LockAt(int slot, unsigned char locked) {
  return repository_ ? repository_->SetLockAt(slot, locked != 0) : E_FAIL;
}

HRESULT VUNSysSettingController::MapLevel(const VUNSettingInfo& info, VUNUnicodeString& text) {
  const int level = info.GetLevel();
  if (level == VUNSettingLevelDefault)
    text = "Default value";
  else if (level == VUNSettingLevelUser)
    text = "Set by the user";
  else
    text = "Set at administration level " + std::to_string(level);
  return S_OK;
}

HRESULT VUNSysSettingController::MapLock(const VUNSettingInfo& info, VUNUnicodeString& text) {
  // The level is put in the text only for a locked setting: a lock at level 2 gives "Locked at
  // administration level 2".
  if (!info.IsLocked())
    text = "Unlocked";
  else
    text = "Locked at administration level " + std::to_string(info.GetLockLevel());
  return S_OK;
}
