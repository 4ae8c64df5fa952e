/*
 * Binds the shared frame-rate controls to the minimum space frame rate. The attribute table
 * supplies the widget keys, the lock queries, the kernel reads and the controller writes, and the
 * frame itself only forwards. User callbacks pass the controller along; the setters do not.
 */
#include "VUNSpaceFPSFrame.h"

#include "VUNKernelSettingGetters.h"

VUN_IMPLEMENT_CLASS(VUNSpaceFPSFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
// The entries are matched to fields by position, mode before rate in each pair; swapping two of
// the strings would still compile but attach the wrong keys.
const VUNFrameRateAttributes<> kSpaceFPSAttributes = {
    "SpaceFPSFrame",
    "SpaceFPSCheckButton",
    "SpaceFPSSlider",
    "LockSpaceFPSMode",
    "LockSpaceFPS",
    &VUNIVizVisualizationSettingAtt::GetMinimumSpaceFPSModeInfo,
    &VUNIVizVisualizationSettingAtt::GetNumberOfMinimumSpaceFPSInfo,
    &VUNGetMinimumSpaceFPSMode,
    &VUNGetNumberOfMinimumSpaceFPS,
    &VUNIAVisualizationSettingAtt::put_MinimumSpaceFPSMode,
    &VUNIAVisualizationSettingAtt::put_NumberOfMinimumSpaceFPS,
};
}  // namespace

VUNSpaceFPSFrame::VUNSpaceFPSFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  // If the setup fails, Build is skipped and the frame stays without its controls.
  if (!setup) return;
  controls_.Build(this, setup, kSpaceFPSAttributes, &VUNSpaceFPSFrame::OnMode, &VUNSpaceFPSFrame::OnRate);
}

VUNSpaceFPSFrame::~VUNSpaceFPSFrame() = default;

const char* VUNSpaceFPSFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNSpaceFPSFrame";
}

void VUNSpaceFPSFrame::OnMode(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  controls_.OnMode(controller_.get());
}

void VUNSpaceFPSFrame::OnRate(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  controls_.OnRate(controller_.get());
}

void VUNSpaceFPSFrame::SetSpaceFPSMode(int on) {
  controls_.SetMode(on);
}

void VUNSpaceFPSFrame::SetSpaceFPSValue(int rate) {
  controls_.SetRate(rate);
}
