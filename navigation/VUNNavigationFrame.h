// Setting frame of the Navigation page for how the viewpoint moves: gravity and the axis it
// acts along (Gravity, GravityAxis, one lock for both) and, with look level 2 or more, ground
// following at a height (FollowGroundMode, FollowGroundAltitude), animated viewpoint changes
// (ViewpointAnimationMode) and the rotation sphere (RotationSphereMode). The axis and ground
// following are live only while gravity is on; a typed height is stored as its absolute value.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgCheckButton;
class VUNDlgEditor;
class VUNDlgLock;
class VUNDlgRadioButton;
class VUNIAVisualizationSettingAtt;

class VUNNavigationFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNNavigationFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNNavigationFrame() override;
  const char* GetResourceFilename(int level) const override;

  // Silent. Checks the gravity box; the axis, ground-following and height widgets are live
  // only when `on` is non-zero and the gravity lock allows it.
  void SetGravity(int on);
  // Silent. 1 checks X, 2 Y, any other value Z.
  void SetGravityAxis(int axis);
  // Silent; only with look level 2 or more (below, the rows do not exist).
  void SetViewpointAnimationMode(int on);
  void SetRotationSphereMode(int on);
  // Silent; only with look level 2 or more. The box, and the height live only while gravity
  // and the box are on and the locks allow it.
  void SetFollowGroundMode(int on);
  void SetFollowGroundAltitude(float height);

 private:
  void OnChange(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  // The typed height: stored as its absolute value, only when it differs, and shown so.
  void OnHeight();
  // The gravity dependents follow `on` (and the gravity lock).
  void SetGravityDependents(bool on);

  VUNDlgCheckButton* gravity_ = nullptr;
  VUNDlgLock* gravityLock_ = nullptr;
  VUNDlgRadioButton* axisX_ = nullptr;
  VUNDlgRadioButton* axisY_ = nullptr;
  VUNDlgRadioButton* axisZ_ = nullptr;
  // The rows below are null with look level below 2.
  VUNDlgCheckButton* followGround_ = nullptr;
  VUNDlgEditor* height_ = nullptr;
  VUNDlgLock* followGroundLock_ = nullptr;
  VUNDlgCheckButton* animation_ = nullptr;
  VUNDlgLock* animationLock_ = nullptr;
  VUNDlgCheckButton* rotationSphere_ = nullptr;
  VUNDlgLock* rotationSphereLock_ = nullptr;
  int look_ = 0;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
