// What the mouse speed and rotation angle frames (VUNMouseSpeedFrame, VUNRotationAngleFrame)
// have in common: an options box with one lock and one value widget, a slider or a spinner,
// built from the kernel's current value; an int copy of the value; a silent setter that
// clamps; a callback that writes the value truncated toward zero. The frames differ in their
// keys, range, widget and attribute, given as a VUNOneValueRow.
#pragma once

#include <type_traits>

#include "VUNCommand.h"
#include "VUNSettingFrameKit.h"

class VUNDlgFrame;
class VUNDlgLock;

template <class Widget>
struct VUNOneValueRow {
  const char* optionsBox;
  const char* widget;
  const char* lock;
  unsigned long long widgetStyle;
  int minimum;
  int maximum;
  // Range, format and width of the widget.
  void (*setUp)(Widget* widget);
  VUNSettingInfoGetter info;
  int (*kernelValue)();
  HRESULT (VUNIAVisualizationSettingAtt::*put)(int);
};

template <class Widget>
class VUNOneValueControls {
 public:
  explicit VUNOneValueControls(const VUNOneValueRow<Widget>& row) : row_(row) {}

  // Builds the options box, the lock and the widget of `frame` with the kernel's value, and
  // registers `onValue` on the widget: a slider's drag and modify, a spinner's modify only.
  template <class Frame>
  void Build(Frame* frame, const VUNSettingFrameSetup& setup, VUNFrameCallback<Frame> onValue) {
    BuildWidgets(frame, setup);
    Listen(frame, onValue);
  }

  // The user changed the value: keep it and write it.
  void OnValue(VUNIAVisualizationSettingAtt* controller);
  // Silent: keeps and shows the value clamped to the row's range (kept even without a
  // widget); nothing is written.
  void SetValue(int value);

  // In the frames' member order.
  Widget* widget = nullptr;
  VUNDlgLock* lock = nullptr;
  int value = 0;

 private:
  void BuildWidgets(VUNDlgFrame* frame, const VUNSettingFrameSetup& setup);
  template <class Frame>
  void Listen(Frame* frame, VUNFrameCallback<Frame> onValue) {
    if constexpr (std::is_same_v<Widget, VUNDlgSpinner>)
      VUNListenModifyOnly(frame, widget, onValue);
    else
      VUNListen(frame, widget, onValue);
  }

  const VUNOneValueRow<Widget>& row_;
};

extern template class VUNOneValueControls<VUNDlgSlider>;
extern template class VUNOneValueControls<VUNDlgSpinner>;
