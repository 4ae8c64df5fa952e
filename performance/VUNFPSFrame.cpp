/*
 * Shows the minimum frame rate setting through a shared VUNFrameRateControls. The attribute row
 * supplies names, getters and put methods; the frame adds only the callbacks, which lend the
 * controller, and the two setters.
 */
#include "VUNFPSFrame.h"

#include "VUNKernelSettingGetters.h"

VUN_IMPLEMENT_CLASS(VUNFPSFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
// controls_ keeps the address of this row, so it must live as long as the frames do. The two info
// getters share a type, as do the two kernel getters, so a swapped pair would still compile.
const VUNFrameRateAttributes<> kFPSAttributes = {
    "FPSFrame",
    "FPSCheckButton",
    "FPSSlider",
    "LockFPSMode",
    "LockFPS",
    &VUNIVizVisualizationSettingAtt::GetMinimumFPSModeInfo,
    &VUNIVizVisualizationSettingAtt::GetNumberOfMinimumFPSInfo,
    &VUNGetMinimumFPSMode,
    &VUNGetNumberOfMinimumFPS,
    &VUNIAVisualizationSettingAtt::put_MinimumFPSMode,
    &VUNIAVisualizationSettingAtt::put_NumberOfMinimumFPS,
};
}  // namespace

VUNFPSFrame::VUNFPSFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  controls_.Build(this, setup, kFPSAttributes, &VUNFPSFrame::OnMode, &VUNFPSFrame::OnRate);
}

VUNFPSFrame::~VUNFPSFrame() = default;

const char* VUNFPSFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNFPSFrame";
}

void VUNFPSFrame::OnMode(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  controls_.OnMode(controller_.get());
}

void VUNFPSFrame::OnRate(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  controls_.OnRate(controller_.get());
}

void VUNFPSFrame::SetFPSMode(int on) {
  controls_.SetMode(on);
}

void VUNFPSFrame::SetFPSValue(int rate) {
  controls_.SetRate(rate);
}
