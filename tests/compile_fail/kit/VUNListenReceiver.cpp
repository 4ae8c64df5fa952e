// A frame registers its own callbacks. Built twice by the test of this folder: as written it
// registers a callback of the frame's own class and compiles; with VUN_WRONG_RECEIVER it
// registers a callback of another frame class on the frame, which must not compile.
#include "VUNDlgCheckButton.h"
#include "VUNDlgFrame.h"
#include "VUNSettingFrameKit.h"

class VUNFirstFrame : public VUNDlgFrame {
 public:
  using VUNDlgFrame::VUNDlgFrame;
  void OnFirst(VUNCommand*, VUNNotification*, VUNCommandClientData) {}
};

class VUNSecondFrame : public VUNDlgFrame {
 public:
  using VUNDlgFrame::VUNDlgFrame;
  void OnSecond(VUNCommand*, VUNNotification*, VUNCommandClientData) {}
  int state = 0;  // what OnSecond would reach beyond a VUNFirstFrame
};

void VUNRegisterOnFirst(VUNFirstFrame* frame, VUNDlgCheckButton* button) {
#ifdef VUN_WRONG_RECEIVER
  VUNListen(frame, button, &VUNSecondFrame::OnSecond);
#else
  VUNListen(frame, button, &VUNFirstFrame::OnFirst);
#endif
}
