// A list of rows with several text columns; one selected row (-1 for none). Editable columns
// take a user's cell edit, which raises the cell-modify notification; GetModifiedCell then
// tells which cell it was.
//
// Input as text (PlayInput): "ROW,COLUMN,TEXT" (both from 0) types TEXT, the rest of the
// input with its commas, into that cell. The cell must exist in an editable column; a frame
// may give the list a cell check of its own (SetCellCheck) that refuses in its words first.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "VUNDialog.h"

class VUNDlgMultiList : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgMultiList(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgMultiList() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

  void SetColumnTitles(int count, const VUNUnicodeString* titles);
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }
  bool GetColumnTitle(int column, VUNUnicodeString& title) const;

  // Flags of SetColumnItem.
  static constexpr int kInsert = 64;    // fills the cell, adding rows up to `row` as needed
  static constexpr int kReplace = 128;  // replaces the cell of an existing row; nothing otherwise
  // Sets the cell of (column, row); row -1 is a new row at the end (kInsert only).
  void SetColumnItem(int column, const VUNUnicodeString& text, int row = -1, int flag = kInsert);
  // False when the cell does not exist.
  bool GetColumnItem(int column, VUNUnicodeString& text, int row) const;
  int GetLineCount() const { return static_cast<int>(rows_.size()); }
  void ClearLine();

  void SetColumnVisibility(int column, int visibility);
  int GetColumnVisibility(int column) const;
  void SetColumnTextWidth(int column, int width);
  int GetColumnTextWidth(int column) const;
  void SetColumnEditable(int column, int editable);
  int GetColumnEditable(int column) const;
  void SetVisibleLineCount(int count);
  int GetVisibleLineCount() const { return visibleLines_; }
  void SetVisibleColumnCount(int count);
  int GetVisibleColumnCount() const { return visibleColumns_; }

  // Selects `row` (-1 none); out of range is ignored. Notify 1 raises the select
  // notification, changed or not.
  void SetSelect(int row, int notify = 1);
  int GetSelect() const { return select_; }

  // The cell of the last user edit; false before any.
  bool GetModifiedCell(int* column, int* row) const;
  bool GetModifiedCell(int& column, int& row) const { return GetModifiedCell(&column, &row); }

  static VUNNotification* GetListSelectNotification();
  static VUNNotification* GetListCellModifyNotification();
  static VUNNotification* GetListCellModifiedNotification() { return GetListCellModifyNotification(); }
  static VUNNotification* GetListActivateNotification();

  bool UserSelect(int row);
  // Refused for a cell that does not exist or a column that is not editable.
  bool UserEditCell(int row, int column, const VUNUnicodeString& text);

  // A frame's check of a cell input given as text (PlayInput), before the list's own: empty
  // when the text may be typed into the cell, else what is expected there.
  using CellCheck = std::function<std::string(int row, int column, std::string_view text)>;
  void SetCellCheck(CellCheck check) { cellCheck_ = std::move(check); }
  // What the cell check expects instead of `text` for the cell, or empty when it takes it (or
  // there is no check): a window says it where the user typed.
  std::string CheckCell(int row, int column, std::string_view text) const {
    return cellCheck_ ? cellCheck_(row, column, text) : std::string();
  }

  // Columns with their titles, then the rows and the selection, then every row's cells:
  // cells=[["1","1","  0.13"],...].
  void DescribeState(std::string& out) const override;

 protected:
  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;

 private:
  struct Column {
    VUNUnicodeString title;
    int visibility = 2;
    int width = 0;
    int editable = 0;
  };
  Column& ColumnAt(int column);
  const Column* FindColumn(int column) const;

  std::vector<Column> columns_;
  std::vector<std::vector<VUNUnicodeString>> rows_;
  int select_ = -1;
  int visibleLines_ = 0;
  int visibleColumns_ = 0;
  int modifiedColumn_ = -1;
  int modifiedRow_ = -1;
  CellCheck cellCheck_;
};
