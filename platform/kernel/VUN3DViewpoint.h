// The main viewpoint of a 3D viewer: how the eye moves through the scene.
#pragma once

class VUN3DViewer;

class VUN3DViewpoint {
 public:
  explicit VUN3DViewpoint(VUN3DViewer& viewer) : viewer_(viewer) {}
  VUN3DViewpoint(const VUN3DViewpoint&) = delete;
  VUN3DViewpoint& operator=(const VUN3DViewpoint&) = delete;

  // Gravity operation: 0 off; other values keep the eye on the ground.
  void SetGravity(int gravity);
  int GetGravity() const { return gravity_; }

 private:
  VUN3DViewer& viewer_;
  int gravity_ = 0;
};
