/*
 * Ties one check button to the on/off halo setting. User changes and loaded values take the same
 * path: the box notifies, and OnHalo stores the state and writes it to the controller.
 */
#include "VUNHaloFrame.h"

#include "VUNDlgCheckButton.h"
#include "VUNDlgLock.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNHaloFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

VUNHaloFrame::VUNHaloFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "HaloFrame");

  halo_ = new VUNDlgCheckButton(inner, "Halo", 0);
  VUNSetChecked(halo_, false, VUNNotify::Silent);
  lock_ = setup.MakeLock(inner, "HaloLock", {&VUNIVizVisualizationSettingAtt::GetHaloModeInfo});
  VUNAssociate(lock_, {halo_});
  VUNPlace(lock_, 0, 0);
  VUNPlace(halo_, 0, 1);
  // Matches the unchecked box above.
  haloMode_ = 0;
  VUNListen(this, halo_, &VUNHaloFrame::OnHalo);
}

VUNHaloFrame::~VUNHaloFrame() = default;

const char* VUNHaloFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNHaloFrame";
}

void VUNHaloFrame::OnHalo(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  haloMode_ = VUNIsChecked(halo_) ? 1 : 0;
  if (controller_) controller_->put_HaloMode(haloMode_ != 0);
}

// Raising the notification lets OnHalo update haloMode_ and write the value; a silent change would
// leave haloMode_ behind the box.
void VUNHaloFrame::SetHaloMode(int on) {
  VUNSetChecked(halo_, on != 0, VUNNotify::Raise);
}
