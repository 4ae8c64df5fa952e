#include "VUNDlgEditor.h"

#include <cstdio>
#include <cstdlib>

#include "VUNDialogPrinter.h"

VUN_IMPLEMENT_CLASS(VUNDlgEditor, VUNKindImplementation, VUNDialog, "VUNNull")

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
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  StoreText(buffer);
  if (notify) RaiseNotification(GetEditModifyNotification());
}

float VUNDlgEditor::GetFloatValue() const {
  return std::strtof(text_.ConvertToChar(), nullptr);
}

void VUNDlgEditor::SetIntegerValue(int value, int notify) {
  StoreText(std::to_string(value));
  if (notify) RaiseNotification(GetEditModifyNotification());
}

int VUNDlgEditor::GetIntegerValue() const {
  const long value = std::strtol(text_.ConvertToChar(), nullptr, 10);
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

bool VUNDlgEditor::UserType(const VUNUnicodeString& text) {
  if (!AcceptsUserInput() || (GetStyle() & VUNDlgEdtReadOnly)) return false;
  StoreText(text);
  RaiseNotification(GetEditModifyNotification());
  return true;
}

void VUNDlgEditor::DescribeState(std::string& out) const {
  out += " text=" + VUNDialogPrinter::Quote(text_.str());
}
