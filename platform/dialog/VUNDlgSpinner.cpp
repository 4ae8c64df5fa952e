#include "VUNDlgSpinner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "VUNDialogPrinter.h"
#include "VUNInputText.h"
#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNDlgSpinner, VUNKindImplementation, VUNDialog, "VUNNull")

namespace {

// True for a printf format with exactly one floating conversion (flags, width and precision
// allowed) and otherwise only text and "%%": the only formats safe to use with a double.
bool IsFloatFormat(const std::string& format) {
  // The scan follows the printf order of flags, width, precision and conversion letter. "%5.2f"
  // passes; "%d", "%lf", "%*f" and a lone '%' at the end fail at the letter test, and "%f %f"
  // fails the final count.
  int conversions = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    ++i;
    if (i < format.size() && format[i] == '%') continue;
    while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos) ++i;
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
    if (i < format.size() && format[i] == '.') {
      ++i;
      while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
    }
    if (i >= format.size() || std::string_view("fFeEgG").find(format[i]) == std::string_view::npos)
      return false;
    ++conversions;
  }
  return conversions == 1;
}

}  // namespace

VUNDlgSpinner::VUNDlgSpinner(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {}

VUNDlgSpinner::~VUNDlgSpinner() = default;

VUNNotification* VUNDlgSpinner::GetSpinnerModifyNotification() {
  static VUNNotification notification("VUNDlgSpinner.Modify");
  return &notification;
}

VUNNotification* VUNDlgSpinner::GetSpinnerBtnUpNotification() {
  static VUNNotification notification("VUNDlgSpinner.BtnUp");
  return &notification;
}

VUNNotification* VUNDlgSpinner::GetSpinnerBtnDownNotification() {
  static VUNNotification notification("VUNDlgSpinner.BtnDown");
  return &notification;
}

float VUNDlgSpinner::GetStep() const {
  // With no steps the buttons leave the value where it is, and the division by zero is avoided.
  if (steps_ <= 0) return 0.0f;
  return static_cast<float>((static_cast<double>(maximum_) - minimum_) / steps_);
}

float VUNDlgSpinner::Clamp(float value) const {
  // The bounds may come in either order, while std::clamp needs low <= high. NaN is caught first
  // because it compares false with both bounds and would come back unchanged.
  const float low = std::min(minimum_, maximum_);
  const float high = std::max(minimum_, maximum_);
  if (std::isnan(value)) return low;
  return std::clamp(value, low, high);
}

void VUNDlgSpinner::StoreValue(float value) {
  const float fitted = Clamp(value);
  // The comparison comes after clamping: with 100 stored in 0 to 100, a new value of 101 tells the
  // observer nothing.
  if (fitted == value_) return;
  value_ = fitted;
  NotifyObserver(VUNDialogChange::kValue);
}

void VUNDlgSpinner::SetRange(float minimum, float maximum, int steps, int flag) {
  minimum_ = minimum;
  maximum_ = maximum;
  steps_ = std::max(steps, 0);
  rangeFlag_ = flag;
  NotifyObserver(VUNDialogChange::kRange);
  // Must follow the new bounds: a value of 80 becomes 50 when the range shrinks to 0 to 50. No
  // modify notification is raised for it.
  StoreValue(value_);
}

void VUNDlgSpinner::SetFormat(const char* format) {
  // The stored format goes to snprintf with one double, so a null or unsuitable one is replaced
  // here, before it can be used.
  format_ = format && IsFloatFormat(format) ? format : "%g";
  NotifyObserver(VUNDialogChange::kRange);
}

void VUNDlgSpinner::SetVisibleTextWidth(int width) {
  textWidth_ = width;
  NotifyObserver(VUNDialogChange::kRange);
}

void VUNDlgSpinner::SetCurrentValue(float value, int notify) {
  StoreValue(value);
  // Comes last: callbacks read the new value, and nothing of the spinner is touched after they
  // return.
  if (notify) RaiseNotification(GetSpinnerModifyNotification());
}

std::string VUNDlgSpinner::GetDisplayedText() const {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format_.c_str(), static_cast<double>(value_));
  return buffer;
}

bool VUNDlgSpinner::UserType(float value) {
  if (!AcceptsUserInput()) return false;
  SetCurrentValue(value, 1);
  return true;
}

bool VUNDlgSpinner::UserUp() {
  return UserStep(1, GetSpinnerBtnUpNotification());
}

bool VUNDlgSpinner::UserDown() {
  return UserStep(-1, GetSpinnerBtnDownNotification());
}

bool VUNDlgSpinner::UserStep(int direction, VUNNotification* button) {
  if (!AcceptsUserInput()) return false;
  // From 99.5 in 0 to 100 with a step of 1, up gives 100; another up leaves 100, yet both
  // notifications are still raised.
  StoreValue(static_cast<float>(static_cast<double>(value_) + direction * static_cast<double>(GetStep())));
  // A step is a change of the value like a typed one: a frame that listens to the modify
  // notification alone sees it. The button notification follows, for frames that act on the
  // steps themselves; the modify callback may have destroyed the spinner.
  const std::weak_ptr<const void> life = LifeToken();
  RaiseNotification(GetSpinnerModifyNotification());
  if (!life.expired()) RaiseNotification(button);
  return true;
}

void VUNDlgSpinner::DescribeState(std::string& out) const {
  out += " value=" + VUNDialogPrinter::Number(value_);
  out += " text=" + VUNDialogPrinter::Quote(GetDisplayedText());
  out += " range=" + VUNDialogPrinter::Number(minimum_) + ".." + VUNDialogPrinter::Number(maximum_);
  out += " steps=" + std::to_string(steps_);
  out += " flag=" + std::to_string(rangeFlag_);
  out += " format=" + VUNDialogPrinter::Quote(format_);
  out += " width=" + std::to_string(textWidth_);
}

VUNInputResult VUNDlgSpinner::ReadInput(std::string_view text, const VUNDialog*, InputAction& play) {
  const std::optional<float> value = VUNInputText::Number(text);
  // A person cannot move the widget past its ends: a value outside them is refused, with the
  // range, rather than kept at the nearer end in silence.
  if (!value || *value < minimum_ || *value > maximum_)
    return VUNInputResult::BadValue(
        VUNMsgCatalog::Text("VUNDialogInput", "Expected.NumberFrom",
                            {VUNDialogPrinter::Number(minimum_), VUNDialogPrinter::Number(maximum_)}));
  play = [this, v = *value, text] { return VUNInputResult::Of(UserType(v), text); };
  return VUNInputResult::Played();
}

std::string VUNDlgSpinner::InputForm() const {
  return "a number from " + VUNDialogPrinter::Number(GetMinimum()) + " to " +
         VUNDialogPrinter::Number(GetMaximum());
}
