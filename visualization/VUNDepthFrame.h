// Setting frame of the Visualization page for drawing every element in the depth buffer
// (AllZBufferElementMode): one check button with its lock. The box starts checked until the
// page loads the stored value.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgCheckButton;
class VUNDlgLock;
class VUNIAVisualizationSettingAtt;

class VUNDepthFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNDepthFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNDepthFrame() override;
  const char* GetResourceFilename(int level) const override;

  // Shows the value silently; non-zero checks the box.
  void SetAllZBufferElementMode(int on);

 private:
  void OnCheck(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNDlgCheckButton* check_ = nullptr;
  VUNDlgLock* lock_ = nullptr;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
