/*
 * Keeps an On/Off radio pair in step with the kernel's opaque faces setting. The constructor reads
 * the value and checks the matching button; later loads arrive through the silent setter, and a
 * change by the user goes through the callback to the controller.
 */
#include "VUNOpaqueFacesFrame.h"

#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNKernelSettingGetters.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNOpaqueFacesFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

VUNOpaqueFacesFrame::VUNOpaqueFacesFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "OpaqueFacesFrame");
  opaqueFaces_ = VUNGetOpaqueFaces();
  const VUNOnOffRadios radios = VUNMakeOnOffRadios(
      inner, setup, "OpaqueFacesLock", &VUNIVizVisualizationSettingAtt::GetOpaqueFacesInfo, opaqueFaces_);
  lock_ = radios.lock;
  on_ = radios.on;
  off_ = radios.off;
  VUNListen(this, on_, &VUNOpaqueFacesFrame::OnOn);
}

VUNOpaqueFacesFrame::~VUNOpaqueFacesFrame() = default;

const char* VUNOpaqueFacesFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNOpaqueFacesFrame";
}

void VUNOpaqueFacesFrame::SetOpaqueFaces(int mode) {
  // The value is remembered even when it is neither 0 nor 1; both buttons then keep their state.
  opaqueFaces_ = mode;
  if (mode == 1) VUNSetChecked(on_, true, VUNNotify::Silent);
  if (mode == 0) VUNSetChecked(off_, true, VUNNotify::Silent);
}

void VUNOpaqueFacesFrame::OnOn(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  // The callback hangs on the "On" button alone, so its state is read back: checked gives 1,
  // unchecked gives 0.
  opaqueFaces_ = VUNIsChecked(on_) ? 1 : 0;
  if (controller_) controller_->put_OpaqueFaces(opaqueFaces_ != 0);
}
