/*
 * Pairs a creation function with a dictionary row for each command; the rows are static objects
 * built at module load from names and function addresses, so no command is constructed until its
 * function is called.
 */
#include "VUNCommandCreation.h"

#include "VUNCmdDecodeAxisNamedViews.h"
#include "VUNCmdGauge.h"
#include "VUNCmdScalePlane.h"
#include "VUNCmdShowVisuModeCustoPanel.h"
#include "VUNCmdTrianglesCount.h"
#include "VUNMPCullingCmd.h"
#include "VUNModuleRegistrations.h"

// VUN_COMMAND pastes fctCreate onto the class name, so renaming either alone breaks the build.
VUNBaseUnknown* fctCreateVUNCmdTrianglesCount() {
  return new VUNCmdTrianglesCount;
}

VUNBaseUnknown* fctCreateVUNCmdDecodeAxisNamedViews() {
  return new VUNCmdDecodeAxisNamedViews;
}

VUNBaseUnknown* fctCreateVUNCmdGauge() {
  return new VUNCmdGauge();
}

VUNBaseUnknown* fctCreateVUNCmdScalePlane() {
  // Unlike the gauge command, this one comes back idle and does nothing until Activate.
  return new VUNCmdScalePlane();
}

VUNBaseUnknown* fctCreateVUNMPCullingCmd() {
  return new VUNMPCullingCmd();
}

VUNBaseUnknown* fctCreateVUNCmdShowVisuModeCustoPanel() {
  return new VUNCmdShowVisuModeCustoPanel();
}

// The commands' rows in the host's command dictionary.
VUN_COMMAND(VUNCmdGauge)
VUN_COMMAND(VUNCmdScalePlane)
VUN_COMMAND(VUNMPCullingCmd)
VUN_COMMAND(VUNCmdShowVisuModeCustoPanel)
VUN_COMMAND(VUNCmdTrianglesCount)
VUN_COMMAND(VUNCmdDecodeAxisNamedViews)
