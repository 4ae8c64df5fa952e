// Setting frame of the Navigation page for the fly and walk modes: collision detection as a
// point or a sphere of a given radius (FlyCollisionMode, FlyCollisionType,
// FlyCollisionSphereRadius, one lock for the three), the fly sensitivity (FlySensitivity, 1 to
// 255) and the flying speed, automatic or custom (FlySpeedMode, FlySpeed). Choosing the speed
// mode also switches the availability of the host's "MoreSpeed" and "LessSpeed" commands, and
// the speed setters push their value into the kernel as well.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgCheckButton;
class VUNDlgEditor;
class VUNDlgLock;
class VUNDlgRadioButton;
class VUNDlgSlider;
class VUNIAVisualizationSettingAtt;

class VUNFlyAndWalkFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  static constexpr int kMinimumSensitivity = 1;
  static constexpr int kMaximumSensitivity = 255;
  // The custom-speed slider's range, which is the store's: a stored 0 is shown as it is.
  static constexpr int kMinimumSpeed = 0;
  static constexpr int kMaximumSpeed = 1000;

  VUNFlyAndWalkFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNFlyAndWalkFrame() override;
  const char* GetResourceFilename(int level) const override;

  // Silent. Checks the collision box; the collision type and radius widgets follow it.
  void SetFlyCollisionMode(int on);
  // Silent. 1 checks the sphere, any other value the point; the radius follows it.
  void SetFlyCollisionType(int type);
  // Silent: the radius as stored.
  void SetFlyCollisionSphereRadius(float radius);
  // Silent; clamped to 1..255.
  void SetFlySensitivity(int sensitivity);
  // Silent on the slider, clamped to 0..1000, and pushed into the kernel.
  void SetFlySpeed(int speed);
  // Silent on the radios (non-zero: custom, the slider live), and pushed into the kernel.
  void SetFlySpeedMode(int mode);
  // Makes the host's "MoreSpeed" and "LessSpeed" commands available exactly when `mode` is
  // the custom speed; a header already in that state is left alone. The editor calls it when
  // a rollback or a reset changes the mode behind the page.
  static void UpdateSpeedCommands(int mode);

 private:
  void OnSlider(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnChange(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  // The typed radius: its absolute value, 1 for 0; stored only when it differs, and shown.
  void OnRadius();
  void SetCollisionDependents(bool on);

  VUNDlgCheckButton* collision_ = nullptr;
  VUNDlgRadioButton* automaticSpeed_ = nullptr;
  VUNDlgRadioButton* customSpeed_ = nullptr;
  VUNDlgSlider* sensitivity_ = nullptr;
  VUNDlgSlider* speed_ = nullptr;
  VUNDlgLock* collisionLock_ = nullptr;
  VUNDlgLock* sensitivityLock_ = nullptr;
  VUNDlgLock* speedLock_ = nullptr;
  VUNDlgRadioButton* pointCollision_ = nullptr;
  VUNDlgRadioButton* sphereCollision_ = nullptr;
  VUNDlgEditor* radius_ = nullptr;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
