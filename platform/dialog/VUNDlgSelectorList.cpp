/*
 * Holds lines of text and the numbers of the selected ones, and keeps those numbers in range,
 * ascending and without repeats. Selection changes pass through StoreSelection, which tells the
 * observer when something really changed; the callers decide whether a notification follows. Typed
 * input is parsed into line numbers first and played later through the same user methods.
 */
#include "VUNDlgSelectorList.h"

#include <algorithm>
#include <optional>
#include <string>

#include "VUNDialogPrinter.h"
#include "VUNInputText.h"
#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNDlgSelectorList, VUNKindImplementation, VUNDialog, "VUNNull")

VUNDlgSelectorList::VUNDlgSelectorList(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {}

VUNDlgSelectorList::~VUNDlgSelectorList() = default;

VUNNotification* VUNDlgSelectorList::GetListSelectNotification() {
  static VUNNotification notification("VUNDlgSelectorList.Select");
  return &notification;
}

VUNNotification* VUNDlgSelectorList::GetListActivateNotification() {
  static VUNNotification notification("VUNDlgSelectorList.Activate");
  return &notification;
}

void VUNDlgSelectorList::SetLine(const VUNUnicodeString& text, int index, int) {
  // Any index outside the list, including -1 and the line count itself, appends. The last
  // parameter is ignored.
  if (index < 0 || index >= GetLineCount()) {
    lines_.push_back(text);
  } else {
    lines_.insert(lines_.begin() + index, text);
    for (int& selected : select_)
      if (selected >= index) ++selected;
  }
  NotifyObserver(VUNDialogChange::kLines);
}

bool VUNDlgSelectorList::GetLine(int index, VUNUnicodeString& text) const {
  if (index < 0 || index >= GetLineCount()) return false;
  text = lines_[static_cast<std::size_t>(index)];
  return true;
}

void VUNDlgSelectorList::ClearLine() {
  lines_.clear();
  select_.clear();
  NotifyObserver(VUNDialogChange::kLines);
}

void VUNDlgSelectorList::StoreSelection(std::vector<int> selection) {
  // With three lines, {2, 0, 2, 7} becomes {0, 2}. The sort must precede std::unique, which drops
  // only neighbouring repeats, and the comparison with select_ needs both sides in this form.
  std::erase_if(selection, [this](int i) { return i < 0 || i >= GetLineCount(); });
  std::sort(selection.begin(), selection.end());
  selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
  if (selection == select_) return;
  select_ = std::move(selection);
  NotifyObserver(VUNDialogChange::kValue);
}

void VUNDlgSelectorList::SetSelect(const int* indices, int count, int notify) {
  std::vector<int> selection;
  // A null pointer or a count of zero or less leaves the selection empty, which clears the list's
  // selection.
  if (indices && count > 0) selection.assign(indices, indices + count);
  StoreSelection(std::move(selection));
  if (notify) RaiseNotification(GetListSelectNotification());
}

void VUNDlgSelectorList::SetSelect(int index, int notify) {
  // -1 clears the selection; other numbers out of range change nothing and raise nothing.
  if (index < -1 || index >= GetLineCount()) return;
  StoreSelection(index < 0 ? std::vector<int>() : std::vector<int>{index});
  if (notify) RaiseNotification(GetListSelectNotification());
}

void VUNDlgSelectorList::SetSelect(const VUNUnicodeString& text, int notify) {
  // Among equal lines the first one is selected. Text that is not found keeps the current
  // selection, without a notification.
  const auto it = std::find(lines_.begin(), lines_.end(), text);
  if (it == lines_.end()) return;
  SetSelect(static_cast<int>(it - lines_.begin()), notify);
}

// Copies at most `size` numbers but returns the full count, so a caller can pass null first to
// learn how much room it needs.
int VUNDlgSelectorList::GetSelect(int* indices, int size) const {
  for (int i = 0; indices && i < size && i < GetSelectCount(); ++i)
    indices[i] = select_[static_cast<std::size_t>(i)];
  return GetSelectCount();
}

void VUNDlgSelectorList::SetVisibleTextWidth(int width) {
  textWidth_ = width;
  NotifyObserver(VUNDialogChange::kRange);
}

void VUNDlgSelectorList::SetVisibleLineCount(int count) {
  visibleLines_ = count;
  NotifyObserver(VUNDialogChange::kRange);
}

bool VUNDlgSelectorList::UserSelect(int index) {
  if (!AcceptsUserInput() || index < 0 || index >= GetLineCount()) return false;
  SetSelect(index, 1);
  return true;
}

bool VUNDlgSelectorList::UserActivate(int index) {
  if (!AcceptsUserInput() || index < 0 || index >= GetLineCount()) return false;
  // Selects the line without the select notification, and before the activate one, so that its
  // callback finds the line selected.
  StoreSelection({index});
  RaiseNotification(GetListActivateNotification());
  return true;
}

void VUNDlgSelectorList::DescribeState(std::string& out) const {
  out += " select=[";
  for (std::size_t i = 0; i < select_.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(select_[i]);
  }
  out += "] lines=[";
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i) out += ',';
    out += VUNDialogPrinter::Quote(lines_[i].str());
  }
  out += ']';
}

VUNInputResult VUNDlgSelectorList::ReadInput(std::string_view text, const VUNDialog*, InputAction& play) {
  constexpr std::string_view kActivate = "activate:";
  const bool activate = text.starts_with(kActivate);
  std::vector<int> lines;
  for (std::string_view part : VUNInputText::Split(text.substr(activate ? kActivate.size() : 0), ',')) {
    const std::optional<int> line = VUNInputText::Int(part);
    if (!line || *line < 0 || *line >= GetLineCount()) {
      lines.clear();
      break;
    }
    lines.push_back(*line);
  }
  // Activation takes a single number, so "activate:1,2" is a bad value, while "1,2" selects both.
  if (lines.empty() || (activate && lines.size() > 1))
    return VUNInputResult::BadValue(
        VUNMsgCatalog::Text("VUNDialogInput", "Expected.Lines", {std::to_string(GetLineCount() - 1)}));
  play = [this, activate, lines, text] {
    if (activate) return VUNInputResult::Of(UserActivate(lines.front()), text);
    if (lines.size() == 1) return VUNInputResult::Of(UserSelect(lines.front()), text);
    // Several lines, as with the control key held: one selection change.
    if (!AcceptsUserInput()) return VUNInputResult::Of(false, text);
    // SetSelect does not ask AcceptsUserInput itself, hence the test above. Repeats such as "1,1"
    // come this way too and end as one selected line.
    SetSelect(lines.data(), static_cast<int>(lines.size()), 1);
    return VUNInputResult::Played();
  };
  return VUNInputResult::Played();
}

std::string VUNDlgSelectorList::InputForm() const {
  if (GetLineCount() == 0) return "N, N,M,... or activate:N (it has no lines)";
  return "N, N,M,... or activate:N, lines from 0 to " + std::to_string(GetLineCount() - 1);
}
