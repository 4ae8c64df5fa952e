// Options editors as the options dialog gets them: from the factory the user-settings manager
// finds for the editor's name, as VUNIUserSettings.
#pragma once

#include "VUNBaseUnknown.h"
#include "VUNIGenericFactory.h"
#include "VUNIUserSettings.h"
#include "VUNRef.h"
#include "VUNUserSettingsManager.h"

// A new editor `name` ("VUNPerfoToolsEditor"...), null when the plug-in offers none.
inline VUNRef<VUNIUserSettings> VUNNewOptionsEditor(const char* name) {
  auto factory = VUNRef<VUNIGenericFactory>::Adopt(VUNUserSettingsManager::FindFactory(name));
  if (!factory) return {};
  auto created = VUNRef<VUNBaseUnknown>::Adopt(factory->Create("VUNIUserSettings"));
  VUNRef<VUNIUserSettings> settings;
  if (created) created->QueryInterface(IID_VUNIUserSettings, settings.out());
  return settings;
}
