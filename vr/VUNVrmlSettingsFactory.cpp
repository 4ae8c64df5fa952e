#include "VUNVrmlSettingsFactory.h"

#include "VUNEditorFactoryHelpers.h"
#include "VUNIVrmlSettingsFactory.h"
#include "VUNModuleRegistrations.h"
#include "VUNVrmlSettings.h"

VUN_IMPLEMENT_EDITOR_FACTORY(VUNVrmlSettingsFactory, "VUNVrmlSettings", &VUNNewEditor<VUNVrmlSettings>)

// The factory interface, and the editor and its factory bound to their interfaces.
VUN_FACTORY_INTERFACE(VUNIVrmlSettingsFactory,
                      {0x702B2E2C, 0x290A, 0x11D5, {0xA3, 0xBC, 0x00, 0xD0, 0xB7, 0xAC, 0x63, 0xE4}})
VUN_EDITOR_FACTORY_BINDINGS(VUNVrmlSettings, VUNVrmlSettingsFactory, VUNIVrmlSettingsFactory)
