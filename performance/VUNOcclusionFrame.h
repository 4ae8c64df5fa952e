// Setting frame of the Performance page for occlusion culling (OcclusionCullingMode): one
// check button with its lock, exactly the halo frame with its own keys.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgCheckButton;
class VUNDlgLock;
class VUNIAVisualizationSettingAtt;

class VUNOcclusionFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNOcclusionFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNOcclusionFrame() override;
  const char* GetResourceFilename(int level) const override;

  // Checks the box when `on` is non-zero, with notification: the callback writes it back.
  void SetOcclusionMode(int on);

 private:
  void OnOcclusion(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNDlgCheckButton* occlusion_ = nullptr;
  VUNDlgLock* lock_ = nullptr;
  int occlusionMode_ = 0;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
