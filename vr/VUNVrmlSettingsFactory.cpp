#include "VUNVrmlSettingsFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNVrmlSettings.h"

VUN_IMPLEMENT_EDITOR_FACTORY(VUNVrmlSettingsFactory, "VUNVrmlSettings", &VUNNewEditor<VUNVrmlSettings>)
