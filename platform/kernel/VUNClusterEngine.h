// The engine that renders a scene over a cluster of display nodes. A session has one only
// when it is configured with one (VUNSessionOptions::clusterEngine, vunhost's --cluster);
// otherwise GetClusterEngine gives null. The queries take a node number (0 the master) and
// answer with the state the cluster runs with now, which the VR page shows beside the
// overrides the user may store.
#pragma once

#include <string>
#include <string_view>

// What the cluster currently runs with.
struct VUNClusterEngineState {
  bool frustumCulling = true;
  int pixelCullingMode = 1;  // 1 flat, 2 not active, 3 spherical
  int lodMode = 1;           // 1 flat, 2 fixed minimum, 3 fixed middle, 4 fixed maximum, 5 spherical
  bool masterRendering = true;
  bool startupMouseMode = false;
  bool startupOverlayMode = false;

  // "frustum=on,pixel=3,lod=5,master=off,mouse=on,overlay=off": any of the six, in any order,
  // over the defaults above. False with the reason for a name or value it does not know.
  static bool Parse(std::string_view text, VUNClusterEngineState& state, std::string& problem);
};

class VUNClusterEngine {
 public:
  explicit VUNClusterEngine(const VUNClusterEngineState& state = {}) : state_(state) {}
  VUNClusterEngine(const VUNClusterEngine&) = delete;
  VUNClusterEngine& operator=(const VUNClusterEngine&) = delete;

  // The session's cluster engine, or null when the session runs on one display.
  static VUNClusterEngine* GetClusterEngine();
  // Makes `engine` the session's (null for none); returns the previous one.
  static VUNClusterEngine* SetClusterEngine(VUNClusterEngine* engine);

  int DoFrustumCulling(int node) const;
  int GetPixelCullingMode(int node) const;
  int GetLODMode(int node) const;
  int DoMasterRendering(int node) const;
  int GetStartupMouseMode(int node) const;
  int GetStartupOverlayMode(int node) const;

  VUNClusterEngineState& State() { return state_; }

 private:
  VUNClusterEngineState state_;
};
