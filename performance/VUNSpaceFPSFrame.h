// Setting frame of the Performance page for the second minimum frame rate, the space one
// (MinimumSpaceFPSMode, NumberOfMinimumSpaceFPS): the same shape as VUNFPSFrame, with its
// own keys and attributes. Built from the kernel's current values; the page shows and
// places it only with the fuller look.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNFrameRateControls.h"
#include "VUNRef.h"

class VUNIAVisualizationSettingAtt;

class VUNSpaceFPSFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNSpaceFPSFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNSpaceFPSFrame() override;
  const char* GetResourceFilename(int level) const override;

  // Silent: checks the box and makes the slider live when `on` is non-zero.
  void SetSpaceFPSMode(int on);
  // Silent: shows the rate clamped to 1..30; the clamped value is not written back.
  void SetSpaceFPSValue(int rate);

 private:
  void OnMode(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnRate(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNFrameRateControls<> controls_;  // slider, mode and rate locks, check button, mode
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
