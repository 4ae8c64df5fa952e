// Automation extension of the host's "VUNVizVisualizationSettingCtrl" component: scripts read
// and write the visualization settings through VUNIAVisualizationSettingAtt. Every put records
// the attribute's name; SaveRepository hands the recorded names to the viewers' propagation.
#pragma once

#include "VUNAutomationMacros.h"
#include "VUNList.h"
#include "VUNModuleExport.h"
#include "VUNSysAutoSettingController.h"

class VUNIVizVisualizationSettingAtt;

class VUNVizVisualizationAutoSettingCtrl : public VUNSysAutoSettingController {
  VUN_DECLARE_CLASS
 public:
  VUNVizVisualizationAutoSettingCtrl();
  ~VUNVizVisualizationAutoSettingCtrl() override;
  // Made by the component model, one per component object, with an empty name list.
  static VUNBaseUnknown* CreateItself();

  // Saves the repository, then propagates the recorded names and forgets them. A failed save
  // propagates nothing and keeps the names for the next one.
  HRESULT SaveRepository() override;

#define VUN_ATTRIBUTE(Name, Type, ...) VUN_AUTO_SIGNATURES_##Type(Name, , )
#include "VUNVisualizationAttributes.def"

  // The names written since the last successful save, in the order of the writes,
  // duplicates included.
  VUNListValVUNUnicodeString ModifiedNames() const {
    VUNListValVUNUnicodeString names;
    names.Reserve(modified_.Size());
    for (int slot : modified_) names.Append(kAttributeNames[slot]);
    return names;
  }

 private:
  static constexpr const char* kAttributeNames[] = {
#define VUN_ATTRIBUTE(Name, ...) #Name,
#include "VUNVisualizationAttributes.def"
  };

  // The name list, with room for a script's writes.
  VUNListOfInt* Recording();

  VUNAutomationCore::CoreLink<VUNIVizVisualizationSettingAtt> core_;
  // Puts record the slot they wrote (VUNVizSlot); the names are made only when they are
  // handed on, so that a put allocates nothing once the room is made.
  VUNListOfInt modified_;
  bool reserved_ = false;
};

extern "C" VUN_MODULE_EXPORT VUNBaseUnknown*
CreateTIEVUNIAVisualizationSettingAttVUNVizVisualizationAutoSettingCtrl(VUNBaseUnknown* object,
                                                                        VUNBaseUnknown* implementation);
