// Core interface of the "VUNVisPMBAdhesionSettingCtrl" component: the PMB adhesion settings.
// Generated from VUNPMBAdhesionAttributes.def: four operations per attribute in table order (six for the
// back-face culling integer).
#pragma once

#include "VUNBaseUnknown.h"
#include "VUNCoreSettingMacros.h"

extern const IID IID_VUNIVisPMBAdhesionSettingAtt;

// Slots of the attributes, in table order; they index the repository's schema.
enum VUNPMBSlot : int {
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) VUNPMBSlot_##Name,
#include "VUNPMBAdhesionAttributes.def"
  VUNPMBSlotCount
};

class VUNIVisPMBAdhesionSettingAtt : public VUNBaseUnknown {
 public:
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) VUN_CORE_DECL_##Type(Name)
#include "VUNPMBAdhesionAttributes.def"
};
