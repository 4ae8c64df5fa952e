#include "VUNLODFrame.h"

#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgSlider.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNLODFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
// The two quality columns: 0.0 to 40.0 in tenths.
constexpr VUNLabelledSliderRow kStaticRow{
    "StaticLabel", "StaticSlider", "StaticLock", 0.0f, 40.0f, 400, 1, 0.0f, 0};
constexpr VUNLabelledSliderRow kDynamicRow{
    "DynamicLabel", "DynamicSlider", "DynamicLock", 0.0f, 40.0f, 400, 1, 0.0f, 2};
}  // namespace

VUNLODFrame::VUNLODFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "LODFrame");

  static_ =
      VUNMakeLabelledSlider(inner, setup, kStaticRow, &VUNIVizVisualizationSettingAtt::GetStaticLODInfo);
  dynamic_ =
      VUNMakeLabelledSlider(inner, setup, kDynamicRow, &VUNIVizVisualizationSettingAtt::GetDynamicLODInfo);
  staticValue_ = 0.0f;
  dynamicValue_ = 0.0f;
  VUNListen(this, static_.slider, &VUNLODFrame::OnStatic);
  VUNListen(this, dynamic_.slider, &VUNLODFrame::OnDynamic);
}

VUNLODFrame::~VUNLODFrame() = default;

const char* VUNLODFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNLODFrame";
}

// A drag writes at every step, so the viewers can follow the thumb.
void VUNLODFrame::OnStatic(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!static_.slider) return;
  staticValue_ = static_.slider->GetCurrentValue();
  if (controller_) controller_->put_StaticLOD(staticValue_);
}

void VUNLODFrame::OnDynamic(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!dynamic_.slider) return;
  dynamicValue_ = dynamic_.slider->GetCurrentValue();
  if (controller_) controller_->put_DynamicLOD(dynamicValue_);
}

void VUNLODFrame::SetStaticLOD(float value) {
  if (!static_.slider) return;
  staticValue_ = value;
  VUNSetValue(static_.slider, value, VUNNotify::Silent);
}

void VUNLODFrame::SetDynamicLOD(float value) {
  if (!dynamic_.slider) return;
  dynamicValue_ = value;
  VUNSetValue(dynamic_.slider, value, VUNNotify::Silent);
}
