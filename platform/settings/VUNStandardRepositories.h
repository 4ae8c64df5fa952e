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
