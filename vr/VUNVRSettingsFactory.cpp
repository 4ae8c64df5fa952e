#include "VUNVRSettingsFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNVRSettings.h"

VUN_IMPLEMENT_EDITOR_FACTORY(VUNVRSettingsFactory, "VUNVRSettings", &VUNNewEditor<VUNVRSettings>)
