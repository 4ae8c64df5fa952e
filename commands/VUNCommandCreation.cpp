/*
 * Wraps one new expression per function and returns the result as a VUNBaseUnknown, so a command
 * that works in its constructor, such as VUNCmdTrianglesCount, has already run when the pointer
 * comes back.
 */
#include "VUNCommandCreation.h"

#include "VUNCmdDecodeAxisNamedViews.h"
#include "VUNCmdGauge.h"
#include "VUNCmdScalePlane.h"
#include "VUNCmdShowVisuModeCustoPanel.h"
#include "VUNCmdTrianglesCount.h"
#include "VUNMPCullingCmd.h"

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
  return new VUNCmdScalePlane();
}

VUNBaseUnknown* fctCreateVUNMPCullingCmd() {
  return new VUNMPCullingCmd();
}

VUNBaseUnknown* fctCreateVUNCmdShowVisuModeCustoPanel() {
  return new VUNCmdShowVisuModeCustoPanel();
}
