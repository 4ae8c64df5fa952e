// Cost of opening the VRML tab as the options dialog does, against creating the same number of
// bare toolkit widgets in the same run (VUNTabOpenBench.h). Goal: per widget, the tab costs at
// most 3 times a bare widget.
#include "VUNTabOpenBench.h"

// The VRML editor factory's interface identifier is not exported by the plug-in; the host knows
// it by its published value.
static const IID kVrmlSettingsFactory = {
    0x702B2E2C, 0x290A, 0x11D5, {0xA3, 0xBC, 0x00, 0xD0, 0xB7, 0xAC, 0x63, 0xE4}};

// An exported entry point of the plug-in, named so that the linker keeps the plug-in (whose
// registrations fill the dictionaries at load) although nothing else of it is named here.
extern "C" VUNBaseUnknown* CreateTIEVUNIVrmlSettingsFactoryVUNVrmlSettingsFactory(VUNBaseUnknown*,
                                                                                  VUNBaseUnknown*);
VUNBaseUnknown* (*vunBenchPluginEntry)(VUNBaseUnknown*, VUNBaseUnknown*) =
    &CreateTIEVUNIVrmlSettingsFactoryVUNVrmlSettingsFactory;

VUN_TAB_OPEN_BENCHMARK(VRML, kVrmlSettingsFactory)
