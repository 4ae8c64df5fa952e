// Core interface of the "VUNVizVisualizationSettingCtrl" component: the visualization settings.
// Generated from VUNVisualizationAttributes.def: four operations per attribute in table order (six for the
// back-face culling integer).
#pragma once

#include "VUNBaseUnknown.h"
#include "VUNCoreSettingMacros.h"

extern const IID IID_VUNIVizVisualizationSettingAtt;

// Slots of the attributes, in table order; they index the repository's schema.
enum VUNVizSlot : int {
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) VUNVizSlot_##Name,
#include "VUNVisualizationAttributes.def"
  VUNVizSlotCount
};

class VUNIVizVisualizationSettingAtt : public VUNBaseUnknown {
 public:
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) VUN_CORE_DECL_##Type(Name)
#include "VUNVisualizationAttributes.def"
};
