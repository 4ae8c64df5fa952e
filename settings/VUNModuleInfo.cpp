#include "VUNModuleExport.h"

// The host checks this entry point after loading the plug-in.
extern "C" VUN_MODULE_EXPORT const char* VUNModuleName() {
  return "VUNVisualizationOptions";
}
