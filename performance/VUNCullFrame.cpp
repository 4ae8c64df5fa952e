#include "VUNCullFrame.h"

#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgSlider.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNCullFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
// The two quality columns: whole values 0 to 40, starting at 2 and 3.
constexpr VUNLabelledSliderRow kStaticRow{
    "StaticCullLabel", "StaticCullSlider", "StaticCullLock", 0.0f, 40.0f, 40, 0, 2.0f, 0};
constexpr VUNLabelledSliderRow kDynamicRow{
    "DynamicCullLabel", "DynamicCullSlider", "DynamicCullLock", 0.0f, 40.0f, 40, 0, 3.0f, 2};

// The slider's value as a whole number, truncated toward zero; the slider keeps it in 0..40.
int WholeValue(const VUNDlgSlider* slider) {
  return static_cast<int>(slider->GetCurrentValue());
}
}  // namespace

VUNCullFrame::VUNCullFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "CullFrame");

  static_ =
      VUNMakeLabelledSlider(inner, setup, kStaticRow, &VUNIVizVisualizationSettingAtt::GetStaticCullInfo);
  dynamic_ =
      VUNMakeLabelledSlider(inner, setup, kDynamicRow, &VUNIVizVisualizationSettingAtt::GetDynamicCullInfo);
  staticValue_ = 2;
  dynamicValue_ = 3;
  VUNListen(this, static_.slider, &VUNCullFrame::OnStatic);
  VUNListen(this, dynamic_.slider, &VUNCullFrame::OnDynamic);
}

VUNCullFrame::~VUNCullFrame() = default;

const char* VUNCullFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNCullFrame";
}

// A drag writes at every step, so the viewers can follow the thumb.
void VUNCullFrame::OnStatic(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!static_.slider) return;
  staticValue_ = WholeValue(static_.slider);
  if (controller_) controller_->put_StaticCull(staticValue_);
}

void VUNCullFrame::OnDynamic(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!dynamic_.slider) return;
  dynamicValue_ = WholeValue(dynamic_.slider);
  if (controller_) controller_->put_DynamicCull(dynamicValue_);
}

void VUNCullFrame::SetStaticCull(int value) {
  if (!static_.slider) return;
  staticValue_ = value;
  VUNSetValue(static_.slider, static_cast<float>(value), VUNNotify::Silent);
}

void VUNCullFrame::SetDynamicCull(int value) {
  if (!dynamic_.slider) return;
  dynamicValue_ = value;
  VUNSetValue(dynamic_.slider, static_cast<float>(value), VUNNotify::Silent);
}
