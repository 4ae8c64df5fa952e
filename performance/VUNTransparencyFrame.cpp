/*
 * Shows the transparency mode as two radio buttons and keeps the chosen mode in transparencyMode_.
 * A click arrives in OnRadio, which stores the mode and writes it to the controller, while a
 * loaded value enters through SetTransparencyMode and stops at the buttons and the field.
 */
#include "VUNTransparencyFrame.h"

#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNTransparencyFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

VUNTransparencyFrame::VUNTransparencyFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  // Leaving here keeps both button pointers and the lock null.
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "TransparencyFrame");

  low_ = new VUNDlgRadioButton(inner, "LowRadioButton", 0);
  high_ = new VUNDlgRadioButton(inner, "HighRadioButton", 0);
  lock_ = setup.MakeLock(inner, "TransLock", {&VUNIVizVisualizationSettingAtt::GetTransparencyModeInfo});
  // The lock covers the whole setting frame rather than single widgets.
  VUNAssociate(lock_, {this});
  VUNPlace(lock_, 0, 0);
  VUNPlace(low_, 0, 1);
  VUNPlace(high_, 0, 2);
  // The frame starts on Low, matching mode 0, until a value is loaded.
  VUNSetChecked(low_, true, VUNNotify::Silent);
  VUNSetChecked(high_, false, VUNNotify::Silent);
  transparencyMode_ = 0;
  VUNListen(this, low_, &VUNTransparencyFrame::OnRadio);
  VUNListen(this, high_, &VUNTransparencyFrame::OnRadio);
}

VUNTransparencyFrame::~VUNTransparencyFrame() = default;

const char* VUNTransparencyFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNTransparencyFrame";
}

// Both buttons notify on a change of choice, the winner first; only the button that gained
// the selection writes, so one choice makes one write.
void VUNTransparencyFrame::OnRadio(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
  if (!publisher || !controller_) return;
  // Going from Low to High, high_ notifies first, is checked, and writes true; low_ then notifies
  // but is no longer checked, so it matches neither branch.
  if (publisher == low_ && VUNIsChecked(low_)) {
    transparencyMode_ = 0;
    controller_->put_TransparencyMode(false);
  } else if (publisher == high_ && VUNIsChecked(high_)) {
    transparencyMode_ = 1;
    controller_->put_TransparencyMode(true);
  }
}

void VUNTransparencyFrame::SetTransparencyMode(int mode) {
  // Every non-zero mode is reduced to High, so a mode of 2 is stored as 1.
  const bool high = mode != 0;
  VUNSetChecked(low_, !high, VUNNotify::Silent);
  VUNSetChecked(high_, high, VUNNotify::Silent);
  // The field follows only when both buttons exist, so it does not claim a mode that the frame
  // cannot show.
  if (low_ && high_) transparencyMode_ = high ? 1 : 0;
}
