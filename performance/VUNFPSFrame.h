// Setting frame of the Performance page for the minimum frame rate (MinimumFPSMode,
// NumberOfMinimumFPS): a check button switches the requirement on and a slider, live only
// while it is checked, gives the rate (1 to 30). Built from the kernel's current values;
// the page shows and places it only with the fuller look.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNFrameRateControls.h"
#include "VUNRef.h"

class VUNIAVisualizationSettingAtt;

class VUNFPSFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNFPSFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNFPSFrame() override;
  const char* GetResourceFilename(int level) const override;

  // Silent: checks the box and makes the slider live when `on` is non-zero.
  void SetFPSMode(int on);
  // Silent: shows the rate clamped to 1..30; the clamped value is not written back.
  void SetFPSValue(int rate);

 private:
  void OnMode(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnRate(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNFrameRateControls<> controls_;  // slider, mode and rate locks, check button, mode
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
