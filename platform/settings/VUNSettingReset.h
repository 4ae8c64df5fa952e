// Per-setting reset: named settings get their administrator values. The one path of the
// shell's `settings reset` for repositories without an automation controller and of the
// options window's "Reset to default".
#pragma once

#include <string>
#include <vector>

#include "VUNTypes.h"

// The settings controller component serving a repository ("VUNVizVisualizationSettingCtrl"
// for "Visualization"), or null when the repository has none.
const char* VUNSettingControllerOf(const char* repositoryName);

// The repository of the settings controllers that has a setting of this name, or null.
const char* VUNControllerRepositoryOf(const char* settingName);

// Resets the named settings of the current store's repository to their administrator values,
// through the repository's settings controller (its ResetToAdminValuesByName) when it has
// one, else through the repository. All or nothing: E_INVALIDARG for an unknown repository
// or setting, E_ACCESSDENIED when one is locked; `refused` then names it and nothing is reset.
HRESULT VUNResetSettingsToAdminValues(const char* repositoryName, const std::vector<std::string>& names,
                                      std::string* refused = nullptr);
