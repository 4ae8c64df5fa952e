/*
 * Resets named settings of one repository to their administrator values, and maps repositories to
 * the controller components that handle them. A reset first checks the names against the current
 * store, then goes through the repository's controller when the table has one that can be made,
 * else straight to the repository. The lookups share that table, so a row added there affects both
 * directions and the reset.
 */
#include "VUNSettingReset.h"

#include <string_view>

#include "VUNAutomation.h"
#include "VUNComponentModel.h"
#include "VUNRef.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"
#include "VUNSysSettingController.h"

namespace {
struct ControllerRow {
  const char* repository;
  const char* component;
};
constexpr ControllerRow kControllers[] = {
    {VUNRepVisualization, "VUNVizVisualizationSettingCtrl"},
    {VUNRepVrml, "VUNVisVrmlSettingCtrl"},
    {VUNRepPMBAdhesion, "VUNVisPMBAdhesionSettingCtrl"},
};
}  // namespace

const char* VUNSettingControllerOf(const char* repositoryName) {
  if (!repositoryName) return nullptr;
  for (const ControllerRow& row : kControllers)
    if (std::string_view(repositoryName) == row.repository) return row.component;
  return nullptr;
}

// Rows are tried in table order, so a name found in two repositories yields the earlier one.
// Passing false to Get keeps the search from creating a repository; an undefined one is skipped.
const char* VUNControllerRepositoryOf(const char* settingName) {
  if (!settingName) return nullptr;
  for (const ControllerRow& row : kControllers) {
    VUNSettingRepository* repository = VUNSettingStore::Current().Get(row.repository, false);
    if (repository && repository->IndexOf(settingName) >= 0) return row.repository;
  }
  return nullptr;
}

// All names are checked before the first is reset: with {"a", "b"} and "b" locked, `refused`
// becomes "b", the result is E_ACCESSDENIED and "a" keeps its value. `refused` is written only by
// these checks, not when the reset itself fails.
HRESULT VUNResetSettingsToAdminValues(const char* repositoryName, const std::vector<std::string>& names,
                                      std::string* refused) {
  VUNSettingRepository* repository =
      repositoryName ? VUNSettingStore::Current().Get(repositoryName, false) : nullptr;
  if (!repository) {
    if (refused) *refused = repositoryName ? repositoryName : "";
    return E_INVALIDARG;
  }
  for (const std::string& name : names) {
    VUNSettingInfo info;
    const HRESULT hr = repository->IndexOf(name.c_str()) < 0             ? E_INVALIDARG
                       : FAILED(repository->GetInfo(name.c_str(), info)) ? E_INVALIDARG
                       : info.IsLocked()                                 ? E_ACCESSDENIED
                                                                         : S_OK;
    if (FAILED(hr)) {
      if (refused) *refused = name;
      return hr;
    }
  }
  // Must come before the calls below, since ResetToAdminValues takes a count of 0 to mean every
  // setting.
  if (names.empty()) return S_OK;
  // A repository with a controller is reset by it, as a script's reset by name is.
  if (const char* component = VUNSettingControllerOf(repositoryName)) {
    VUNRef<VUNBaseUnknown> object;
    if (VUNInstantiateComponent(component, IID_VUNBaseUnknown, object.out()) != E_FAIL && object)
      if (auto* controller = dynamic_cast<VUNSysSettingController*>(object.get())) {
        SAFEARRAY list;
        for (const std::string& name : names) list.values.Append(VUNUnicodeString(name));
        return controller->ResetToAdminValuesByName(list);
      }
  }
  // Holds pointers into `names`, which must stay unchanged until the call returns.
  std::vector<const char*> list;
  for (const std::string& name : names) list.push_back(name.c_str());
  return repository->ResetToAdminValues(list.data(), static_cast<int>(list.size()));
}
