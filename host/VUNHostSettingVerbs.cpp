#include "VUNHostSettingVerbs.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "VUNCallHooks.h"
#include "VUNHostControllerSettingAccess.h"
#include "VUNHostRefusals.h"
#include "VUNHostSettingValue.h"
#include "VUNSession.h"

namespace {
// The result code as a detail of a message, " (E_INVALIDARG 0x80070057)", for those who
// trace the calls (--trace); the words before it say what happened.
std::string Detail(HRESULT hr) {
  return VUNCallJournal::Enabled() ? " (" + VUNHostResultDetail(hr) + ")" : "";
}

void Remember(std::vector<VUNHostSettingAccess*>& used, VUNHostSettingAccess* access) {
  if (std::find(used.begin(), used.end(), access) == used.end()) used.push_back(access);
}
}  // namespace

int VUNHostSettingVerbs::FindAll(std::vector<Setting>& settings) const {
  for (const std::string& name : run_.request.words) {
    std::optional<Setting> setting = scope_.Find(name);
    if (!setting) return run_.Fail(scope_.Unknown(name), 2);
    settings.push_back(std::move(*setting));
  }
  return 0;
}

bool VUNHostSettingVerbs::Print(const Setting& setting, HRESULT* failure) const {
  std::vector<double> values;
  const HRESULT hr = setting.access->Read(setting.description, values);
  if (failure) *failure = hr;
  if (FAILED(hr)) return false;
  std::printf("%s=%s\n", setting.description.name.c_str(),
              VUNHostSettingValue::Format(setting.description, values).c_str());
  return true;
}

int VUNHostSettingVerbs::SaveIfAsked(const std::vector<VUNHostSettingAccess*>& used) const {
  if (!run_.request.save) {
    std::printf("dry run: nothing was saved\n");
    return 0;
  }
  run_.session.Journal().Clear();
  for (VUNHostSettingAccess* access : used) {
    const HRESULT hr = access->Save();
    if (FAILED(hr))
      return run_.Fail("the " + access->Title() + " settings could not be saved" + Detail(hr), 1);
  }
  VUNPrintSessionChanges(run_.session);
  return 0;
}

int VUNHostSettingVerbs::List() {
  for (const auto& access : scope_.Accesses())
    for (const VUNSettingDescription& d : access->Settings()) {
      std::vector<double> values;
      const HRESULT hr = access->Read(d, values);
      std::string level = "?", lock = "?";
      access->LevelAndLock(d, level, lock);
      std::printf("%s %s %s \"%s\" \"%s\"\n", d.name.c_str(),
                  VUNHostSettingValue::TypeLabel(d, values).c_str(),
                  SUCCEEDED(hr) ? VUNHostSettingValue::Format(d, values).c_str()
                                : ("(cannot be read" + Detail(hr) + ")").c_str(),
                  level.c_str(), lock.c_str());
    }
  return 0;
}

int VUNHostSettingVerbs::Get() {
  std::vector<Setting> settings;
  if (const int status = FindAll(settings)) return status;
  int status = 0;
  for (const Setting& setting : settings) {
    HRESULT hr = S_OK;
    if (!Print(setting, &hr))
      status = run_.Fail(setting.description.name + ": cannot be read" + Detail(hr), 1);
  }
  return status;
}

int VUNHostSettingVerbs::Set() {
  struct Write {
    std::string name;
    VUNHostSettingAccess* access;
    std::optional<VUNSettingDescription> known;  // none for a new setting of an open repository
    VUNHostSettingValue value;
  };
  std::vector<Write> writes;
  for (const std::string& word : run_.request.words) {  // everything is checked before anything is written
    const size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0)
      return VUNHostUsageError("settings set", "expected NAME=VALUE, got " + word);
    const std::string name = word.substr(0, eq), text = word.substr(eq + 1);
    std::optional<Setting> setting = scope_.Find(name);
    VUNHostSettingAccess* access = setting ? setting->access : scope_.TakingNewName();
    if (!access) return run_.Fail(scope_.Unknown(name), 2);
    std::optional<VUNSettingDescription> known;
    if (setting) known = std::move(setting->description);
    std::string why;
    std::optional<VUNHostSettingValue> value =
        VUNHostSettingValue::Parse(known ? &*known : nullptr, text, why);
    if (!value)
      return run_.Fail(
          "bad value for " + name +
              (known ? std::string(" (") + VUNHostSettingValue::TypeName(known->type) + ")" : "") + ": " +
              why,
          2);
    writes.push_back({name, access, std::move(known), std::move(*value)});
  }
  std::vector<VUNHostSettingAccess*> used;
  for (const Write& w : writes) {
    const HRESULT hr = w.access->Write(w.name, w.value);
    if (FAILED(hr))
      return run_.Fail(VUNHostWriteRefusal(w.known ? &*w.known : nullptr, w.name, w.value.numbers,
                                           w.value.text, hr, w.access->Refuser()) +
                           Detail(hr),
                       1);
    Remember(used, w.access);
  }
  // A dry run shows the values as the routes took them (a real kept as its nearest float).
  if (!run_.request.save)
    for (const Write& w : writes) {
      std::optional<Setting> setting = scope_.Find(w.name);
      if (setting) Print(*setting);
    }
  return SaveIfAsked(used);
}

int VUNHostSettingVerbs::SetLocks(bool locked) {
  std::vector<Setting> settings;
  if (const int status = FindAll(settings)) return status;
  std::vector<VUNHostSettingAccess*> used;
  for (const Setting& setting : settings) {
    const HRESULT hr = setting.access->SetLock(setting.description, locked);
    if (FAILED(hr))
      return run_.Fail(
          VUNHostLockRefusal(run_.session, setting.description.name, hr, setting.access->Refuser()) +
              Detail(hr),
          1);
    Remember(used, setting.access);
  }
  if (!run_.request.save)
    for (const Setting& setting : settings)
      std::printf("%s: %s\n", setting.description.name.c_str(), locked ? "locked" : "unlocked");
  return SaveIfAsked(used);
}

int VUNHostSettingVerbs::Reset() {
  std::vector<Setting> settings;
  if (const int status = FindAll(settings)) return status;
  // All or nothing: a locked setting keeps every one of them from being reset.
  for (const Setting& setting : settings)
    if (setting.description.locked)
      return run_.Fail(setting.description.name + ": locked by the administrator; nothing is reset" +
                           Detail(E_ACCESSDENIED),
                       1);
  std::vector<VUNHostSettingAccess*> used;
  for (const Setting& setting : settings) Remember(used, setting.access);
  for (VUNHostSettingAccess* access : used) {
    std::vector<std::string> names;
    for (const Setting& setting : settings)
      if (setting.access == access) names.push_back(setting.description.name);
    std::string refused;
    const HRESULT hr = access->Reset(names, refused);
    if (hr == E_ACCESSDENIED && !refused.empty())
      return run_.Fail(refused + ": locked by the administrator; nothing is reset" + Detail(hr), 1);
    if (FAILED(hr))
      return run_.Fail((refused.empty() ? "the " + access->Title() + " settings could not be reset"
                                        : refused + ": could not be reset") +
                           Detail(hr),
                       1);
  }
  for (const Setting& setting : settings) Print(setting);
  return SaveIfAsked(used);
}

int VUNHostSettingVerbs::Repositories(const VUNHostSettingRun& run) {
  VUNSettingStore& store = run.session.Store();
  for (const std::string& name : store.RepositoryNames()) {
    VUNSettingRepository* repository = store.Get(name, false);
    if (!repository) continue;
    const auto* controller = VUNHostControllerSettingAccess::ByRepository(name);
    std::printf(
        "%s: %zu settings%s%s; file %s\n", name.c_str(), repository->Describe().size(),
        repository->Schema().open ? ", open (settings of any name)" : "",
        controller ? (std::string(", through the ") + controller->option + " controller").c_str() : "",
        repository->FilePath().empty() ? "(none)" : repository->FilePath().c_str());
  }
  return 0;
}
