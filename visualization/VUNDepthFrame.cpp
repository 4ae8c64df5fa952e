/*
 * Shows one check button for a depth buffer setting and writes it through the controller when the
 * user toggles it. The setter works in the other direction and changes the box silently, so
 * loading a value does not write it back.
 */
#include "VUNDepthFrame.h"

#include "VUNDlgCheckButton.h"
#include "VUNDlgLock.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNDepthFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

VUNDepthFrame::VUNDepthFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  // This frame places its options box after its widgets.
  VUNDlgToolsOptionsFrame* box = VUNCreateOptionsBox(this, "DepthFrame");
  // A missing box gives a null inner frame, so the single test below covers both failures.
  VUNDlgFrame* inner = box ? box->GetOptionsFrame() : nullptr;
  if (!inner) return;
  SetGridColumnResizable(0, 1);

  check_ = new VUNDlgCheckButton(inner, "AZBCheckButton", 0);
  // Set silently and before the listener is attached, so the starting state is not written to the
  // setting.
  VUNSetChecked(check_, true, VUNNotify::Silent);
  VUNListen(this, check_, &VUNDepthFrame::OnCheck);
  VUNPlace(check_, 0, 1);
  lock_ = setup.MakeLock(inner, "AZBLock", {&VUNIVizVisualizationSettingAtt::GetAllZBufferElementModeInfo});
  VUNAssociate(lock_, {check_});
  VUNPlace(lock_, 0, 0);
  VUNPlaceOptionsBox(this, box);
}

VUNDepthFrame::~VUNDepthFrame() = default;

const char* VUNDepthFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNDepthFrame";
}

void VUNDepthFrame::OnCheck(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (controller_) controller_->put_AllZBufferElementMode(VUNIsChecked(check_));
}

void VUNDepthFrame::SetAllZBufferElementMode(int on) {
  VUNSetChecked(check_, on != 0, VUNNotify::Silent);
}
