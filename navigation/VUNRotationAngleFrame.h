// Setting frame of the Navigation page for the angle, in degrees, by which one keyboard
// rotation step turns the viewpoint (KeyboardRotationAngleValue, 0 to 360 in a spinner shown
// without decimals). Written when the spinner's value is modified, not on its buttons.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNOneValueControls.h"
#include "VUNRef.h"

class VUNDlgSpinner;
class VUNIAVisualizationSettingAtt;

class VUNRotationAngleFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNRotationAngleFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNRotationAngleFrame() override;
  const char* GetResourceFilename(int level) const override;

  // Silent: shows the angle clamped to 0..360; nothing is written.
  void SetKeyboardRotationAngleValue(int degrees);

 private:
  void OnValue(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNOneValueControls<VUNDlgSpinner> controls_;  // spinner, lock, value
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
