// The host's "VUNVisVrmlSettingCtrl" component: the VRML exchange settings, kept in the "VUNRepVrml"
// repository. It offers VUNIVisVrmlSettingAtt through a tie; scripts reach it through the automation
// extension that a plug-in adds.
#pragma once

#include "VUNSysSettingController.h"

class VUNVisVrmlSettingCtrl : public VUNSysSettingController {
  VUN_DECLARE_CLASS
 public:
  VUNVisVrmlSettingCtrl();
  ~VUNVisVrmlSettingCtrl() override;
  static VUNBaseUnknown* CreateItself();
};
