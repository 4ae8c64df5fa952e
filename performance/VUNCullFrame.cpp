/*
 * Ties a pair of integer sliders to the static and dynamic cull settings. The row table names the
 * widgets, the info getters for the locks and the controller's put methods; sliders_ is built from
 * it, and the frame then only forwards its callbacks and setters.
 */
#include "VUNCullFrame.h"

VUN_IMPLEMENT_CLASS(VUNCullFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
// Forty steps over 0 to 40 move a slider by 1. The static entry comes before the dynamic one in
// each pair.
const VUNQualitySliderRows<int> kCullRows = {
    "CullFrame",
    {"StaticCullLabel", "StaticCullSlider", "StaticCullLock", 0.0f, 40.0f, 40, 0, 2.0f, 0},
    {"DynamicCullLabel", "DynamicCullSlider", "DynamicCullLock", 0.0f, 40.0f, 40, 0, 3.0f, 2},
    &VUNIVizVisualizationSettingAtt::GetStaticCullInfo,
    &VUNIVizVisualizationSettingAtt::GetDynamicCullInfo,
    &VUNIAVisualizationSettingAtt::put_StaticCull,
    &VUNIAVisualizationSettingAtt::put_DynamicCull,
};
}  // namespace

VUNCullFrame::VUNCullFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  // Without a setup sliders_ is never built.
  if (!setup) return;
  sliders_.Build(this, setup, kCullRows, &VUNCullFrame::OnStatic, &VUNCullFrame::OnDynamic);
}

VUNCullFrame::~VUNCullFrame() = default;

const char* VUNCullFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNCullFrame";
}

void VUNCullFrame::OnStatic(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  sliders_.OnStatic(controller_.get());
}

void VUNCullFrame::OnDynamic(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  sliders_.OnDynamic(controller_.get());
}

void VUNCullFrame::SetStaticCull(int value) {
  sliders_.SetStatic(value);
}

void VUNCullFrame::SetDynamicCull(int value) {
  sliders_.SetDynamic(value);
}
