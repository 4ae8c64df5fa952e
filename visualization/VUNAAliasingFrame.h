// Setting frame of the Visualization page for anti-aliasing, built only with look level 2 or
// more. Two rows, each a check button whose companion is live only while it is checked:
// line anti-aliasing (AntiAliasingMode) with its offset in a spinner (AntiAliasingOffset),
// and full-scene anti-aliasing (FullSceneAntiAliasingMode) with the number of samples.
//
// Full-scene anti-aliasing has two encodings. The frame writes the controller's (off 0,
// "2x" 1, "4x" 2, "8x" 3, "16x" 4) and its setter receives the kernel's stored one (off 0 or
// 1, "2x" 2, "4x" 3, "8x" 4, "16x" 5); the controller translates between them.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgCheckButton;
class VUNDlgCombo;
class VUNDlgLock;
class VUNDlgSpinner;
class VUNIAVisualizationSettingAtt;

class VUNAAliasingFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNAAliasingFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNAAliasingFrame() override;
  const char* GetResourceFilename(int level) const override;

  // Checks "EdgesLines" for non-zero, silently, and makes the offset spinner follow it.
  void SetAntiAliasingMode(int on);
  // Shows the offset; it is written back only when it differs from the stored one.
  void SetAntiAliasingOffset(float value);
  // `stored` in the kernel's encoding: 0 and 1 uncheck "FullScene", 2 to 5 select "2x" to
  // "16x" and check it, above 5 check it and keep the row shown.
  void SetFullSceneAntiAliasingMode(unsigned int stored);

 private:
  void OnSwitch(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnOffset(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnSamples(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  // The samples row selected, as the controller's value (row + 1); writes nothing for no row.
  void WriteSamples();

  VUNDlgCheckButton* edgesLines_ = nullptr;
  VUNDlgSpinner* offset_ = nullptr;
  VUNDlgLock* lineLock_ = nullptr;
  VUNDlgCheckButton* fullScene_ = nullptr;
  VUNDlgCombo* samples_ = nullptr;
  VUNDlgLock* fullSceneLock_ = nullptr;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
