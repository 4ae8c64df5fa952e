// The repositories every session has, with their schemas, and the kernel's short names for
// them ("Visualization" for the visualization kernel's repository, and so on).
#pragma once

class VUNSettingStore;

// Called by every new store.
void VUNDefineStandardRepositories(VUNSettingStore& store);

inline constexpr const char* VUNRepVisualization = "Visualization";
inline constexpr const char* VUNRepVrml = "VrmlFormat";
inline constexpr const char* VUNRepPMBAdhesion = "PMBAdhesion";
inline constexpr const char* VUNRepLinetype = "Linetype";
inline constexpr const char* VUNRepThickness = "Thickness";
inline constexpr const char* VUNRepVirtual = "VirtualReality";
inline constexpr const char* VUNRepCluster = "VisualizationCluster";
inline constexpr const char* VUNRepVRCommands = "VRCommands";
inline constexpr const char* VUNRepFrameGeneral = "FrameGeneral";
inline constexpr const char* VUNRepNamedViews = "NamedViews";

// The kernel's thickness table in the "Thickness" repository: "Pixel" (55 ints, 1 to 16) and
// "MM" (55 floats, 0 to 999.99), thickness k at position k - 1. "Pixel" carries the table's lock.
inline constexpr int VUNThicknessCount = 55;
inline constexpr const char* VUNThicknessPixelSetting = "Pixel";
inline constexpr const char* VUNThicknessMMSetting = "MM";
inline constexpr int VUNThicknessMinPixels = 1;
inline constexpr int VUNThicknessMaxPixels = 16;
inline constexpr double VUNThicknessMinMM = 0;
inline constexpr double VUNThicknessMaxMM = 999.99;
