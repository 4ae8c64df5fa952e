// Automation extension of the host's "VUNVisPMBAdhesionSettingCtrl" component: scripts read and
// write the PMB adhesion settings through VUNIAPMBAdhesionSettingAtt. It records no names;
// saving through it changes no viewer.
#pragma once

#include "VUNAutomationMacros.h"
#include "VUNModuleExport.h"
#include "VUNSysAutoSettingController.h"

class VUNIVisPMBAdhesionSettingAtt;

class VUNVisPMBAdhesionAutoSettingCtrl : public VUNSysAutoSettingController {
  VUN_DECLARE_CLASS
 public:
  VUNVisPMBAdhesionAutoSettingCtrl();
  ~VUNVisPMBAdhesionAutoSettingCtrl() override;
  // Made by the component model, one per component object.
  static VUNBaseUnknown* CreateItself();

#define VUN_ATTRIBUTE(Name, Type, ...) VUN_AUTO_SIGNATURES_##Type(Name, , )
#include "VUNPMBAdhesionAttributes.def"

 private:
  VUNAutomationCore::CoreLink<VUNIVisPMBAdhesionSettingAtt> core_;
};

extern "C" VUN_MODULE_EXPORT VUNBaseUnknown*
CreateTIEVUNIAPMBAdhesionSettingAttVUNVisPMBAdhesionAutoSettingCtrl(VUNBaseUnknown* object,
                                                                    VUNBaseUnknown* implementation);
