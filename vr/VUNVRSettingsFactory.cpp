#include "VUNVRSettingsFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNIVRSettingsFactory.h"
#include "VUNModuleRegistrations.h"
#include "VUNVRSettings.h"

VUN_IMPLEMENT_EDITOR_FACTORY(VUNVRSettingsFactory, "VUNVRSettings", &VUNNewEditor<VUNVRSettings>)

// The factory interface, and the editor and its factory bound to their interfaces.
VUN_FACTORY_INTERFACE(VUNIVRSettingsFactory,
                      {0x8CAFEA42, 0x522E, 0x0000, {0x02, 0x80, 0x03, 0x0A, 0xE4, 0x00, 0x00, 0x00}})
VUN_EDITOR_FACTORY_BINDINGS(VUNVRSettings, VUNVRSettingsFactory, VUNIVRSettingsFactory)
