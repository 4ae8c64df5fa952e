/*
 * Builds the fly and walk widgets from the current values and stores each user change through
 * controller_. OnSlider and OnChange serve several widgets each and tell them apart by the
 * publisher's pointer. The setters run the other way, from a value to the widgets, and update
 * silently so that they do not come back through those handlers. Both directions keep dependent
 * widgets in step: the radius is live for a sphere collision, the speed slider for a custom speed.
 */
#include "VUNFlyAndWalkFrame.h"

#include <algorithm>
#include <cmath>

#include "VUNCommandHeader.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgEditor.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSlider.h"
#include "VUNKernelSettingGetters.h"
#include "VUNMsgCatalog.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNFlyAndWalkFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
constexpr unsigned long long kSubFrameStyle = 0xC0001;
constexpr int kLock = 94;
constexpr int kLeft = 126;
// FlyCollisionType and FlySpeedMode values.
constexpr int kPointCollision = 0;
constexpr int kSphereCollision = 1;
constexpr int kAutomaticSpeed = 0;
constexpr int kCustomSpeed = 1;

// The host's commands that change the flying speed step by step: available with a custom
// speed only. A user's click switches both headers; a rollback or reset (`onlyChanges`) leaves
// a header already in the right state alone.
void SetSpeedCommandsAvailable(bool available, bool onlyChanges = false) {
  for (const char* name : {"MoreSpeed", "LessSpeed"}) {
    // A name without a header is passed over, so one missing command does not keep the other from
    // being switched.
    VUNCommandHeader* header = VUNCommandHeader::GetHeaderFromList(name, 1);
    if (!header || (onlyChanges && (header->IsAvailable() != 0) == available)) continue;
    if (available)
      header->BecomeAvailable();
    else
      header->BecomeUnavailable();
  }
}
}  // namespace

void VUNFlyAndWalkFrame::UpdateSpeedCommands(int mode) {
  // Any mode other than automatic counts as custom, as it does in SetFlySpeedMode.
  SetSpeedCommandsAvailable(mode != kAutomaticSpeed, true);
}

VUNFlyAndWalkFrame::VUNFlyAndWalkFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  using Core = VUNIVizVisualizationSettingAtt;
  VUNSettingFrameSetup setup(controller_);
  // Leaving here or below keeps the widget pointers null, which is why SetFlySpeed and
  // SetFlySpeedMode test them before use.
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "FlyAndWalkFrame");
  if (!inner) return;

  // Collision: the switch (its state comes from the page), the type and the sphere radius.
  collision_ = new VUNDlgCheckButton(inner, "FlyCheckButton", 0);
  // One lock covers three settings, so the calls further down name a widget or a label for each of
  // them.
  collisionLock_ = setup.MakeLock(inner, "LockFlyCollisionMode",
                                  {&Core::GetFlyCollisionModeInfo, &Core::GetFlyCollisionTypeInfo,
                                   &Core::GetFlyCollisionSphereRadiusInfo});
  auto* typeFrame = new VUNDlgFrame(inner, "CollisionTypeFrame", kSubFrameStyle);
  pointCollision_ = new VUNDlgRadioButton(typeFrame, "PointCollisionButton", 0);
  sphereCollision_ = new VUNDlgRadioButton(typeFrame, "SphereCollisionButton", 0);
  const int type = VUNGetFlyCollisionType();
  VUNSetChecked(pointCollision_, type == kPointCollision, VUNNotify::Silent);
  VUNSetChecked(sphereCollision_, type == kSphereCollision, VUNNotify::Silent);
  radius_ = new VUNDlgEditor(typeFrame, "SphereRadiusEditor", VUNDlgEdtNumeric);
  // Raised before any callback listens: nothing is written.
  VUNSetValue(radius_, VUNGetFlyCollisionShereRadius(), VUNNotify::Raise);
  // The sensitivity of the type and radius widgets is not set in this constructor;
  // SetFlyCollisionMode sets it together with the state of the switch.
  VUNAssociate(collisionLock_, {collision_, pointCollision_, sphereCollision_, radius_});
  if (collisionLock_) {
    collisionLock_->SetSettingWidget("FlyCollisionMode", "FlyCheckButton");
    collisionLock_->SetSettingLabel(
        "FlyCollisionType", VUNMsgCatalog::BuildMessage("VUNFlyAndWalkFrame", "FlyCollisionType.Label",
                                                        nullptr, 0, "Collide as a point or a sphere")
                                .ConvertToChar());
    collisionLock_->SetSettingLabel(
        "FlyCollisionSphereRadius",
        VUNMsgCatalog::BuildMessage("VUNFlyAndWalkFrame", "FlyCollisionSphereRadius.Label", nullptr, 0,
                                    "Collision sphere radius")
            .ConvertToChar());
  }

  // Sensitivity.
  auto* mouseFrame = new VUNDlgFrame(inner, "MouseFrame", kSubFrameStyle);
  sensitivity_ = new VUNDlgSlider(mouseFrame, "FlySlider", 0);
  // The third argument is the width of the range, 255 - 1 = 254, which makes one step one unit.
  sensitivity_->SetRange(static_cast<float>(kMinimumSensitivity), static_cast<float>(kMaximumSensitivity),
                         kMaximumSensitivity - kMinimumSensitivity);
  VUNSetValue(sensitivity_, static_cast<float>(VUNGetFlySensitivity()), VUNNotify::Silent);
  auto* sensitivityLabel = new VUNDlgLabel(mouseFrame, "SensitivityLabel", 0);
  auto* percentLabel = new VUNDlgLabel(mouseFrame, "PercentLabel", 0);
  sensitivityLock_ = setup.MakeLock(inner, "LockFlySensitivity", {&Core::GetFlySensitivityInfo});
  VUNAssociate(sensitivityLock_, {sensitivity_, sensitivityLabel, percentLabel});

  // Row and column count within each widget's own parent. In the box, locks stand in column 0 and
  // their widgets in column 1: row 0 the switch, 1 the collision type, 2 the sensitivity, 3 the
  // speed.
  VUNPlace(collisionLock_, 0, 0, kLock);
  VUNPlace(collision_, 0, 1);
  VUNPlace(typeFrame, 1, 1);
  VUNPlace(pointCollision_, 0, 1);
  VUNPlace(sphereCollision_, 1, 1);
  VUNPlace(radius_, 1, 2);
  VUNPlace(sensitivityLock_, 2, 0, kLock);
  VUNPlace(mouseFrame, 2, 1);
  VUNPlace(sensitivityLabel, 0, 0, kLeft);
  VUNPlace(sensitivity_, 0, 1);
  VUNPlace(percentLabel, 0, 2, kLeft);

  const auto onSlider = &VUNFlyAndWalkFrame::OnSlider;
  const auto onChange = &VUNFlyAndWalkFrame::OnChange;
  // A widget added here also needs its own branch in the handler, which ignores a publisher it
  // does not know.
  VUNListen(this, sensitivity_, onSlider);
  VUNListen(this, collision_, onChange);
  VUNListen(this, pointCollision_, onChange);
  VUNListen(this, radius_, onChange);
  VUNListen(this, sphereCollision_, onChange);

  // Speed: automatic or a custom value on the slider (0 allowed there, 1 and up when loaded).
  auto* speedFrame = new VUNDlgFrame(inner, "SpeedFrame", kSubFrameStyle);
  auto* speedLabel = new VUNDlgLabel(speedFrame, "SpeedLabel", 0);
  automaticSpeed_ = new VUNDlgRadioButton(speedFrame, "AutomaticSpeed", 0);
  customSpeed_ = new VUNDlgRadioButton(speedFrame, "CustomSpeed", 0);
  speed_ = new VUNDlgSlider(speedFrame, "CustomSlider", 0);
  speed_->SetRange(0.0f, static_cast<float>(kMaximumSpeed), kMaximumSpeed);
  VUNSetValue(speed_, static_cast<float>(VUNGetFlySpeed()), VUNNotify::Silent);
  // Both speed settings: an administrator's lock on the speed alone greys the slider too.
  speedLock_ = setup.MakeLock(inner, "LockFlySpeed", {&Core::GetFlySpeedModeInfo, &Core::GetFlySpeedInfo});
  VUNAssociate(speedLock_, {automaticSpeed_, customSpeed_, speed_});
  if (speedLock_) {
    speedLock_->SetSettingWidget("FlySpeedMode", "SpeedLabel");
    speedLock_->SetSettingLabel(
        "FlySpeed",
        VUNMsgCatalog::BuildMessage("VUNFlyAndWalkFrame", "FlySpeed.Label", nullptr, 0, "Custom speed")
            .ConvertToChar());
  }
  // Any non-zero mode is custom, so exactly one of the two buttons starts checked.
  const bool custom = VUNGetFlySpeedMode() != 0;
  VUNSetChecked(customSpeed_, custom, VUNNotify::Silent);
  VUNSetChecked(automaticSpeed_, !custom, VUNNotify::Silent);
  speed_->SetSensitivity(custom ? VUNDlgSensitive : VUNDlgInsensitive);
  VUNListen(this, automaticSpeed_, onChange);
  VUNListen(this, customSpeed_, onChange);
  VUNListen(this, speed_, onSlider);
  VUNPlace(speedLock_, 3, 0, kLock);
  VUNPlace(speedFrame, 3, 1);
  VUNPlace(speedLabel, 0, 0, kLeft);
  VUNPlace(automaticSpeed_, 0, 1, kLeft);
  VUNPlace(customSpeed_, 0, 2, kLeft);
  VUNPlace(speed_, 0, 3, kLeft);
}

VUNFlyAndWalkFrame::~VUNFlyAndWalkFrame() = default;

// Level 0 is this frame's own catalogue; higher levels are handed to the base class, reduced by
// one.
const char* VUNFlyAndWalkFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNFlyAndWalkFrame";
}

void VUNFlyAndWalkFrame::OnSlider(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
  if (!controller_ || !publisher) return;
  // The sliders hold whole steps; the value is truncated toward zero all the same.
  if (publisher == sensitivity_)
    controller_->put_FlySensitivity(static_cast<int>(sensitivity_->GetCurrentValue()));
  else if (publisher == speed_)
    controller_->put_FlySpeed(static_cast<int>(speed_->GetCurrentValue()));
}

void VUNFlyAndWalkFrame::SetCollisionDependents(bool on) {
  for (VUNDialog* type : {pointCollision_, sphereCollision_})
    if (type) type->SetSensitivity(on ? VUNDlgSensitive : VUNDlgInsensitive);
  // Reads the sphere button, so the type must be shown before this runs, as SetFlyCollisionType
  // does. With collision on and the point chosen, both type buttons are live and the radius is
  // greyed.
  const bool radius = on && VUNIsChecked(sphereCollision_);
  if (radius_) radius_->SetSensitivity(radius ? VUNDlgSensitive : VUNDlgInsensitive);
}

void VUNFlyAndWalkFrame::OnChange(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
  if (!controller_ || !publisher) return;
  auto sensitive = [](VUNDialog* widget, bool on) {
    if (widget) widget->SetSensitivity(on ? VUNDlgSensitive : VUNDlgInsensitive);
  };
  if (publisher == collision_) {
    const bool on = VUNIsChecked(collision_);
    controller_->put_FlyCollisionMode(on);
    // Switching collision off greys the type and radius but does not write them, so their stored
    // values remain for the next time it is switched on.
    SetCollisionDependents(on);
  } else if (publisher == automaticSpeed_) {
    // Gaining the selection writes; losing it only makes the slider live (the custom button,
    // which gained it, writes).
    const bool checked = VUNIsChecked(automaticSpeed_);
    if (checked) controller_->put_FlySpeedMode(kAutomaticSpeed);
    sensitive(speed_, !checked);
  } else if (publisher == customSpeed_) {
    const bool checked = VUNIsChecked(customSpeed_);
    // This branch writes on losing the selection too. It then stores automatic, the same value the
    // other button stores on gaining it, so the order of the two notifications does not matter.
    controller_->put_FlySpeedMode(checked ? kCustomSpeed : kAutomaticSpeed);
    sensitive(speed_, checked);
    // Handled in this branch alone, since it covers both the gain and the loss of the custom
    // speed.
    SetSpeedCommandsAvailable(checked);
  } else if (publisher == pointCollision_) {
    const bool checked = VUNIsChecked(pointCollision_);
    if (checked) controller_->put_FlyCollisionType(kPointCollision);
    // Both type buttons reach the same result for the radius: point gained and sphere lost grey
    // it, point lost and sphere gained make it live. Only the one that gains the selection writes
    // the type.
    sensitive(radius_, !checked);
  } else if (publisher == sphereCollision_) {
    const bool checked = VUNIsChecked(sphereCollision_);
    if (checked) controller_->put_FlyCollisionType(kSphereCollision);
    sensitive(radius_, checked);
  } else if (publisher == radius_) {
    OnRadius();
  }
}

void VUNFlyAndWalkFrame::OnRadius() {
  // Needs controller_ and radius_ to be non-null; OnChange, its caller, has established both by
  // then.
  float radius = std::fabs(radius_->GetFloatValue());
  if (radius == 0.0f) radius = 1.0f;
  double stored = 0;
  controller_->get_FlyCollisionSphereRadius(stored);
  // Compared as doubles: 2.5 is exact in both types, so an unchanged 2.5 is not written again.
  if (stored != static_cast<double>(radius)) controller_->put_FlyCollisionSphereRadius(radius);
  // Shown again because the kept value can differ from the typed one: -2.5 becomes 2.5. Silent, so
  // that this handler is not entered again.
  VUNSetValue(radius_, radius, VUNNotify::Silent);
}

void VUNFlyAndWalkFrame::SetFlyCollisionMode(int on) {
  VUNSetChecked(collision_, on != 0, VUNNotify::Silent);
  SetCollisionDependents(on != 0);
}

void VUNFlyAndWalkFrame::SetFlyCollisionType(int type) {
  VUNSetChecked(pointCollision_, type != kSphereCollision, VUNNotify::Silent);
  VUNSetChecked(sphereCollision_, type == kSphereCollision, VUNNotify::Silent);
  // The type says nothing about the switch, so its current state is passed on; with collision off,
  // the radius stays greyed even for a sphere.
  SetCollisionDependents(VUNIsChecked(collision_));
}

void VUNFlyAndWalkFrame::SetFlyCollisionSphereRadius(float radius) {
  if (radius_) VUNSetValue(radius_, radius, VUNNotify::Silent);
}

void VUNFlyAndWalkFrame::SetFlySensitivity(int sensitivity) {
  // A value of 0 is shown as 1, and 300 as 255.
  VUNSetValue(sensitivity_,
              static_cast<float>(std::clamp(sensitivity, kMinimumSensitivity, kMaximumSensitivity)),
              VUNNotify::Silent);
}

void VUNFlyAndWalkFrame::SetFlySpeed(int speed) {
  // Without the slider the kernel is not updated either.
  if (!speed_) return;
  const int clamped = std::clamp(speed, kMinimumSpeed, kMaximumSpeed);
  VUNSetValue(speed_, static_cast<float>(clamped), VUNNotify::Silent);
  // The kernel gets the clamped value, so it agrees with the slider: 1200 becomes 1000 in both.
  VUNSetFlySpeed(clamped);
}

void VUNFlyAndWalkFrame::SetFlySpeedMode(int mode) {
  if (!automaticSpeed_ || !customSpeed_ || !speed_) return;
  VUNSetChecked(customSpeed_, mode != 0, VUNNotify::Silent);
  VUNSetChecked(automaticSpeed_, mode == 0, VUNNotify::Silent);
  // The silent changes above do not reach OnChange, so the slider is switched here. The host's
  // speed commands are left alone; UpdateSpeedCommands is the call for those.
  speed_->SetSensitivity(mode != 0 ? VUNDlgSensitive : VUNDlgInsensitive);
  // The mode goes to the kernel as given, not reduced to 0 or 1.
  VUNSetFlySpeedMode(mode);
}
