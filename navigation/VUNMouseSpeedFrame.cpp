/*
 * Describes one slider as a constant row and leaves building, clamping and writing to the shared
 * one-value controls, so the frame itself only forwards calls. A drag reaches OnValue, which hands
 * the controller to the controls for the write.
 */
#include "VUNMouseSpeedFrame.h"

#include "VUNDlgSlider.h"
#include "VUNKernelSettingGetters.h"

VUN_IMPLEMENT_CLASS(VUNMouseSpeedFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
// The controls keep a reference to this row, not a copy, so it must outlive the frames; its static
// storage ensures that.
const VUNOneValueRow<VUNDlgSlider> kMouseSpeed = {
    "MouseSpeedFrame",
    "MouseSpeedSlider",
    "LockMouseSpeedValue",
    0,
    0,
    100,
    [](VUNDlgSlider* slider) { slider->SetRange(0.0f, 100.0f, 20); },  // steps of 5
    &VUNIVizVisualizationSettingAtt::GetMouseSpeedValueInfo,
    &VUNGetMouseSpeedValue,
    &VUNIAVisualizationSettingAtt::put_MouseSpeedValue,
};
}  // namespace

VUNMouseSpeedFrame::VUNMouseSpeedFrame(VUNDialog* parent, const VUNString& name, unsigned long long style)
    : VUNDlgFrame(parent, name, style), controls_(kMouseSpeed) {
  // When the setup tests false no widget is built, and SetMouseSpeedValue then still updates the
  // stored number.
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  controls_.Build(this, setup, &VUNMouseSpeedFrame::OnValue);
}

VUNMouseSpeedFrame::~VUNMouseSpeedFrame() = default;

const char* VUNMouseSpeedFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNMouseSpeedFrame";
}

void VUNMouseSpeedFrame::OnValue(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  controls_.OnValue(controller_.get());
}

void VUNMouseSpeedFrame::SetMouseSpeedValue(int speed) {
  controls_.SetValue(speed);
}
