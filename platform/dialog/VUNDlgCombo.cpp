#include "VUNDlgCombo.h"

#include "VUNDialogPrinter.h"

VUN_IMPLEMENT_CLASS(VUNDlgCombo, VUNKindImplementation, VUNDialog, "VUNNull")

VUNDlgCombo::VUNDlgCombo(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {}

VUNDlgCombo::~VUNDlgCombo() = default;

VUNNotification* VUNDlgCombo::GetComboSelectNotification() {
  static VUNNotification notification("VUNDlgCombo.Select");
  return &notification;
}

void VUNDlgCombo::SetLine(const VUNUnicodeString& text, int index, int) {
  if (index < 0 || index >= GetLineCount()) {
    lines_.push_back(text);
  } else {
    lines_.insert(lines_.begin() + index, text);
    if (select_ >= index) ++select_;  // the selected line stays selected
  }
  NotifyObserver(VUNDialogChange::kLines);
}

bool VUNDlgCombo::GetLine(int index, VUNUnicodeString& text) const {
  if (index < 0 || index >= GetLineCount()) return false;
  text = lines_[static_cast<std::size_t>(index)];
  return true;
}

void VUNDlgCombo::ClearLine() {
  lines_.clear();
  select_ = -1;
  NotifyObserver(VUNDialogChange::kLines);
}

void VUNDlgCombo::SetLines(const std::vector<VUNUnicodeString>& lines) {
  lines_ = lines;
  NotifyObserver(VUNDialogChange::kLines);
  if (select_ >= GetLineCount()) {
    select_ = -1;
    NotifyObserver(VUNDialogChange::kValue);
  }
}

void VUNDlgCombo::SetSelect(int index, int notify) {
  if (index < -1 || index >= GetLineCount()) return;
  if (index != select_) {
    select_ = index;
    NotifyObserver(VUNDialogChange::kValue);
  }
  if (notify) RaiseNotification(GetComboSelectNotification());
}

void VUNDlgCombo::SetVisibleTextWidth(int width) {
  textWidth_ = width;
  NotifyObserver(VUNDialogChange::kRange);
}

void VUNDlgCombo::SetDropDownTextWidth(int width) {
  dropDownWidth_ = width;
  NotifyObserver(VUNDialogChange::kRange);
}

bool VUNDlgCombo::UserSelect(int index) {
  if (!AcceptsUserInput() || index < 0 || index >= GetLineCount()) return false;
  SetSelect(index, 1);
  return true;
}

void VUNDlgCombo::DescribeState(std::string& out) const {
  out += " select=" + std::to_string(select_);
  out += " lines=[";
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i) out += ',';
    out += VUNDialogPrinter::Quote(lines_[i].str());
  }
  out += ']';
}
