// Core interface of the "VUNVisVrmlSettingCtrl" component: the VRML exchange settings.
// Generated from VUNVrmlAttributes.def: four operations per attribute in table order (six for the
// back-face culling integer).
#pragma once

#include "VUNBaseUnknown.h"
#include "VUNCoreSettingMacros.h"

extern const IID IID_VUNIVisVrmlSettingAtt;

// Slots of the attributes, in table order; they index the repository's schema.
enum VUNVrmlSlot : int {
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) VUNVrmlSlot_##Name,
#include "VUNVrmlAttributes.def"
  VUNVrmlSlotCount
};

class VUNIVisVrmlSettingAtt : public VUNBaseUnknown {
 public:
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) VUN_CORE_DECL_##Type(Name)
#include "VUNVrmlAttributes.def"
};
