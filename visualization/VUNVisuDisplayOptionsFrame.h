// Setting frame of the Visualization page for the display of the current scale in the 3D
// viewers (DisplayCurrentScale): an On/Off radio pair with its lock. Unlike the other frames
// it applies the value at once to every open navigation 3D viewer, when the user changes it
// and when the page loads it, without waiting for the editor's commit.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgLock;
class VUNDlgRadioButton;
class VUNIAVisualizationSettingAtt;

class VUNVisuDisplayOptionsFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNVisuDisplayOptionsFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNVisuDisplayOptionsFrame() override;
  const char* GetResourceFilename(int level) const override;

  // 1 checks "On", 0 checks "Off" (silently, nothing written); every value, these or any
  // other, goes to the navigation 3D viewers.
  void SetDisplayCurrentScale(int value);

 private:
  void OnOn(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  // Writes the value through the controller and shows it in the navigation 3D viewers.
  void ApplyDisplayCurrentScale(int value);
  static void ShowInNavigationViewers(int value);

  VUNDlgLock* lock_ = nullptr;
  VUNDlgRadioButton* on_ = nullptr;
  VUNDlgRadioButton* off_ = nullptr;
  int displayCurrentScale_ = 0;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
