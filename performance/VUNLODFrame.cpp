/*
 * Ties a pair of decimal sliders to the static and dynamic level of detail. The row table holds
 * what is particular to this frame; sliders_ is built from it and receives every callback and
 * setter the frame forwards.
 */
#include "VUNLODFrame.h"

VUN_IMPLEMENT_CLASS(VUNLODFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
// The 400 steps over 0 to 40 move a slider by 0.1, and the type argument float matches the put
// methods and the setters below.
const VUNQualitySliderRows<float> kLODRows = {
    "LODFrame",
    {"StaticLabel", "StaticSlider", "StaticLock", 0.0f, 40.0f, 400, 1, 0.0f, 0},
    {"DynamicLabel", "DynamicSlider", "DynamicLock", 0.0f, 40.0f, 400, 1, 0.0f, 2},
    &VUNIVizVisualizationSettingAtt::GetStaticLODInfo,
    &VUNIVizVisualizationSettingAtt::GetDynamicLODInfo,
    &VUNIAVisualizationSettingAtt::put_StaticLOD,
    &VUNIAVisualizationSettingAtt::put_DynamicLOD,
};
}  // namespace

VUNLODFrame::VUNLODFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  // Without a setup sliders_ is never built.
  if (!setup) return;
  sliders_.Build(this, setup, kLODRows, &VUNLODFrame::OnStatic, &VUNLODFrame::OnDynamic);
}

VUNLODFrame::~VUNLODFrame() = default;

const char* VUNLODFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNLODFrame";
}

void VUNLODFrame::OnStatic(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  sliders_.OnStatic(controller_.get());
}

void VUNLODFrame::OnDynamic(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  sliders_.OnDynamic(controller_.get());
}

void VUNLODFrame::SetStaticLOD(float value) {
  sliders_.SetStatic(value);
}

void VUNLODFrame::SetDynamicLOD(float value) {
  sliders_.SetDynamic(value);
}
