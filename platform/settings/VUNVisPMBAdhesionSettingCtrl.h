// The host's "VUNVisPMBAdhesionSettingCtrl" component: the PMB adhesion settings, kept in the
// "VUNRepPMBAdhesion" repository. It offers VUNIVisPMBAdhesionSettingAtt through a tie; scripts reach it
// through the automation extension that a plug-in adds.
#pragma once

#include "VUNSysSettingController.h"

class VUNVisPMBAdhesionSettingCtrl : public VUNSysSettingController {
  VUN_DECLARE_CLASS
 public:
  VUNVisPMBAdhesionSettingCtrl();
  ~VUNVisPMBAdhesionSettingCtrl() override;
  static VUNBaseUnknown* CreateItself();
};
