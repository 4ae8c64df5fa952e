#include "VUNDlgEditor.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "VUNDialogPrinter.h"
#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNDlgEditor, VUNKindImplementation, VUNDialog, "VUNNull")

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kMinusSign = "\xE2\x88\x92";  // U+2212, as some keyboards type it
// Numbers below this magnitude round to a finite float (FLT_MAX plus half its last unit).
constexpr double kFloatRoundingLimit = 0x1.ffffffp+127;

// Reads the number at the start of `text` (after blanks) without regard to the C locale, so
// that "12.5" reads the same in every session. Returns the number of bytes read, 0 when
// there is no finite number there.
std::size_t ReadNumber(std::string_view text, double& value) {
  std::size_t pos = text.find_first_not_of(kBlanks);
  if (pos == std::string_view::npos) return 0;
  bool negative = false;
  if (text.substr(pos, kMinusSign.size()) == kMinusSign) {
    negative = true;
    pos += kMinusSign.size();
  } else if (text[pos] == '+' || text[pos] == '-') {
    negative = text[pos] == '-';
    ++pos;
  }
  // One sign only: from_chars would take a second '-' itself.
  if (pos >= text.size() || text[pos] == '+' || text[pos] == '-') return 0;
  double read = 0;
  const char* first = text.data() + pos;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), read);
  if (error != std::errc() || !std::isfinite(read)) return 0;
  value = negative ? -read : read;
  return static_cast<std::size_t>(end - text.data());
}

double LeadingNumber(const VUNUnicodeString& text) {
  double value = 0;
  return ReadNumber(text.str(), value) > 0 ? value : 0.0;
}

// The shortest "%g"-like text that reads back as the same float: 12.5 gives "12.5", 0.1f gives
// "0.1" and 1234567 gives "1234567" where "%g" would lose digits.
std::string FloatText(float value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
  char buffer[64];
  for (int precision = 6;; ++precision) {
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    if (error != std::errc()) return "0";
    float back = 0;
    std::from_chars(buffer, end, back);
    if (back == value || precision >= 9) return std::string(buffer, end);
  }
}

}  // namespace

VUNDlgEditor::VUNDlgEditor(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {}

VUNDlgEditor::~VUNDlgEditor() = default;

VUNNotification* VUNDlgEditor::GetEditModifyNotification() {
  static VUNNotification notification("VUNDlgEditor.Modify");
  return &notification;
}

void VUNDlgEditor::StoreText(const VUNUnicodeString& text) {
  if (text == text_) return;
  text_ = text;
  NotifyObserver(VUNDialogChange::kValue);
}

void VUNDlgEditor::SetText(const VUNUnicodeString& text) {
  StoreText(text);
}

void VUNDlgEditor::SetLine(const VUNUnicodeString& text) {
  StoreText(text);
}

void VUNDlgEditor::SetFloatValue(float value, int notify) {
  StoreText(FloatText(value));
  if (notify) RaiseNotification(GetEditModifyNotification());
}

float VUNDlgEditor::GetFloatValue() const {
  // A text set by the code may hold more than a float: it saturates rather than overflows.
  const double value = LeadingNumber(text_);
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

void VUNDlgEditor::SetIntegerValue(int value, int notify) {
  StoreText(std::to_string(value));
  if (notify) RaiseNotification(GetEditModifyNotification());
}

int VUNDlgEditor::GetIntegerValue() const {
  const double value = std::trunc(LeadingNumber(text_));
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

void VUNDlgEditor::SetVisibleTextWidth(int width) {
  textWidth_ = width;
  NotifyObserver(VUNDialogChange::kRange);
}

void VUNDlgEditor::SetMaxCharacterWidth(int width) {
  maxCharacters_ = width;
  NotifyObserver(VUNDialogChange::kRange);
}

bool VUNDlgEditor::ParseNumber(std::string_view text, double& value) {
  double read = 0;
  const std::size_t end = ReadNumber(text, read);
  if (end == 0 || text.find_first_not_of(kBlanks, end) != std::string_view::npos) return false;
  value = read;
  return true;
}

bool VUNDlgEditor::ParseInteger(std::string_view text, int& value) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  bool negative = false;
  constexpr std::string_view kMinus = "\u2212";
  if (text.starts_with(kMinus)) {
    negative = true;
    text.remove_prefix(kMinus.size());
  } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 10) return false;
  long long magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
  }
  const long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue < INT_MIN || signedValue > INT_MAX) return false;
  value = static_cast<int>(signedValue);
  return true;
}

bool VUNDlgEditor::AcceptsText(const VUNUnicodeString& text) const {
  if (!IsNumeric()) return true;
  if (IsInteger()) {
    int value = 0;
    return ParseInteger(text.str(), value);
  }
  // The field's values are read as floats: a number no float holds is not one it takes.
  double value = 0;
  return ParseNumber(text.str(), value) && std::fabs(value) < kFloatRoundingLimit;
}

bool VUNDlgEditor::UserType(const VUNUnicodeString& text) {
  if (!AcceptsUserInput() || (GetStyle() & VUNDlgEdtReadOnly)) return false;
  if (!IsNumeric()) {
    StoreText(text);
    RaiseNotification(GetEditModifyNotification());
    return true;
  }
  // The user selects the content and types over it, one character (not byte) at a time.
  const VUNUnicodeString previous = text_;
  const std::string& typed = text.str();
  if (typed.empty()) StoreText(VUNUnicodeString());
  for (std::size_t end = 1; end <= typed.size(); ++end) {
    const bool insideCharacter =
        end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80;
    if (!insideCharacter) StoreText(std::string_view(typed).substr(0, end));
  }
  // End of input.
  if (!AcceptsText(text)) {
    StoreText(previous);
    return false;
  }
  RaiseNotification(GetEditModifyNotification());
  return true;
}

void VUNDlgEditor::DescribeState(std::string& out) const {
  if (IsInteger())
    out += " integer";
  else if (IsNumeric())
    out += " numeric";
  out += " text=" + VUNDialogPrinter::Quote(text_.str());
}

VUNInputResult VUNDlgEditor::ReadInput(std::string_view text, const VUNDialog*, InputAction& play) {
  VUNUnicodeString typed{std::string(text)};
  // A numeric field would refuse the text at the end of the input: say why before typing.
  if (!AcceptsText(typed))
    return VUNInputResult::BadValue(IsInteger()
                                        ? VUNMsgCatalog::Text("VUNDialogInput", "Expected.WholeNumber")
                                        : VUNMsgCatalog::Text("VUNDialogInput", "Expected.Number"));
  play = [this, typed, text] { return VUNInputResult::Of(UserType(typed), text); };
  return VUNInputResult::Played();
}

std::string VUNDlgEditor::InputForm() const {
  if (GetStyle() & VUNDlgEdtInteger) return "a whole number";
  return IsNumeric() ? "a number" : "a text";
}
