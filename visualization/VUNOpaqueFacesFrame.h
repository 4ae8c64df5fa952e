// Setting frame of the Visualization page for drawing faces opaque (OpaqueFaces): an On/Off
// radio pair with its lock. It shows the kernel's value when it is built and each time the
// page loads (SetOpaqueFaces), so that a reset or a rollback does not leave it stale.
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
  // Checks "On" for 1 and "Off" for 0, silently.
  void SetOpaqueFaces(int mode);

 private:
  void OnOn(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNDlgLock* lock_ = nullptr;
  VUNDlgRadioButton* on_ = nullptr;
  VUNDlgRadioButton* off_ = nullptr;
  int opaqueFaces_ = 0;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
