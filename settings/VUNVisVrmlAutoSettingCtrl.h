// Automation extension of the host's "VUNVisVrmlSettingCtrl" component: scripts read and write
// the VRML exchange settings through VUNIAVrmlSettingAtt. It records no names; saving through
// it changes no viewer.
#pragma once

#include "VUNAutomationMacros.h"
#include "VUNModuleExport.h"
#include "VUNSysAutoSettingController.h"

class VUNIVisVrmlSettingAtt;

class VUNVisVrmlAutoSettingCtrl : public VUNSysAutoSettingController {
  VUN_DECLARE_CLASS
 public:
  VUNVisVrmlAutoSettingCtrl();
  ~VUNVisVrmlAutoSettingCtrl() override;
  // Made by the component model, one per component object.
  static VUNBaseUnknown* CreateItself();

#define VUN_ATTRIBUTE(Name, Type, ...) VUN_AUTO_SIGNATURES_##Type(Name, , )
#include "VUNVrmlAttributes.def"

 private:
  VUNAutomationCore::CoreLink<VUNIVisVrmlSettingAtt> core_;
};

extern "C" VUN_MODULE_EXPORT VUNBaseUnknown* CreateTIEVUNIAVrmlSettingAttVUNVisVrmlAutoSettingCtrl(
    VUNBaseUnknown* object, VUNBaseUnknown* implementation);
