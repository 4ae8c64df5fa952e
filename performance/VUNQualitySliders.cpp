/*
 * Implements a pair of quality sliders whose values travel in two directions. A user's move is
 * read from the slider, stored, and written to the controller through the member pointer in the
 * row table; a loaded value is stored and shown without reaching the controller. BuildWidgets has
 * to run first, since it supplies both the sliders and the table.
 */
#include "VUNQualitySliders.h"

#include "VUNDlgSlider.h"

namespace {
// The slider's value as the frame keeps it: whole values truncated toward zero (the slider
// keeps them within its range).
template <class Value>
Value ValueOf(const VUNDlgSlider* slider) {
  return static_cast<Value>(slider->GetCurrentValue());
}
}  // namespace

template <class Value, class Traits>
void VUNQualitySliders<Value, Traits>::BuildWidgets(VUNDlgFrame* frame, const Setup& setup,
                                                    const Rows& rows) {
  // Only the address is kept, and each later drag reads through it, so the table must outlive this
  // object.
  rows_ = &rows;
  VUNDlgFrame* inner = VUNMakeOptionsBox(frame, rows.optionsBox);
  staticSlider = VUNMakeLabelledSlider(inner, setup, rows.staticRow, rows.staticInfo);
  dynamicSlider = VUNMakeLabelledSlider(inner, setup, rows.dynamicRow, rows.dynamicInfo);
  staticValue = static_cast<Value>(rows.staticRow.initial);
  dynamicValue = static_cast<Value>(rows.dynamicRow.initial);
}

// A drag writes at every step, so the viewers can follow the thumb.
template <class Value, class Traits>
void VUNQualitySliders<Value, Traits>::OnStatic(Automation* controller) {
  // There is no slider until the widgets are built, and the call then changes nothing.
  if (!staticSlider.slider) return;
  staticValue = ValueOf<Value>(staticSlider.slider);
  // The value above is stored even when there is no controller to write it to.
  if (controller && rows_) (controller->*rows_->putStatic)(staticValue);
}

template <class Value, class Traits>
void VUNQualitySliders<Value, Traits>::OnDynamic(Automation* controller) {
  if (!dynamicSlider.slider) return;
  dynamicValue = ValueOf<Value>(dynamicSlider.slider);
  if (controller && rows_) (controller->*rows_->putDynamic)(dynamicValue);
}

template <class Value, class Traits>
void VUNQualitySliders<Value, Traits>::SetStatic(Value value) {
  if (!staticSlider.slider) return;
  staticValue = value;
  // Silent keeps the change from coming back through OnStatic, which would write the loaded value
  // to the controller.
  VUNSetValue(staticSlider.slider, static_cast<float>(value), VUNNotify::Silent);
}

template <class Value, class Traits>
void VUNQualitySliders<Value, Traits>::SetDynamic(Value value) {
  if (!dynamicSlider.slider) return;
  dynamicValue = value;
  VUNSetValue(dynamicSlider.slider, static_cast<float>(value), VUNNotify::Silent);
}

// The bodies live in this source, so these instantiations provide what the header declares extern;
// another value type or traits class needs its own line here to link.
template class VUNQualitySliders<float>;
template class VUNQualitySliders<int>;
