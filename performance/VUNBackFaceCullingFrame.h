// Setting frame of the Performance page for back-face culling (BackFaceCullingMode): two
// check buttons that together encode one of four values, under one lock.
//
//   value  "BackFaceCulling"  "BackFaceCullingOnSolids"
//     0      unchecked          checked
//     1      checked            checked
//     2      checked            unchecked
//     3      unchecked          unchecked
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgCheckButton;
class VUNDlgLock;
class VUNIAVisualizationSettingAtt;

class VUNBackFaceCullingFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNBackFaceCullingFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNBackFaceCullingFrame() override;
  const char* GetResourceFilename(int level) const override;

  // Sets both boxes from the table above, silently; values outside 0 to 3 change nothing.
  void SetBackFaceCullingMode(int value);

 private:
  void OnCheck(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNDlgCheckButton* culling_ = nullptr;
  VUNDlgCheckButton* onSolids_ = nullptr;
  VUNDlgLock* lock_ = nullptr;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
