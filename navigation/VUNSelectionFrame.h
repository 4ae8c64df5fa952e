// Setting frame of the Navigation page for picking in the 3D viewers: preselection
// (PreSelectionMode), the other-selection aid's timeout (OtherSelectionTimeoutActivity,
// OtherSelectionTimeout, one lock for both), the preselection navigator of the arrow keys,
// z-buffer and bounding-box selection, the largest number the selection-move manipulator takes
// (MaxSelectionMove) and the drill aids (DisplayDrillList, AuxiliaryDrillViewer, FaceHLDrill,
// DisplayImmersiveDrillViewer). A column of check buttons with two spinners; every widget
// writes its attribute at once and the setters are silent.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgCheckButton;
class VUNDlgLock;
class VUNDlgSpinner;
class VUNIAVisualizationSettingAtt;

class VUNSelectionFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  VUNSelectionFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNSelectionFrame() override;
  const char* GetResourceFilename(int level) const override;

  // The check buttons of the attributes, each checked when its value is non-zero.
  void SetPreSelectionMode(int on);
  void SetPreSelNavigatorStartedByArrowKeys(int on);
  void SetNoZBufferSelectionMode(int on);
  void SetBoundingBoxSelectionMode(int on);
  void SetDisplayDrillList(int on);
  void SetAuxiliaryDrillViewer(int on);
  void SetFaceHLDrill(int on);
  void SetDisplayImmersiveDrillViewer(int on);
  // The timeout box; the timeout spinner is live only when `on` is non-zero and its lock
  // allows it.
  void SetOtherSelectionTimeoutActivity(int on);
  // Seconds, shown with one decimal.
  void SetOtherSelectionTimeout(float seconds);
  void SetMaxSelectionMove(unsigned int maximum);

  // The plain check buttons, each with its own lock, in the frame's row order.
  enum Switch {
    kPreSelection,
    kArrowKeys,
    kNoZBuffer,
    kBoundingBox,
    kDrillList,
    kAuxiliaryDrill,
    kFaceHLDrill,
    kImmersiveDrill,
    kSwitchCount
  };

 private:
  void OnCheck(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnSpinner(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void SetSwitch(Switch which, int on);

  VUNDlgCheckButton* switches_[kSwitchCount] = {};
  VUNDlgLock* switchLocks_[kSwitchCount] = {};
  VUNDlgCheckButton* timeoutCheck_ = nullptr;
  VUNDlgSpinner* timeout_ = nullptr;
  VUNDlgLock* timeoutLock_ = nullptr;
  VUNDlgSpinner* maximum_ = nullptr;
  VUNDlgLock* maximumLock_ = nullptr;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
