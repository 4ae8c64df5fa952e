/*
 * Keeps a table of text cells as two separate stores: a vector of columns with their title,
 * visibility, width and editable flag, and a vector of rows whose cell vectors may be shorter than
 * the column count. Setters check their range, grow the stores as needed and tell the observer
 * which kind of change it was. The user entry points first ask AcceptsUserInput, then go through
 * the same setters and raise a notification. ReadInput parses a typed edit without changing the
 * list; the action it hands back calls UserEditCell.
 */
#include "VUNDlgMultiList.h"

#include <algorithm>
#include <optional>
#include <string>

#include "VUNDialogPrinter.h"
#include "VUNInputText.h"
#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNDlgMultiList, VUNKindImplementation, VUNDialog, "VUNNull")

namespace {
// Bounds what a wrong row or column number can make the list allocate.
constexpr int kMaxIndex = 1 << 16;
}  // namespace

VUNDlgMultiList::VUNDlgMultiList(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {}

VUNDlgMultiList::~VUNDlgMultiList() = default;

// The function-local static gives every caller the same object, shared by all lists, so its
// address can identify the notification.
VUNNotification* VUNDlgMultiList::GetListSelectNotification() {
  static VUNNotification notification("VUNDlgMultiList.Select");
  return &notification;
}

VUNNotification* VUNDlgMultiList::GetListCellModifyNotification() {
  static VUNNotification notification("VUNDlgMultiList.CellModify");
  return &notification;
}

VUNNotification* VUNDlgMultiList::GetListActivateNotification() {
  static VUNNotification notification("VUNDlgMultiList.Activate");
  return &notification;
}

// Grows columns_ up to `column`, with default values for the new ones: with one column, asking for
// 3 makes four. The caller must have ruled out negative and huge numbers. A later growth may move
// the columns, so don't keep the reference.
VUNDlgMultiList::Column& VUNDlgMultiList::ColumnAt(int column) {
  if (static_cast<std::size_t>(column) >= columns_.size())
    columns_.resize(static_cast<std::size_t>(column) + 1);
  return columns_[static_cast<std::size_t>(column)];
}

const VUNDlgMultiList::Column* VUNDlgMultiList::FindColumn(int column) const {
  if (column < 0 || static_cast<std::size_t>(column) >= columns_.size()) return nullptr;
  return &columns_[static_cast<std::size_t>(column)];
}

// Columns beyond `count` keep their titles and are not removed, so a shorter list of titles never
// shrinks the table.
void VUNDlgMultiList::SetColumnTitles(int count, const VUNUnicodeString* titles) {
  if (count < 0 || count > kMaxIndex || (count > 0 && !titles)) return;
  for (int c = 0; c < count; ++c) ColumnAt(c).title = titles[c];
  NotifyObserver(VUNDialogChange::kLines);
}

bool VUNDlgMultiList::GetColumnTitle(int column, VUNUnicodeString& title) const {
  const Column* c = FindColumn(column);
  if (!c) return false;
  title = c->title;
  return true;
}

void VUNDlgMultiList::SetColumnItem(int column, const VUNUnicodeString& text, int row, int flag) {
  if (column < 0 || column >= kMaxIndex || row >= kMaxIndex) return;
  // Checked before ColumnAt, so that a replace aimed at a missing row adds neither a row nor a
  // column.
  if (flag == kReplace && (row < 0 || row >= GetLineCount())) return;
  ColumnAt(column);
  // An append is a write to the row just past the end: with 3 rows, row becomes 3 and the resize
  // below makes 4. An insert at an existing row overwrites its cell; it does not push rows down.
  if (row < 0) row = GetLineCount();
  if (static_cast<std::size_t>(row) >= rows_.size()) rows_.resize(static_cast<std::size_t>(row) + 1);
  std::vector<VUNUnicodeString>& cells = rows_[static_cast<std::size_t>(row)];
  // The row grows only as far as this column, which is why readers must allow for rows shorter
  // than columns_.
  if (static_cast<std::size_t>(column) >= cells.size()) cells.resize(static_cast<std::size_t>(column) + 1);
  // A replace by the same text (a page reloading its values) changes nothing to mirror.
  if (cells[static_cast<std::size_t>(column)] == text && flag == kReplace) return;
  cells[static_cast<std::size_t>(column)] = text;
  NotifyObserver(VUNDialogChange::kLines);
}

bool VUNDlgMultiList::GetColumnItem(int column, VUNUnicodeString& text, int row) const {
  if (row < 0 || row >= GetLineCount() || !FindColumn(column)) return false;
  const std::vector<VUNUnicodeString>& cells = rows_[static_cast<std::size_t>(row)];
  // An existing column that this row never filled reads as empty text and still counts as found.
  text = static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)]
                                                         : VUNUnicodeString();
  return true;
}

// Columns and their settings stay. The selection and the modified cell are reset because both hold
// row numbers that no longer exist; GetModifiedCell returns false again.
void VUNDlgMultiList::ClearLine() {
  rows_.clear();
  select_ = -1;
  modifiedColumn_ = modifiedRow_ = -1;
  NotifyObserver(VUNDialogChange::kLines);
}

void VUNDlgMultiList::SetColumnVisibility(int column, int visibility) {
  if (column < 0 || column >= kMaxIndex || (visibility != VUNDlgShown && visibility != VUNDlgHidden)) return;
  ColumnAt(column).visibility = visibility;
  NotifyObserver(VUNDialogChange::kVisibility);
}

// A column that was never created reads with the defaults, here shown, and asking does not create
// it.
int VUNDlgMultiList::GetColumnVisibility(int column) const {
  const Column* c = FindColumn(column);
  return c ? c->visibility : VUNDlgShown;
}

void VUNDlgMultiList::SetColumnTextWidth(int column, int width) {
  if (column < 0 || column >= kMaxIndex) return;
  ColumnAt(column).width = width;
  NotifyObserver(VUNDialogChange::kRange);
}

int VUNDlgMultiList::GetColumnTextWidth(int column) const {
  const Column* c = FindColumn(column);
  return c ? c->width : 0;
}

void VUNDlgMultiList::SetColumnEditable(int column, int editable) {
  if (column < 0 || column >= kMaxIndex) return;
  ColumnAt(column).editable = editable ? 1 : 0;
  NotifyObserver(VUNDialogChange::kRange);
}

int VUNDlgMultiList::GetColumnEditable(int column) const {
  const Column* c = FindColumn(column);
  return c ? c->editable : 0;
}

void VUNDlgMultiList::SetVisibleLineCount(int count) {
  visibleLines_ = count;
  NotifyObserver(VUNDialogChange::kRange);
}

void VUNDlgMultiList::SetVisibleColumnCount(int count) {
  visibleColumns_ = count;
  NotifyObserver(VUNDialogChange::kRange);
}

void VUNDlgMultiList::SetSelect(int row, int notify) {
  if (row < -1 || row >= GetLineCount()) return;
  // The observer hears of real changes only, while the notification below is raised for a repeated
  // selection too. The new row is stored before either is told.
  if (row != select_) {
    select_ = row;
    NotifyObserver(VUNDialogChange::kValue);
  }
  if (notify) RaiseNotification(GetListSelectNotification());
}

bool VUNDlgMultiList::GetModifiedCell(int* column, int* row) const {
  if (modifiedRow_ < 0) return false;
  if (column) *column = modifiedColumn_;
  if (row) *row = modifiedRow_;
  return true;
}

bool VUNDlgMultiList::UserSelect(int row) {
  if (!AcceptsUserInput() || row < 0 || row >= GetLineCount()) return false;
  SetSelect(row, 1);
  return true;
}

bool VUNDlgMultiList::UserEditCell(int row, int column, const VUNUnicodeString& text) {
  // GetColumnEditable gives 0 for an unknown or negative column, so this one test also covers the
  // column's range.
  if (!AcceptsUserInput() || row < 0 || row >= GetLineCount() || !GetColumnEditable(column)) return false;
  // 128 is kReplace. Text equal to the cell's leaves the observer alone, but the edit is still
  // recorded and notified below.
  SetColumnItem(column, text, row, 128);
  // The cell is recorded before the notification, so that a callback can ask GetModifiedCell which
  // one was edited.
  modifiedColumn_ = column;
  modifiedRow_ = row;
  RaiseNotification(GetListCellModifyNotification());
  return true;
}

void VUNDlgMultiList::DescribeState(std::string& out) const {
  out += " columns=[";
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (c) out += ',';
    out += VUNDialogPrinter::Quote(columns_[c].title.str());
    if (columns_[c].editable) out += " editable";
    if (columns_[c].visibility == VUNDlgHidden) out += " hidden";
  }
  out += "] rows=" + std::to_string(rows_.size()) + " select=" + std::to_string(select_);
  out += " cells=[";
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    out += r ? ",[" : "[";
    // Loops over the row's own cells, so a short row prints fewer entries than there are columns.
    for (std::size_t c = 0; c < rows_[r].size(); ++c) {
      if (c) out += ',';
      out += VUNDialogPrinter::Quote(rows_[r][c].str());
    }
    out += ']';
  }
  out += ']';
}

VUNInputResult VUNDlgMultiList::ReadInput(std::string_view text, const VUNDialog*, InputAction& play) {
  // Only the first two commas separate. For "2,1,a,b" they are at 1 and 3, so the row is "2", the
  // column is the one character from position 2, and the cell text is "a,b".
  const std::size_t first = text.find(',');
  const std::size_t second = first == std::string_view::npos ? first : text.find(',', first + 1);
  if (second == std::string_view::npos) return VUNInputResult::BadValue("ROW,COLUMN,TEXT");
  const std::optional<int> row = VUNInputText::Int(text.substr(0, first));
  const std::optional<int> column = VUNInputText::Int(text.substr(first + 1, second - first - 1));
  if (!row || !column || *row < 0 || *column < 0) return VUNInputResult::BadValue("ROW,COLUMN,TEXT");
  const std::string_view cell = text.substr(second + 1);
  // Runs before the row and column are checked against the list, so a cell check must cope with
  // numbers from 0 up that name no existing cell.
  if (cellCheck_)
    if (std::string expected = cellCheck_(*row, *column, cell); !expected.empty())
      return VUNInputResult::BadValue(std::move(expected));
  if (*row >= GetLineCount())
    return VUNInputResult::BadValue(
        VUNMsgCatalog::Text("VUNDialogInput", "Expected.Row", {std::to_string(GetLineCount() - 1)}));
  if (!GetColumnEditable(*column)) {
    std::string editable;
    // Builds the list of columns for the message by nesting: with 0, 2 and 3 editable, "0" is
    // joined with "2" through the "Or" text, and that result is then joined with "3".
    for (int c = 0; c < GetColumnCount(); ++c)
      if (GetColumnEditable(c))
        editable = editable.empty()
                       ? std::to_string(c)
                       : VUNMsgCatalog::Text("VUNDialogInput", "Or", {editable, std::to_string(c)});
    return VUNInputResult::BadValue(
        editable.empty() ? VUNMsgCatalog::Text("VUNDialogInput", "Expected.EditableList")
                         : VUNMsgCatalog::Text("VUNDialogInput", "Expected.EditableColumn", {editable}));
  }
  // UserEditCell tests the row, the column and AcceptsUserInput again when the action runs, as the
  // list may have changed since the parse.
  play = [this, r = *row, c = *column, typed = VUNUnicodeString(std::string(cell)), text] {
    return VUNInputResult::Of(UserEditCell(r, c, typed), text);
  };
  return VUNInputResult::Played();
}

std::string VUNDlgMultiList::InputForm() const {
  if (GetLineCount() == 0) return "ROW,COLUMN,TEXT (it has no rows)";
  return "ROW,COLUMN,TEXT, rows from 0 to " + std::to_string(GetLineCount() - 1) + ", columns from 0 to " +
         std::to_string(GetColumnCount() - 1);
}
