// Setting frame of the Performance page for the halo around highlighted elements
// (HaloMode): one check button with its lock.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgCheckButton;
class VUNDlgLock;
class VUNIAVisualizationSettingAtt;

class VUNHaloFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNHaloFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNHaloFrame() override;
  const char* GetResourceFilename(int level) const override;

  void SetHaloMode(int on);

 private:
  void OnHalo(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNDlgCheckButton* halo_ = nullptr;
  VUNDlgLock* lock_ = nullptr;
  int haloMode_ = 0;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
