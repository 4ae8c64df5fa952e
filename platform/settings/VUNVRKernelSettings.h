// The kernel's getters and setters of the virtual-reality settings (repository
// "VirtualReality") and of the cluster rendering overrides (repository
// "VisualizationCluster"). A setter writes at once, uncommitted, like any repository write;
// it returns the write's result (E_ACCESSDENIED for a locked setting, E_INVALIDARG for a
// value the repository cannot hold), and a refused write leaves the stored value as it was.
//
// The configuration paths are text settings (VUNSettingType::Text): "ActiveVRConfig" one
// text, "VRConfigs" one text per configuration.
#pragma once

#include "VUNList.h"
#include "VUNSettingRepository.h"
#include "VUNTypes.h"
#include "VUNUnicodeString.h"

// Setting names of "VirtualReality". A daemon's automatic start is the setting named after
// the daemon.
inline constexpr const char* VUNVRSettingActiveConfig = "ActiveVRConfig";
inline constexpr const char* VUNVRSettingConfigs = "VRConfigs";
inline constexpr const char* VUNVRSettingMaxFrequency = "MaxFrequency";
inline constexpr const char* VUNVRSettingCompass = "CompassWithVR";
inline constexpr const char* VUNVRSettingCursorLook = "VRCursorLook";

// The active VR configuration, a path; empty for none.
HRESULT VUNGetActiveVRConfig(VUNUnicodeString& name);
HRESULT VUNSetActiveVRConfig(const VUNUnicodeString& name);
// The configurations the user keeps, in order.
HRESULT VUNGetVRConfigs(VUNListValVUNUnicodeString& configs);
HRESULT VUNSetVRConfigs(const VUNListValVUNUnicodeString& configs);

// 1 when the named daemon starts with the application, 0 otherwise (also for a daemon never
// set).
int VUNGetAutoDaemon(const char* name);
HRESULT VUNSetAutoDaemon(const char* name, int automatic);

// Hertz; 0 for no limit.
int VUNGetMaxFrequency();
HRESULT VUNSetMaxFrequency(int frequency);
int VUNGetMoveCompassWithVR();
HRESULT VUNSetMoveCompassWithVR(int on);
int VUNGetVRCursorLook();
HRESULT VUNSetVRCursorLook(int on);

// Cluster overrides: 0 leaves the option to the cluster; other values override it (the VR
// page's combo lines). Stored values the page does not know are kept as they are.
int VUNGetClusterFrustumCulling();
HRESULT VUNSetClusterFrustumCulling(int value);
int VUNGetClusterPixelCulling();
HRESULT VUNSetClusterPixelCulling(int value);
int VUNGetClusterLODMode();
HRESULT VUNSetClusterLODMode(int value);
int VUNGetClusterMasterRendering();
HRESULT VUNSetClusterMasterRendering(int value);
int VUNGetClusterStartupMouseMode();
HRESULT VUNSetClusterStartupMouseMode(int value);
int VUNGetClusterStartupOverlayMode();
HRESULT VUNSetClusterStartupOverlayMode(int value);
