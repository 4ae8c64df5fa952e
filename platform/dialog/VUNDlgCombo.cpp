/*
 * Keeps a list of lines and the index of the selected one, reading the lines either from its own
 * vector or from a table it merely points to. Edits of single lines first turn a shared table into
 * an own copy. The observer hears of lines and selection as separate changes, and the select
 * notification is raised only by SetSelect, which a user's pick and text input also reach.
 */
#include "VUNDlgCombo.h"

#include <optional>
#include <string>
#include <utility>

#include "VUNDialogPrinter.h"
#include "VUNInputText.h"
#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNDlgCombo, VUNKindImplementation, VUNDialog, "VUNNull")

VUNDlgCombo::VUNDlgCombo(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {}

VUNDlgCombo::~VUNDlgCombo() = default;

VUNNotification* VUNDlgCombo::GetComboSelectNotification() {
  static VUNNotification notification("VUNDlgCombo.Select");
  return &notification;
}

// Copies before dropping the pointer, so the shared table itself is never written to. With own
// lines already in place it copies nothing.
std::vector<VUNUnicodeString>& VUNDlgCombo::OwnLines() {
  if (shared_) {
    lines_ = *shared_;
    shared_ = nullptr;
  }
  return lines_;
}

void VUNDlgCombo::SetLine(const VUNUnicodeString& text, int index, int) {
  std::vector<VUNUnicodeString>& lines = OwnLines();
  if (index < 0 || index >= GetLineCount()) {
    lines.push_back(text);
  } else {
    lines.insert(lines.begin() + index, text);
    if (select_ >= index) ++select_;  // the selected line stays selected
  }
  NotifyObserver(VUNDialogChange::kLines);
}

bool VUNDlgCombo::GetLine(int index, VUNUnicodeString& text) const {
  if (index < 0 || index >= GetLineCount()) return false;
  text = Lines()[static_cast<std::size_t>(index)];
  return true;
}

void VUNDlgCombo::ClearLine() {
  // Drops the shared table directly, as copying lines only to clear them would be wasted.
  shared_ = nullptr;
  lines_.clear();
  select_ = -1;
  NotifyObserver(VUNDialogChange::kLines);
}

void VUNDlgCombo::SetLines(const std::vector<VUNUnicodeString>& lines) {
  lines_ = lines;  // before shared_ is dropped: `lines` may be the shared list
  shared_ = nullptr;
  LinesReplaced();
}

void VUNDlgCombo::SetLines(std::vector<VUNUnicodeString>&& lines) {
  lines_ = std::move(lines);
  shared_ = nullptr;
  LinesReplaced();
}

void VUNDlgCombo::ShareLines(const std::vector<VUNUnicodeString>& lines) {
  shared_ = &lines;
  lines_.clear();
  LinesReplaced();
}

void VUNDlgCombo::LinesReplaced() {
  NotifyObserver(VUNDialogChange::kLines);
  if (select_ >= GetLineCount()) {
    select_ = -1;
    NotifyObserver(VUNDialogChange::kValue);
  }
}

void VUNDlgCombo::SetSelect(int index, int notify) {
  // On an empty combo only -1 passes. A program may clear the selection this way; UserSelect
  // refuses -1.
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
  const std::vector<VUNUnicodeString>& lines = Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += ',';
    out += VUNDialogPrinter::Quote(lines[i].str());
  }
  out += ']';
}

VUNInputResult VUNDlgCombo::ReadInput(std::string_view text, const VUNDialog*, InputAction& play) {
  const std::optional<int> index = VUNInputText::Int(text);
  if (!index || *index < 0 || *index >= GetLineCount())
    return VUNInputResult::BadValue(
        VUNMsgCatalog::Text("VUNDialogInput", "Expected.Line", {std::to_string(GetLineCount() - 1)}));
  // UserSelect checks the range again when the action runs, since the lines may have changed after
  // the text was read. The captured text is a view and must live until then.
  play = [this, i = *index, text] { return VUNInputResult::Of(UserSelect(i), text); };
  return VUNInputResult::Played();
}

std::string VUNDlgCombo::InputForm() const {
  if (GetLineCount() == 0) return "a line index (it has no lines)";
  return "a line from 0 to " + std::to_string(GetLineCount() - 1);
}
