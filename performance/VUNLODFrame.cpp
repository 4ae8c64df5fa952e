#include "VUNLODFrame.h"

#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgSlider.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNLODFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
// One quality column: the label above its slider, both following the lock.
VUNDlgSlider* MakeQualitySlider(VUNDlgFrame* inner, const VUNSettingFrameSetup& setup, const char* labelKey,
                                const char* sliderKey, const char* lockKey, VUNSettingInfoGetter info,
                                int column, VUNDlgLock*& lock) {
  auto* label = new VUNDlgLabel(inner, labelKey, 0);
  auto* slider = new VUNDlgSlider(inner, sliderKey, 0);
  slider->SetRange(0.0f, 40.0f, 400);
  slider->SetDecimalPoint(1);
  slider->SetCurrentValue(0.0f, 0);
  lock = setup.MakeLock(inner, lockKey, {info});
  VUNAssociate(lock, {label, slider});
  VUNPlace(lock, 0, column);
  VUNPlace(label, 0, column + 1, 126);
  VUNPlace(slider, 1, column + 1);
  return slider;
}
}  // namespace

VUNLODFrame::VUNLODFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style) {
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  VUNDlgFrame* inner = VUNMakeOptionsBox(this, "LODFrame");

  static_ = MakeQualitySlider(inner, setup, "StaticLabel", "StaticSlider", "StaticLock",
                              &VUNIVizVisualizationSettingAtt::GetStaticLODInfo, 0, staticLock_);
  dynamic_ = MakeQualitySlider(inner, setup, "DynamicLabel", "DynamicSlider", "DynamicLock",
                               &VUNIVizVisualizationSettingAtt::GetDynamicLODInfo, 2, dynamicLock_);
  staticValue_ = 0.0f;
  dynamicValue_ = 0.0f;
  VUNListen(this, static_, VUNMethod(&VUNLODFrame::OnStatic));
  VUNListen(this, dynamic_, VUNMethod(&VUNLODFrame::OnDynamic));
}

VUNLODFrame::~VUNLODFrame() {
  VUNReleaseController(controller_);
  static_ = nullptr;
  dynamic_ = nullptr;
  staticLock_ = nullptr;
  dynamicLock_ = nullptr;
}

const char* VUNLODFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNLODFrame";
}

// A drag writes at every step, so the viewers can follow the thumb.
void VUNLODFrame::OnStatic(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!static_) return;
  staticValue_ = static_->GetCurrentValue();
  if (controller_) controller_->put_StaticLOD(staticValue_);
}

void VUNLODFrame::OnDynamic(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!dynamic_) return;
  dynamicValue_ = dynamic_->GetCurrentValue();
  if (controller_) controller_->put_DynamicLOD(dynamicValue_);
}

void VUNLODFrame::SetStaticLOD(float value) {
  if (!static_) return;
  staticValue_ = value;
  static_->SetCurrentValue(value, 0);
}

void VUNLODFrame::SetDynamicLOD(float value) {
  if (!dynamic_) return;
  dynamicValue_ = value;
  dynamic_->SetCurrentValue(value, 0);
}
