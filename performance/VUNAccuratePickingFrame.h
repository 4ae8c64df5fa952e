// Setting frame of the Performance page for picking: the picking window size
// (PickingWindowSize, 1 to 100), accurate picking (AccuratePickingMode) and the accurate
// picking window size (AccuratePickingWindowSize). The frame keeps
//   1 <= accurate size <= picking size <= 100
// for every value it writes: the accurate spinner's range follows the picking size, and
// shrinking the picking window pulls the accurate size down with it.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgFrame.h"
#include "VUNRef.h"

class VUNDlgCheckButton;
class VUNDlgLock;
class VUNDlgSpinner;
class VUNIAVisualizationSettingAtt;

class VUNAccuratePickingFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  static constexpr int kMinimumWindowSize = 1;
  static constexpr int kMaximumWindowSize = 100;

  VUNAccuratePickingFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNAccuratePickingFrame() override;
  const char* GetResourceFilename(int level) const override;

  // The setters are silent and write nothing. Callers set the picking size before the
  // accurate size, which it bounds.
  // Checks the box; the accurate spinner is live when `on` is non-zero and its lock allows.
  void SetAccuratePickingMode(int on);
  // Clamped to 1..100; the accurate spinner's range follows.
  void SetPickingWindowSize(int size);
  // Clamped to 1..picking size.
  void SetAccuratePickingWindowSize(int size);

 private:
  void OnPickingWindowSize(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnAccuratePickingMode(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData data);
  void OnAccuratePickingWindowSize(VUNCommand* publisher, VUNNotification* notification,
                                   VUNCommandClientData data);
  // The accurate spinner's range becomes 1 to the picking size.
  void ApplyAccurateRange();

  VUNDlgSpinner* picking_ = nullptr;
  VUNDlgSpinner* accurate_ = nullptr;
  VUNDlgCheckButton* accurateMode_ = nullptr;
  VUNDlgLock* pickingLock_ = nullptr;
  VUNDlgLock* accurateModeLock_ = nullptr;
  VUNDlgLock* accurateLock_ = nullptr;
  int pickingWindowSize_ = 4;
  int accuratePickingMode_ = 0;
  int accuratePickingWindowSize_ = 1;
  VUNRef<VUNIAVisualizationSettingAtt> controller_;
};
