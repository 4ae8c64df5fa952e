// The visualization kernel's getters of stored settings: the value in force in the current
// store, the same one the controllers' Get returns. Colour getters fill three components.
#pragma once

#define VUN_KERNEL_GETTER_Bool(Getter) int Getter();
#define VUN_KERNEL_GETTER_Int(Getter) int Getter();
#define VUN_KERNEL_GETTER_Culling(Getter) int Getter();
#define VUN_KERNEL_GETTER_Real(Getter) float Getter();
#define VUN_KERNEL_GETTER_Color(Getter) \
  void Getter(unsigned int& red, unsigned int& green, unsigned int& blue);

#define VUN_ATTRIBUTE_NOGETTER(Name, Type, Default, Min, Max, Page)
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) VUN_KERNEL_GETTER_##Type(Getter)
#include "VUNVisualizationAttributes.def"
#define VUN_ATTRIBUTE_NOGETTER(Name, Type, Default, Min, Max, Page)
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) VUN_KERNEL_GETTER_##Type(Getter)
#include "VUNVrmlAttributes.def"

// Kernel values that belong to no controller.
int VUNGetSharpeSmoothEdgesRatio();
int VUNGetUndoMode();
void VUNSetUndoMode(int mode);

// Setters that the fly and walk page calls directly.
void VUNSetFlySpeed(int speed);
void VUNSetFlySpeedMode(int mode);
