// Pushes the current visualization settings into every open viewer and window. Each
// function takes the names of the attributes that changed; the dispatcher sorts them into
// groups and runs each group's function once.
#pragma once

#include "VUNList.h"
#include "VUNModuleExport.h"
#include "VUNTypes.h"

VUN_MODULE_EXPORT HRESULT VUNUpdateVisuFromSettings(VUNListValVUNUnicodeString& names);
VUN_MODULE_EXPORT HRESULT VUNUpdateVisualizationFromSettings(VUNListValVUNUnicodeString& names);
VUN_MODULE_EXPORT HRESULT VUNUpdatePerformanceFromSettings(VUNListValVUNUnicodeString& names);
VUN_MODULE_EXPORT HRESULT VUNUpdateNavigationFromSettings(VUNListValVUNUnicodeString& names);
VUN_MODULE_EXPORT HRESULT VUNUpdateColorsFromSettings(VUNListValVUNUnicodeString& names);
VUN_MODULE_EXPORT HRESULT VUNUpdateAccuracyFromSettings(VUNListValVUNUnicodeString& names);
