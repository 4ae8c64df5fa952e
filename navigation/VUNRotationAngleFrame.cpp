/*
 * Supplies a spinner description to the shared one-value controls and forwards the callback and
 * the setter to them. The constructor binds the controls to the row first, and creates widgets
 * only once the setup has succeeded.
 */
#include "VUNRotationAngleFrame.h"

#include "VUNDlgSpinner.h"
#include "VUNKernelSettingGetters.h"

VUN_IMPLEMENT_CLASS(VUNRotationAngleFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
const VUNOneValueRow<VUNDlgSpinner> kRotationAngle = {
    "RotationAngleFrame",
    "RotationAngleSlider",  // a spinner despite its key
    "LockRotationAngle",
    0x40000,
    0,
    360,
    [](VUNDlgSpinner* spinner) {
      // Repeats the row's 0 and 360, and the two must stay equal: SetValue clamps with the row, so
      // 400 becomes 360, while the spinner works with the range given here.
      spinner->SetRange(0.0f, 360.0f, 360, 1);  // whole degrees
      // Three characters are enough for the widest value, 360.
      spinner->SetVisibleTextWidth(3);
      spinner->SetFormat("%.0f");
    },
    &VUNIVizVisualizationSettingAtt::GetKeyboardRotationAngleValueInfo,
    &VUNGetKeyboardRotationAngleValue,
    &VUNIAVisualizationSettingAtt::put_KeyboardRotationAngleValue,
};
}  // namespace

VUNRotationAngleFrame::VUNRotationAngleFrame(VUNDialog* parent, const VUNString& name,
                                             unsigned long long style)
    : VUNDlgFrame(parent, name, style), controls_(kRotationAngle) {
  VUNSettingFrameSetup setup(controller_);
  if (!setup) return;
  controls_.Build(this, setup, &VUNRotationAngleFrame::OnValue);
}

VUNRotationAngleFrame::~VUNRotationAngleFrame() = default;

const char* VUNRotationAngleFrame::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "VUNRotationAngleFrame";
}

void VUNRotationAngleFrame::OnValue(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  controls_.OnValue(controller_.get());
}

void VUNRotationAngleFrame::SetKeyboardRotationAngleValue(int degrees) {
  controls_.SetValue(degrees);
}
