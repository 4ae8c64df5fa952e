// Cost of opening the VR tab as the options dialog does, against creating the same number of
// bare toolkit widgets in the same run (VUNTabOpenBench.h). Goal: per widget, the tab costs at
// most 3 times a bare widget.
#include "VUNTabOpenBench.h"

// The VR editor factory's interface identifier is not exported by the plug-in; the host knows
// it by its published value.
static const IID kVRSettingsFactory = {
    0x8CAFEA42, 0x522E, 0x0000, {0x02, 0x80, 0x03, 0x0A, 0xE4, 0x00, 0x00, 0x00}};

// An exported entry point of the plug-in, named so that the linker keeps the plug-in (whose
// registrations fill the dictionaries at load) although nothing else of it is named here.
extern "C" VUNBaseUnknown* CreateTIEVUNIVRSettingsFactoryVUNVRSettingsFactory(VUNBaseUnknown*,
                                                                              VUNBaseUnknown*);
VUNBaseUnknown* (*vunBenchPluginEntry)(VUNBaseUnknown*,
                                       VUNBaseUnknown*) = &CreateTIEVUNIVRSettingsFactoryVUNVRSettingsFactory;

VUN_TAB_OPEN_BENCHMARK(VR, kVRSettingsFactory)
