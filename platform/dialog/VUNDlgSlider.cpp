#include "VUNDlgSlider.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "VUNDialogPrinter.h"
#include "VUNInputText.h"
#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNDlgSlider, VUNKindImplementation, VUNDialog, "VUNNull")

VUNDlgSlider::VUNDlgSlider(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {}

VUNDlgSlider::~VUNDlgSlider() = default;

VUNNotification* VUNDlgSlider::GetSliderDragNotification() {
  static VUNNotification notification("VUNDlgSlider.Drag");
  return &notification;
}

VUNNotification* VUNDlgSlider::GetSliderModifyNotification() {
  static VUNNotification notification("VUNDlgSlider.Modify");
  return &notification;
}

float VUNDlgSlider::Fit(float value) const {
  // The ends may be given in either order.
  const double low = std::min(minimum_, maximum_);
  const double high = std::max(minimum_, maximum_);
  // NaN goes to the low end, since clamp would let it through.
  double v = std::isnan(value) ? low : std::clamp(static_cast<double>(value), low, high);
  // With no steps or an empty range there is no grid, and the division by `step` is avoided.
  if (steps_ > 0 && high > low) {
    // The grid is computed in double so that 0.01 + 21 * 0.01 gives the float nearest 0.22.
    const double step = (high - low) / steps_;
    // For 0 to 1 in 4 steps, 0.6 is 2.4 steps of 0.25, which rounds to 2 and gives 0.5.
    v = low + std::round((v - low) / step) * step;
    // Rounding errors could put the last grid point just past the end.
    v = std::clamp(v, low, high);
  }
  return static_cast<float>(v);
}

void VUNDlgSlider::StoreValue(float value) {
  // The asked value is kept so that a range set afterwards fits it, not the value snapped
  // to the previous grid: code may set the value before the range.
  requested_ = value;
  const float fitted = Fit(value);
  if (fitted == value_) return;
  value_ = fitted;
  NotifyObserver(VUNDialogChange::kValue);
}

void VUNDlgSlider::SetRange(float minimum, float maximum, int steps) {
  minimum_ = minimum;
  maximum_ = maximum;
  steps_ = std::max(steps, 0);
  NotifyObserver(VUNDialogChange::kRange);
  // Without steps, 5 asked in a range of 0 to 1 is held as 1 and becomes 5 once the range is 0 to
  // 10.
  StoreValue(requested_);
}

void VUNDlgSlider::SetDecimalPoint(int decimals) {
  // Only stored and reported; it does not round the value.
  decimals_ = std::clamp(decimals, 0, 9);
  NotifyObserver(VUNDialogChange::kRange);
}

void VUNDlgSlider::SetCurrentValue(float value, int notify) {
  StoreValue(value);
  if (notify) RaiseNotification(GetSliderModifyNotification());
}

bool VUNDlgSlider::UserDrag(float value) {
  if (!AcceptsUserInput()) return false;
  StoreValue(value);
  RaiseNotification(GetSliderDragNotification());
  return true;
}

bool VUNDlgSlider::UserRelease(float value) {
  if (!AcceptsUserInput()) return false;
  SetCurrentValue(value, 1);
  return true;
}

void VUNDlgSlider::DescribeState(std::string& out) const {
  out += " value=" + VUNDialogPrinter::Number(value_);
  out += " range=" + VUNDialogPrinter::Number(minimum_) + ".." + VUNDialogPrinter::Number(maximum_);
  out += " steps=" + std::to_string(steps_);
  out += " decimals=" + std::to_string(decimals_);
}

VUNInputResult VUNDlgSlider::ReadInput(std::string_view text, const VUNDialog*, InputAction& play) {
  const std::optional<float> value = VUNInputText::Number(text);
  // A person cannot move the widget past its ends: a value outside them is refused, with the
  // range, rather than kept at the nearer end in silence.
  if (!value || *value < minimum_ || *value > maximum_)
    return VUNInputResult::BadValue(
        VUNMsgCatalog::Text("VUNDialogInput", "Expected.NumberFrom",
                            {VUNDialogPrinter::Number(minimum_), VUNDialogPrinter::Number(maximum_)}));
  play = [this, v = *value, text] { return VUNInputResult::Of(UserRelease(v), text); };
  return VUNInputResult::Played();
}

std::string VUNDlgSlider::InputForm() const {
  return "a number from " + VUNDialogPrinter::Number(GetMinimum()) + " to " +
         VUNDialogPrinter::Number(GetMaximum());
}
