// The host's "VUNVizVisualizationSettingCtrl" component: the visualization settings, kept in the
// "VUNRepVisualization" repository. It offers VUNIVizVisualizationSettingAtt through a tie; scripts reach it
// through the automation extension that a plug-in adds.
#pragma once

#include "VUNSysSettingController.h"

class VUNVizVisualizationSettingCtrl : public VUNSysSettingController {
  VUN_DECLARE_CLASS
 public:
  VUNVizVisualizationSettingCtrl();
  ~VUNVizVisualizationSettingCtrl() override;
  static VUNBaseUnknown* CreateItself();
};
