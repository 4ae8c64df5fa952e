/*
 * Serves one repository's settings straight from the store. Names, types and values come from a
 * cached description, which is filled on first use and dropped by each call here that changes a
 * setting. Levels, locks and the changed state bypass that cache and are asked of the repository
 * each time.
 */
#include "VUNHostRepositorySettingAccess.h"

#include "VUNHostSettingValue.h"
#include "VUNSettingReset.h"
#include "VUNSysSettingController.h"

VUNHostRepositorySettingAccess::VUNHostRepositorySettingAccess(VUNSettingRepository& repository)
    : repository_(repository) {}

const char* VUNHostRepositorySettingAccess::Repository() const {
  return repository_.GetName();
}

std::string VUNHostRepositorySettingAccess::Title() const {
  return repository_.GetName();
}

bool VUNHostRepositorySettingAccess::TakesNewNames() const {
  return repository_.Schema().open;
}

// The reference holds only until the next Write, SetLock or Reset, which destroy the cached
// vector; Settings and Find hand out copies instead.
const std::vector<VUNSettingDescription>& VUNHostRepositorySettingAccess::Described() {
  if (!described_) described_ = repository_.Describe();
  return *described_;
}

std::vector<VUNSettingDescription> VUNHostRepositorySettingAccess::Settings() {
  return Described();
}

std::optional<VUNSettingDescription> VUNHostRepositorySettingAccess::Find(const std::string& name) {
  for (const VUNSettingDescription& d : Described())
    if (d.name == name) return d;
  return std::nullopt;
}

// Looks the setting up again by name because the caller's description may predate a write and
// carry an old value.
HRESULT VUNHostRepositorySettingAccess::Read(const VUNSettingDescription& setting,
                                             std::vector<double>& values) {
  const std::optional<VUNSettingDescription> now = Find(setting.name);
  if (!now) return E_INVALIDARG;
  values = now->value;
  return S_OK;
}

// The cache goes before the write and whatever its result, so a later Read cannot return the
// former value. A text travels as a list of one, since its `numbers` are empty; other types travel
// as doubles along with their type.
HRESULT VUNHostRepositorySettingAccess::Write(const std::string& name, const VUNHostSettingValue& value) {
  described_.reset();
  if (value.type == VUNSettingType::Text) return repository_.WriteTexts(name.c_str(), {value.text});
  return repository_.WriteTypedSetting(name.c_str(), value.type, value.numbers.data(),
                                       static_cast<int>(value.numbers.size()));
}

// On failure `level` and `lock` keep what the caller had in them.
HRESULT VUNHostRepositorySettingAccess::LevelAndLock(const VUNSettingDescription& setting, std::string& level,
                                                     std::string& lock) {
  VUNSettingInfo info;
  const HRESULT hr = repository_.GetInfo(setting.name.c_str(), info);
  if (FAILED(hr)) return hr;
  VUNUnicodeString levelText, lockText;
  VUNSysSettingController::MapLevel(info, levelText);
  VUNSysSettingController::MapLock(info, lockText);
  level = levelText.ConvertToChar();
  lock = lockText.ConvertToChar();
  return S_OK;
}

// `changed` is false on failure as well, so the result code must be checked to tell "unchanged"
// from "unknown".
HRESULT VUNHostRepositorySettingAccess::IsChanged(const VUNSettingDescription& setting, bool& changed) {
  VUNSettingInfo info;
  const HRESULT hr = repository_.GetInfo(setting.name.c_str(), info);
  changed = SUCCEEDED(hr) && info.IsModified();
  return hr;
}

HRESULT VUNHostRepositorySettingAccess::SetLock(const VUNSettingDescription& setting, bool locked) {
  described_.reset();
  return repository_.SetLock(setting.name.c_str(), locked);
}

// Dropping the cache first also covers a reset that fails after changing some of the names.
HRESULT VUNHostRepositorySettingAccess::Reset(const std::vector<std::string>& names, std::string& refused) {
  described_.reset();
  return VUNResetSettingsToAdminValues(repository_.GetName(), names, &refused);
}

HRESULT VUNHostRepositorySettingAccess::Save() {
  return repository_.SaveRepository();
}
