#include "VUNCommandCreation.h"

#include "VUNCmdGauge.h"
#include "VUNCmdScalePlane.h"
#include "VUNCmdShowVisuModeCustoPanel.h"
#include "VUNMPCullingCmd.h"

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
