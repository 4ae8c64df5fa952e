// Setting frame of the Navigation page for the speed of mouse-driven viewpoint manipulation
// (MouseSpeedValue, 0 to 100 on a slider in steps of 5). A drag writes at every step.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNOneValueControls.h"
#include "VUNRef.h"

class VUNDlgSlider;
class VUNIAVisualizationSettingAtt;

class VUNMouseSpeedFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNMouseSpeedFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNMouseSpeedFrame() override;
  const char* GetResourceFilename(int level) const override;

  // Silent: shows the speed clamped to 0..100; nothing is written.
  void SetMouseSpeedValue(int speed);

 private:
  void OnValue(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNOneValueControls<VUNDlgSlider> controls_;  // slider, lock, value
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
