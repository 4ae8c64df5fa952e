// The creation functions of the module's commands, entered in the host's command dictionary
// under the commands' names. Each builds a new command; the command ends itself (delayed
// destruction) when its work is done.
#pragma once

#include "VUNModuleExport.h"

class VUNBaseUnknown;

extern "C" {
VUN_MODULE_EXPORT VUNBaseUnknown* fctCreateVUNCmdTrianglesCount();
VUN_MODULE_EXPORT VUNBaseUnknown* fctCreateVUNCmdDecodeAxisNamedViews();
}
