/*
 * Shows the stereo setting as an On/Off radio pair and writes the user's choice through the
 * controller. A loaded value enters through SetStereoMode, which checks a button silently, so OnOn
 * does not run; a click reaches OnOn, which writes first and warns afterwards.
 */
#include "VUNStereoFrame.h"

#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNKernelSettingGetters.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNStereoFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

VUNStereoFrame::VUNStereoFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  // If the setup fails, the constructor ends here: the button pointers keep their null defaults
  // and no callback is registered.
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "StereoFrame");
  stereoMode_ = VUNGetStereoMode();
  const VUNOnOffRadios radios = VUNMakeOnOffRadios(
      inner, setup, "StereoLock", &VUNIVizVisualizationSettingAtt::GetStereoModeInfo, stereoMode_);
  lock_ = radios.lock;
  on_ = radios.on;
  off_ = radios.off;
  VUNListen(this, on_, &VUNStereoFrame::OnOn);
}

VUNStereoFrame::~VUNStereoFrame() = default;

const char* VUNStereoFrame::GetResourceFilename(int level) const {
  // Level 0 names this class's own resource; level 1 asks the base class for its level 0.
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNStereoFrame";
}

// "On" notifies when it gains and when it loses the selection: one choice, one write.
void VUNStereoFrame::OnOn(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (controller_) controller_->put_StereoMode(VUNIsChecked(on_));
  // The stereo display changes only once the viewers are built again.
  VUNShowChangeWarning(this, "NotifyMode", VUNFrameMessage("VUNStereoFrame", "NotifyMode.Text"));
}

void VUNStereoFrame::SetStereoMode(int mode) {
  stereoMode_ = mode;
  if (mode == 1) VUNSetChecked(on_, true, VUNNotify::Silent);
  if (mode == 0) VUNSetChecked(off_, true, VUNNotify::Silent);
}
