// The glider agent of a 3D viewer: it moves the compass with the viewpoint while a VR device
// drives the navigation. The VR page asks it to reset the compass when the compass starts or
// stops following the VR devices.
#pragma once

class VUNViewer;

class VUNGliderAgent {
 public:
  explicit VUNGliderAgent(const VUNViewer* viewer) : viewer_(viewer) {}
  VUNGliderAgent(const VUNGliderAgent&) = delete;
  VUNGliderAgent& operator=(const VUNGliderAgent&) = delete;

  // Puts the agent's compass back at its resting place; nothing for a null agent.
  static void ResetCompass(VUNGliderAgent* agent);
  // How often the compass was reset.
  int GetCompassResetCount() const { return resets_; }

 private:
  const VUNViewer* viewer_;
  int resets_ = 0;
};
