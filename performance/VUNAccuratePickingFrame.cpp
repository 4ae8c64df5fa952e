/*
 * Builds a group of settings for picking in the viewers: a picking window size, a check box for
 * accurate picking and a second window size that is live only while that box is checked. The
 * accurate size is bounded by the picking size, so the picking spinner's callback also adjusts the
 * accurate spinner's range and, if needed, its value. User changes go from widget to member to
 * controller in the callbacks, while the public setters update the widgets silently and write
 * nothing to the controller. Load the picking size before the accurate size, because the latter is
 * clamped against it.
 */
#include "VUNAccuratePickingFrame.h"

#include <algorithm>

#include "VUNDlgCheckButton.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgSpinner.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNAccuratePickingFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
// A window-size spinner: whole pixels, three digits wide.
VUNDlgSpinner* MakeSizeSpinner(VUNDlgFrame* inner, const char* key, int value, int maximum) {
  auto* spinner = new VUNDlgSpinner(inner, key, 0x40000);
  VUNSetValue(spinner, static_cast<float>(value), VUNNotify::Silent);
  // One step fewer than the maximum makes each step one pixel: a maximum of 4 gives 3 steps over
  // 1, 2, 3, 4.
  spinner->SetRange(1.0f, static_cast<float>(maximum), maximum - 1, 1);
  spinner->SetVisibleTextWidth(3);
  spinner->SetFormat("%3.f");
  return spinner;
}

// A spinner's value truncated toward zero and clamped to low..high (NaN gives low).
int WholeValue(const VUNDlgSpinner* spinner, int low, int high) {
  const float value = spinner->GetCurrentValue();
  // Both bounds are tested before the cast, since converting a NaN or an out-of-range float to int
  // is undefined. With bounds 1 and 4, 3.7 gives 3 and 9.0 gives 4.
  if (!(value >= static_cast<float>(low))) return low;
  if (value >= static_cast<float>(high)) return high;
  return std::clamp(static_cast<int>(value), low, high);
}
}  // namespace

VUNAccuratePickingFrame::VUNAccuratePickingFrame(VUNDialog* parent, const VUNString& name,
                                                 unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  // Returning here leaves the widget pointers unset, which is why the callbacks and setters test
  // them first.
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "AccuratePickingFrame");
  // Assigned before the spinners are made, because they take their first values from these members
  // and the accurate spinner takes its maximum from the picking size.
  pickingWindowSize_ = 4;
  accuratePickingMode_ = 0;
  accuratePickingWindowSize_ = 1;

  auto* pickingLabel = new VUNDlgLabel(inner, "PickingWindowSizeLabel", 0);
  picking_ = MakeSizeSpinner(inner, "PickingWindowSizeSpinner", pickingWindowSize_, kMaximumWindowSize);
  pickingLock_ = setup.MakeLock(inner, "PickingWindowSizeLock",
                                {&VUNIVizVisualizationSettingAtt::GetPickingWindowSizeInfo});
  VUNAssociate(pickingLock_, {picking_, pickingLabel});
  VUNPlace(pickingLock_, 0, 0);
  VUNPlace(pickingLabel, 0, 1);
  VUNPlace(picking_, 0, 2);
  VUNListen(this, picking_, &VUNAccuratePickingFrame::OnPickingWindowSize);

  accurateMode_ = new VUNDlgCheckButton(inner, "AccuratePicking", 0);
  VUNSetChecked(accurateMode_, false, VUNNotify::Silent);
  accurateModeLock_ = setup.MakeLock(inner, "AccuratePickingLock",
                                     {&VUNIVizVisualizationSettingAtt::GetAccuratePickingModeInfo});
  VUNAssociate(accurateModeLock_, {accurateMode_});
  VUNPlace(accurateModeLock_, 1, 0);
  VUNPlace(accurateMode_, 1, 1);
  VUNListen(this, accurateMode_, &VUNAccuratePickingFrame::OnAccuratePickingMode);

  auto* accurateLabel = new VUNDlgLabel(inner, "AccuratePickingWindowSizeLabel", 0);
  // Live only while accurate picking is on.
  accurate_ = MakeSizeSpinner(inner, "AccuratePickingWindowSizeSpinner", accuratePickingWindowSize_,
                              pickingWindowSize_);
  // Matches the unchecked box above; the mode callback or setter makes it live later.
  accurate_->SetSensitivity(VUNDlgInsensitive);
  accurateLock_ = setup.MakeLock(inner, "AccuratePickingWindowSizeLock",
                                 {&VUNIVizVisualizationSettingAtt::GetAccuratePickingWindowSizeInfo});
  VUNAssociate(accurateLock_, {accurate_, accurateLabel});
  VUNPlace(accurateLock_, 2, 0);
  VUNPlace(accurateLabel, 2, 1);
  VUNPlace(accurate_, 2, 2);
  VUNListen(this, accurate_, &VUNAccuratePickingFrame::OnAccuratePickingWindowSize);
}

VUNAccuratePickingFrame::~VUNAccuratePickingFrame() = default;

// Level 0 names this class's own resources; each higher level is passed to the base class, reduced
// by one.
const char* VUNAccuratePickingFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNAccuratePickingFrame";
}

void VUNAccuratePickingFrame::ApplyAccurateRange() {
  if (accurate_) accurate_->SetRange(1.0f, static_cast<float>(pickingWindowSize_), pickingWindowSize_ - 1, 1);
}

void VUNAccuratePickingFrame::OnPickingWindowSize(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!picking_) return;
  // The member and the range are updated first because the accurate callback clamps against the
  // member. Going from 4 to 2 with an accurate size of 3, the raised callback stores and writes 2,
  // then the picking size 2 is written.
  pickingWindowSize_ = WholeValue(picking_, kMinimumWindowSize, kMaximumWindowSize);
  ApplyAccurateRange();
  // A smaller window pulls the accurate size down; the accurate spinner's own callback
  // stores and writes it, before the picking size is written, so the store never holds an
  // accurate size above the picking size.
  if (accurate_ && pickingWindowSize_ < accuratePickingWindowSize_)
    VUNSetValue(accurate_, static_cast<float>(pickingWindowSize_), VUNNotify::Raise);
  // Shows the whole number actually stored; silent, so this callback is not entered again.
  VUNSetValue(picking_, static_cast<float>(pickingWindowSize_), VUNNotify::Silent);
  if (controller_) controller_->put_PickingWindowSize(pickingWindowSize_);
}

void VUNAccuratePickingFrame::OnAccuratePickingWindowSize(VUNCommand*, VUNNotification*,
                                                          VUNCommandClientData) {
  if (!accurate_) return;
  // The upper bound is kept at 1 or more so that it cannot fall to zero or below.
  accuratePickingWindowSize_ = WholeValue(accurate_, kMinimumWindowSize, std::max(pickingWindowSize_, 1));
  VUNSetValue(accurate_, static_cast<float>(accuratePickingWindowSize_), VUNNotify::Silent);
  if (controller_) controller_->put_AccuratePickingWindowSize(accuratePickingWindowSize_);
}

void VUNAccuratePickingFrame::OnAccuratePickingMode(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!accurateMode_) return;
  if (VUNIsChecked(accurateMode_)) {
    accuratePickingMode_ = 1;
    // Live only if its own lock allows; otherwise it keeps its sensitivity.
    if (accurate_ && VUNLockSensitivity(accurateLock_) == VUNDlgSensitive)
      accurate_->SetSensitivity(VUNDlgSensitive);
  } else {
    accuratePickingMode_ = 0;
    if (accurate_) accurate_->SetSensitivity(VUNDlgInsensitive);
  }
  if (controller_) controller_->put_AccuratePickingMode(accuratePickingMode_ != 0);
}

void VUNAccuratePickingFrame::SetAccuratePickingMode(int on) {
  if (!accurateMode_) return;
  VUNSetChecked(accurateMode_, on != 0, VUNNotify::Silent);
  VUNSetDependentSensitivity(accurate_, on != 0, accurateLock_);
}

// Sizes below 1 (0 and negative values) become 1, sizes above the bound the bound.
void VUNAccuratePickingFrame::SetPickingWindowSize(int size) {
  if (!picking_) return;
  pickingWindowSize_ = std::clamp(size, kMinimumWindowSize, kMaximumWindowSize);
  ApplyAccurateRange();
  VUNSetValue(picking_, static_cast<float>(pickingWindowSize_), VUNNotify::Silent);
}

void VUNAccuratePickingFrame::SetAccuratePickingWindowSize(int size) {
  if (!accurate_) return;
  // With the initial picking size of 4, a requested 6 becomes 4 and stays 4 even if a larger
  // picking size is set afterwards.
  accuratePickingWindowSize_ = std::clamp(size, kMinimumWindowSize, std::max(pickingWindowSize_, 1));
  VUNSetValue(accurate_, static_cast<float>(accuratePickingWindowSize_), VUNNotify::Silent);
}
