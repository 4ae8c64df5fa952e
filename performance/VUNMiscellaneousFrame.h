// Setting frame of the Performance page for the remaining rendering switches: isoparametric
// curve generation with its curve count (IsoparGenerationMode, NbIsopars, one lock for
// both), two-side lighting (TwoSideLightingMode), the light viewer (LightViewerMode) and,
// where the kernel allows shaders, the shader mode (ShaderMode). A user's change of the
// isoparametric switch shows a warning.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgCheckButton;
class VUNDlgLock;
class VUNDlgSpinner;
class VUNIAVisualizationSettingAtt;

class VUNMiscellaneousFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNMiscellaneousFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNMiscellaneousFrame() override;
  const char* GetResourceFilename(int level) const override;

  // Silent (no write, no warning); the curve-count spinner follows the box and the lock.
  void SetIsoparGeneration(int on);
  // Silent.
  void SetNbIsopars(int n);
  // With notification: the callback writes the value back.
  void SetTwoSideLightingMode(int on);
  void SetLightViewerMode(int on);
  // As above, and only while ShaderPossible() is non-zero.
  void SetShaderMode(int on);

 private:
  void OnChange(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);

  VUNDlgCheckButton* isopar_ = nullptr;
  VUNDlgCheckButton* twoSide_ = nullptr;
  VUNDlgCheckButton* lightViewer_ = nullptr;
  VUNDlgCheckButton* shader_ = nullptr;  // null without shader support
  VUNDlgLock* isoparLock_ = nullptr;
  VUNDlgLock* twoSideLock_ = nullptr;
  VUNDlgLock* lightViewerLock_ = nullptr;
  VUNDlgLock* shaderLock_ = nullptr;  // null without shader support
  VUNDlgSpinner* nbIsopars_ = nullptr;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
