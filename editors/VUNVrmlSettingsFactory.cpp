#include "VUNVrmlSettingsFactory.h"

#include "VUNEditorFactoryHelpers.h"

// Builds no editor until VUNVrmlSettings exists; then its create function is &VUNNewEditor<VUNVrmlSettings>.
VUN_IMPLEMENT_EDITOR_FACTORY(VUNVrmlSettingsFactory, "VUNVrmlSettings", nullptr)
