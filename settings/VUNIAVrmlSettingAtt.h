// Automation interface of the "VUNVisVrmlSettingCtrl" component: scripts read, write,
// lock and inspect the VRML exchange settings through it. Generated from
// VUNVrmlAttributes.def: the ten inherited operations, then four operations per
// attribute in table order.
#pragma once

#include "VUNAutomationMacros.h"
#include "VUNModuleExport.h"

VUN_MODULE_EXPORT extern const IID IID_VUNIAVrmlSettingAtt;

class VUNIAVrmlSettingAtt : public VUNIDispatch {
 public:
  // Method numbers reported to the call hooks and used by dispatch.
  enum MethodNumber : int {
    kNoMethod,
#define VUN_ATTRIBUTE(Name, Type, ...) VUN_AUTO_NUMBERS(Name, Type)
#include "VUNVrmlAttributes.def"
    VUN_AUTO_NUMBERS_INHERITED
  };
  static constexpr int kAttributeOperations = kCommit - 1;
  static_assert(kAttributeOperations == 36, "the VRML interface has 36 attribute operations");

  // The interface's record (kind 8) with its dispatch table, in the interface dictionary.
  static VUNMetaClass* MetaObject();

  VUN_AUTO_DECLARE_INHERITED
#define VUN_ATTRIBUTE(Name, Type, ...) VUN_AUTO_SIGNATURES_##Type(Name, virtual, = 0)
#include "VUNVrmlAttributes.def"
};
