// The user-settings manager component "VUNUserSettingsManager": the options dialog reaches
// the editor factories through it, each factory being a code extension of it.
#pragma once

#include "VUNImplementationAdapter.h"

class VUNIGenericFactory;

class VUNUserSettingsManager : public VUNImplementationAdapter {
  VUN_DECLARE_CLASS
 public:
  VUNUserSettingsManager();
  ~VUNUserSettingsManager() override;
  static VUNBaseUnknown* CreateItself();

  // The first factory extending this component, in registration order, whose Support
  // accepts `editorName`; referenced (the caller releases it), or null when none does.
  static VUNIGenericFactory* FindFactory(const char* editorName);
};
