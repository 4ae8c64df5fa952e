// Cost of opening the VR tab as the options dialog does, against creating the same number of
// bare toolkit widgets in the same run (VUNTabOpenBench.h). Goal: per widget, the tab costs at
// most 3 times a bare widget.
#include "VUNIVRSettingsFactory.h"
#include "VUNTabOpenBench.h"

VUN_TAB_OPEN_BENCHMARK(VR, IID_VUNIVRSettingsFactory)
