/*
 * Builds the navigation options box and carries values both ways between its widgets and the
 * setting controller. The constructor creates the gravity row and, with look level 2 or more, the
 * ground-following, animation and rotation sphere rows; it gives widgets their starting state
 * before it registers the shared callback on them. A user change arrives in OnChange, which picks
 * the setting by comparing the publisher with the member pointers, then writes through
 * controller_. Values loaded by the page come in through silent setters that write nothing. Both
 * paths use SetGravityDependents, so that the widgets depending on gravity follow one rule.
 */
#include "VUNNavigationFrame.h"

#include <cmath>

#include "VUNDlgCheckButton.h"
#include "VUNDlgEditor.h"
#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNKernelSettingGetters.h"
#include "VUNMsgCatalog.h"
#include "VUNSettingFrameKit.h"
#include "VUNVisLook.h"

VUN_IMPLEMENT_CLASS(VUNNavigationFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
constexpr int kLock = 94;
// GravityAxis values of the radio buttons; anything else shows as Z.
constexpr int kAxisX = 1;
constexpr int kAxisY = 2;
// Zero doubles as the fallback: SetGravityAxis shows Z for 0 and for unknown values such as 7, and
// OnChange writes 0 when neither X nor Y is the publisher.
constexpr int kAxisZ = 0;
}  // namespace

VUNNavigationFrame::VUNNavigationFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style), look_(GetVisLook()) {
  using Core = VUNIVizVisualizationSettingAtt;
  // If the setup tests false, the constructor stops here and the widget pointers keep the null set
  // in the header.
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "NavigationFrame");
  if (!inner) return;

  gravity_ = new VUNDlgCheckButton(inner, "GravityCheckButton", 0);
  VUNSetChecked(gravity_, false, VUNNotify::Silent);
  axisX_ = new VUNDlgRadioButton(inner, "GravityRadioButtonX", 0);
  axisY_ = new VUNDlgRadioButton(inner, "GravityRadioButtonY", 0);
  axisZ_ = new VUNDlgRadioButton(inner, "GravityRadioButtonZ", 0);
  for (VUNDlgRadioButton* axis : {axisX_, axisY_, axisZ_}) VUNSetChecked(axis, false, VUNNotify::Silent);
  // One lock covers two settings. Gravity is tied to its check button below, while the axis,
  // spread over three radio buttons, gets a catalog label instead.
  gravityLock_ = setup.MakeLock(inner, "GravityLock", {&Core::GetGravityInfo, &Core::GetGravityAxisInfo});
  VUNAssociate(gravityLock_, {gravity_, axisX_, axisY_, axisZ_});
  if (gravityLock_) {
    gravityLock_->SetSettingWidget("Gravity", "GravityCheckButton");
    gravityLock_->SetSettingLabel(
        "GravityAxis",
        VUNMsgCatalog::BuildMessage("VUNNavigationFrame", "GravityAxis.Label", nullptr, 0, "Gravity axis")
            .ConvertToChar());
  }
  // Runs before the radio buttons are listened to, and the setter is silent, so showing the
  // kernel's axis writes nothing back.
  SetGravityAxis(VUNGetGravityAxis());

  VUNPlace(gravityLock_, 0, 0, kLock);
  VUNPlace(gravity_, 0, 1);
  VUNPlace(axisX_, 0, 2);
  VUNPlace(axisY_, 0, 3);
  VUNPlace(axisZ_, 0, 4);
  const auto onChange = &VUNNavigationFrame::OnChange;
  VUNListen(this, gravity_, onChange);
  for (VUNDlgRadioButton* axis : {axisX_, axisY_, axisZ_}) VUNListen(this, axis, onChange);

  // Below look level 2 the remaining widget pointers stay null; code that reaches them must test
  // the pointer or look_, or accept null.
  if (look_ < 2) return;

  followGround_ = new VUNDlgCheckButton(inner, "FollowGroundButton", 0);
  VUNSetChecked(followGround_, VUNGetFollowGroundMode() != 0, VUNNotify::Silent);
  height_ = new VUNDlgEditor(inner, "HeightEditor", VUNDlgEdtNumeric);
  // Raised before any callback listens: nothing is written.
  VUNSetValue(height_, VUNGetFollowGroundAltitude(), VUNNotify::Raise);
  followGroundLock_ = setup.MakeLock(inner, "FollowGroundLock",
                                     {&Core::GetFollowGroundModeInfo, &Core::GetFollowGroundAltitudeInfo});
  VUNAssociate(followGroundLock_, {followGround_, height_});
  if (followGroundLock_) {
    followGroundLock_->SetSettingWidget("FollowGroundMode", "FollowGroundButton");
    followGroundLock_->SetSettingLabel(
        "FollowGroundAltitude",
        VUNMsgCatalog::BuildMessage("VUNNavigationFrame", "FollowGroundAltitude.Label", nullptr, 0,
                                    "Height above the ground")
            .ConvertToChar());
  }
  VUNPlace(followGroundLock_, 1, 0, kLock);
  VUNPlace(followGround_, 1, 1);
  VUNPlace(height_, 1, 2, 30, 1, 3);
  VUNListen(this, followGround_, onChange);
  VUNListen(this, height_, onChange);

  animation_ = new VUNDlgCheckButton(inner, "AVCheckButton", 0);
  VUNSetChecked(animation_, false, VUNNotify::Silent);
  animationLock_ = setup.MakeLock(inner, "AVLock", {&Core::GetViewpointAnimationModeInfo});
  VUNAssociate(animationLock_, {animation_});
  VUNPlace(animationLock_, 2, 0, kLock);
  VUNPlace(animation_, 2, 1);
  VUNListen(this, animation_, onChange);

  rotationSphere_ = new VUNDlgCheckButton(inner, "RotationSphereButton", 0);
  VUNSetChecked(rotationSphere_, false, VUNNotify::Silent);
  rotationSphereLock_ = setup.MakeLock(inner, "RotationSphereLock", {&Core::GetRotationSphereModeInfo});
  VUNAssociate(rotationSphereLock_, {rotationSphere_});
  VUNPlace(rotationSphereLock_, 3, 0, kLock);
  VUNPlace(rotationSphere_, 3, 1);
  VUNListen(this, rotationSphere_, onChange);
}

VUNNavigationFrame::~VUNNavigationFrame() = default;

const char* VUNNavigationFrame::GetResourceFilename(int level) const {
  // Level 0 is this class's own resource; a higher level goes to the base class with one level
  // taken off, so level 1 here is level 0 of VUNDlgFrame.
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNNavigationFrame";
}

void VUNNavigationFrame::SetGravityDependents(bool on) {
  // Both come from the gravity lock: while it imposes insensitivity nothing turns live.
  for (VUNDialog* dependent : {static_cast<VUNDialog*>(axisX_), static_cast<VUNDialog*>(axisY_),
                               static_cast<VUNDialog*>(axisZ_), static_cast<VUNDialog*>(followGround_)})
    VUNSetDependentSensitivity(dependent, on, gravityLock_);
  // The height needs both conditions: with gravity on and ground following unchecked, the axis
  // buttons may be live but the height is not. The box is read here, so its state must be set
  // before this call.
  VUNSetDependentSensitivity(height_, on && VUNIsChecked(followGround_), gravityLock_);
}

void VUNNavigationFrame::OnChange(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
  // A null publisher would match the null members of the smaller layout.
  if (!controller_ || !publisher) return;
  if (publisher == gravity_) {
    const bool on = VUNIsChecked(gravity_);
    // Loading takes the same path through SetGravity, so a click and a loaded value leave the
    // dependents in the same state.
    SetGravityDependents(on);
    controller_->put_Gravity(on);
  } else if (publisher == axisX_ || publisher == axisY_ || publisher == axisZ_) {
    // A button losing the selection writes nothing: the one gaining it does.
    auto* axis = static_cast<VUNDlgRadioButton*>(publisher);
    // Going from X to Y can notify for both buttons: X is no longer checked and returns here, Y
    // goes on and writes 2.
    if (!VUNIsChecked(axis)) return;
    controller_->put_GravityAxis(axis == axisX_ ? kAxisX : axis == axisY_ ? kAxisY : kAxisZ);
  } else if (publisher == animation_) {
    controller_->put_ViewpointAnimationMode(VUNIsChecked(animation_));
  } else if (publisher == rotationSphere_) {
    controller_->put_RotationSphereMode(VUNIsChecked(rotationSphere_));
  } else if (publisher == followGround_) {
    const bool on = VUNIsChecked(followGround_);
    // Only the height depends on this box, so the other gravity dependents are left alone.
    if (height_) height_->SetSensitivity(on ? VUNDlgSensitive : VUNDlgInsensitive);
    controller_->put_FollowGroundMode(on);
  } else if (publisher == height_) {
    OnHeight();
  }
}

void VUNNavigationFrame::OnHeight() {
  const float height = std::fabs(height_->GetFloatValue());
  double stored = 0;
  controller_->get_FollowGroundAltitude(stored);
  // The float is widened and compared exactly, without tolerance. Typing -2.5 gives 2.5: with 1.0
  // stored, 2.5 is written; with 2.5 already stored, nothing is written, but the field is still
  // reset to show 2.5.
  if (stored != static_cast<double>(height)) controller_->put_FollowGroundAltitude(height);
  // A typed negative height shows positive.
  VUNSetValue(height_, height, VUNNotify::Silent);
}

void VUNNavigationFrame::SetGravity(int on) {
  VUNSetChecked(gravity_, on != 0, VUNNotify::Silent);
  SetGravityDependents(on != 0);
}

void VUNNavigationFrame::SetGravityAxis(int axis) {
  VUNDlgRadioButton* shown = axis == kAxisX ? axisX_ : axis == kAxisY ? axisY_ : axisZ_;
  VUNSetChecked(shown, true, VUNNotify::Silent);
}

void VUNNavigationFrame::SetViewpointAnimationMode(int on) {
  if (look_ >= 2) VUNSetChecked(animation_, on != 0, VUNNotify::Silent);
}

void VUNNavigationFrame::SetRotationSphereMode(int on) {
  if (look_ >= 2) VUNSetChecked(rotationSphere_, on != 0, VUNNotify::Silent);
}

void VUNNavigationFrame::SetFollowGroundMode(int on) {
  if (!followGround_) return;
  VUNSetChecked(followGround_, on != 0, VUNNotify::Silent);
  // Recomputing from the gravity box makes the load order of the two modes irrelevant: whether
  // gravity or ground following is turned on first, the second call finds both boxes checked and
  // asks for a live height.
  SetGravityDependents(VUNIsChecked(gravity_));
}

void VUNNavigationFrame::SetFollowGroundAltitude(float height) {
  if (height_) VUNSetValue(height_, height, VUNNotify::Silent);
}
