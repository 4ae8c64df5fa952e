/*
 * Ties one check button to the on/off occlusion culling setting. Both a user's change and a loaded
 * value end in OnOcclusion, which takes the state from the box, keeps it in occlusionMode_ and
 * writes it to the controller.
 */
#include "VUNOcclusionFrame.h"

#include "VUNDlgCheckButton.h"
#include "VUNDlgLock.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNOcclusionFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

VUNOcclusionFrame::VUNOcclusionFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "OcclusionFrame");

  occlusion_ = new VUNDlgCheckButton(inner, "Occlusion", 0);
  VUNSetChecked(occlusion_, false, VUNNotify::Silent);
  lock_ =
      setup.MakeLock(inner, "OcclusionLock", {&VUNIVizVisualizationSettingAtt::GetOcclusionCullingModeInfo});
  VUNAssociate(lock_, {occlusion_});
  VUNPlace(lock_, 0, 0);
  VUNPlace(occlusion_, 0, 1);
  // Agrees with the box, which was just unchecked silently.
  occlusionMode_ = 0;
  VUNListen(this, occlusion_, &VUNOcclusionFrame::OnOcclusion);
}

VUNOcclusionFrame::~VUNOcclusionFrame() = default;

const char* VUNOcclusionFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNOcclusionFrame";
}

void VUNOcclusionFrame::OnOcclusion(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  // The box is the source of the state; the member only follows it.
  occlusionMode_ = VUNIsChecked(occlusion_) ? 1 : 0;
  if (controller_) controller_->put_OcclusionCullingMode(occlusionMode_ != 0);
}

// The notification is what brings occlusionMode_ and the controller up to date, so a silent change
// here would skip both.
void VUNOcclusionFrame::SetOcclusionMode(int on) {
  VUNSetChecked(occlusion_, on != 0, VUNNotify::Raise);
}
