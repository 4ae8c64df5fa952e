#include "VUNCullFrame.h"

#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgSlider.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNCullFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
// One quality column: the label above its slider, both following the lock.
VUNDlgSlider* MakeCullSlider(VUNDlgFrame* inner, const VUNSettingFrameSetup& setup, const char* labelKey,
                             const char* sliderKey, const char* lockKey, VUNSettingInfoGetter info,
                             int column, int initial, VUNDlgLock*& lock) {
  auto* label = new VUNDlgLabel(inner, labelKey, 0);
  auto* slider = new VUNDlgSlider(inner, sliderKey, 0);
  slider->SetRange(0.0f, 40.0f, 40);
  slider->SetDecimalPoint(0);
  slider->SetCurrentValue(static_cast<float>(initial), 0);
  lock = setup.MakeLock(inner, lockKey, {info});
  VUNAssociate(lock, {label, slider});
  VUNPlace(lock, 0, column);
  VUNPlace(label, 0, column + 1, 126);
  VUNPlace(slider, 1, column + 1);
  return slider;
}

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

  staticValue_ = 2;
  dynamicValue_ = 3;
  static_ = MakeCullSlider(inner, setup, "StaticCullLabel", "StaticCullSlider", "StaticCullLock",
                           &VUNIVizVisualizationSettingAtt::GetStaticCullInfo, 0, staticValue_, staticLock_);
  dynamic_ =
      MakeCullSlider(inner, setup, "DynamicCullLabel", "DynamicCullSlider", "DynamicCullLock",
                     &VUNIVizVisualizationSettingAtt::GetDynamicCullInfo, 2, dynamicValue_, dynamicLock_);
  VUNListen(this, static_, VUNMethod(&VUNCullFrame::OnStatic));
  VUNListen(this, dynamic_, VUNMethod(&VUNCullFrame::OnDynamic));
}

VUNCullFrame::~VUNCullFrame() {
  VUNReleaseController(controller_);
  static_ = nullptr;
  dynamic_ = nullptr;
  staticLock_ = nullptr;
  dynamicLock_ = nullptr;
}

const char* VUNCullFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNCullFrame";
}

// A drag writes at every step, so the viewers can follow the thumb.
void VUNCullFrame::OnStatic(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!static_) return;
  staticValue_ = WholeValue(static_);
  if (controller_) controller_->put_StaticCull(staticValue_);
}

void VUNCullFrame::OnDynamic(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!dynamic_) return;
  dynamicValue_ = WholeValue(dynamic_);
  if (controller_) controller_->put_DynamicCull(dynamicValue_);
}

void VUNCullFrame::SetStaticCull(int value) {
  if (!static_) return;
  staticValue_ = value;
  static_->SetCurrentValue(static_cast<float>(value), 0);
}

void VUNCullFrame::SetDynamicCull(int value) {
  if (!dynamic_) return;
  dynamicValue_ = value;
  dynamic_->SetCurrentValue(static_cast<float>(value), 0);
}
