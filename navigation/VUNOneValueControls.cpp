/*
 * Implements the lock and value widget shared by the slider and spinner frames. Building shows the
 * kernel's value, OnValue carries a user change to the controller, and SetValue updates the
 * display only.
 */
#include "VUNOneValueControls.h"

#include <algorithm>

#include "VUNDlgFrame.h"
#include "VUNDlgLock.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"

template <class Widget>
void VUNOneValueControls<Widget>::BuildWidgets(VUNDlgFrame* frame, const VUNSettingFrameSetup& setup) {
  const VUNOneValueRow<Widget>& row = row_;
  VUNDlgFrame* inner = VUNMakeOptionsBox(frame, row.optionsBox);
  if (!inner) return;
  lock = setup.MakeLock(inner, row.lock, {row.info});
  VUNPlace(lock, 0, 0, 94);
  widget = new Widget(inner, row.widget, row.widgetStyle);
  // Range and format are set before the value is shown.
  row.setUp(widget);
  value = row.kernelValue();
  VUNSetValue(widget, static_cast<float>(value), VUNNotify::Silent);
  VUNAssociate(lock, {widget});
  VUNPlace(widget, 0, 1);
}

template <class Widget>
void VUNOneValueControls<Widget>::OnValue(VUNIAVisualizationSettingAtt* controller) {
  if (!widget) return;
  value = static_cast<int>(widget->GetCurrentValue());  // toward zero
  // The member keeps the new value even without a controller.
  if (controller) (controller->*row_.put)(value);
}

template <class Widget>
void VUNOneValueControls<Widget>::SetValue(int v) {
  // With a range of 0 to 100, 130 becomes 100.
  value = std::clamp(v, row_.minimum, row_.maximum);
  VUNSetValue(widget, static_cast<float>(value), VUNNotify::Silent);
}

// The bodies live in this file, so another widget type needs its own instantiation here.
template class VUNOneValueControls<VUNDlgSlider>;
template class VUNOneValueControls<VUNDlgSpinner>;
