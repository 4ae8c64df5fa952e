// The creation functions of the module's commands, entered in the host's command dictionary
// under the commands' names (VUNCommandCreation.cpp) and exported. Each returns a new
// command that the caller owns; a command that did its work in its constructor has already
// asked for its delayed destruction.
#pragma once

#include "VUNModuleExport.h"

class VUNBaseUnknown;

extern "C" {
VUN_MODULE_EXPORT VUNBaseUnknown* fctCreateVUNCmdGauge();
VUN_MODULE_EXPORT VUNBaseUnknown* fctCreateVUNCmdScalePlane();
VUN_MODULE_EXPORT VUNBaseUnknown* fctCreateVUNMPCullingCmd();
VUN_MODULE_EXPORT VUNBaseUnknown* fctCreateVUNCmdShowVisuModeCustoPanel();
VUN_MODULE_EXPORT VUNBaseUnknown* fctCreateVUNCmdTrianglesCount();
VUN_MODULE_EXPORT VUNBaseUnknown* fctCreateVUNCmdDecodeAxisNamedViews();
}
