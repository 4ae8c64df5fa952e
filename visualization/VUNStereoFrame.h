// Setting frame of the Visualization page for stereo display (StereoMode): an On/Off radio
// pair with its lock. Each change the user makes is followed by a warning that it applies
// later ("NotifyMode").
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgLock;
class VUNDlgRadioButton;
class VUNIAVisualizationSettingAtt;

class VUNStereoFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNStereoFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNStereoFrame() override;
  const char* GetResourceFilename(int level) const override;

  // 1 checks "On", 0 checks "Off", silently and without a warning; other values change no
  // button.
  void SetStereoMode(int mode);

 private:
  void OnOn(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNDlgLock* lock_ = nullptr;
  VUNDlgRadioButton* on_ = nullptr;
  VUNDlgRadioButton* off_ = nullptr;
  int stereoMode_ = 0;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
