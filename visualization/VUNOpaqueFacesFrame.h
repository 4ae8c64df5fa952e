// Setting frame of the Visualization page for drawing faces opaque (OpaqueFaces): an On/Off
// radio pair with its lock. It has no setter: it shows the kernel's value when it is built.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgLock;
class VUNDlgRadioButton;
class VUNIAVisualizationSettingAtt;

class VUNOpaqueFacesFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNOpaqueFacesFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNOpaqueFacesFrame() override;
  const char* GetResourceFilename(int level) const override;

 private:
  void OnOn(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNDlgLock* lock_ = nullptr;
  VUNDlgRadioButton* on_ = nullptr;
  VUNDlgRadioButton* off_ = nullptr;
  int opaqueFaces_ = 0;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
