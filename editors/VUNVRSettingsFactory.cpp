#include "VUNVRSettingsFactory.h"

#include "VUNEditorFactoryHelpers.h"

// Builds no editor until VUNVRSettings exists; then its create function is &VUNNewEditor<VUNVRSettings>.
VUN_IMPLEMENT_EDITOR_FACTORY(VUNVRSettingsFactory, "VUNVRSettings", nullptr)
