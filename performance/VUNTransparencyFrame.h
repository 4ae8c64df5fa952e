// Setting frame of the Performance page for the transparency quality (TransparencyMode): a
// Low/High radio pair, 0 for "LowRadioButton" and 1 for "HighRadioButton", under one lock
// that covers the whole frame.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgLock;
class VUNDlgRadioButton;
class VUNIAVisualizationSettingAtt;

class VUNTransparencyFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNTransparencyFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNTransparencyFrame() override;
  const char* GetResourceFilename(int level) const override;

  // 0 selects Low, any other value High, silently (nothing is written).
  void SetTransparencyMode(int mode);

 private:
  void OnRadio(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNDlgRadioButton* low_ = nullptr;
  VUNDlgRadioButton* high_ = nullptr;
  VUNDlgLock* lock_ = nullptr;
  int transparencyMode_ = 0;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
