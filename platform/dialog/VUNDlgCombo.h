// A drop-down list of text lines with one selected line (-1 for none).
//
// Input as text (PlayInput): a line index from 0, that line picked.
#pragma once

#include <string>
#include <vector>

#include "VUNDialog.h"

class VUNDlgCombo : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgCombo(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgCombo() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

  // Appends a line (index -1) or inserts it before `index`; the flag is kept for nothing.
  void SetLine(const VUNUnicodeString& text, int index = -1, int flag = 0);
  // False for an index out of range.
  bool GetLine(int index, VUNUnicodeString& text) const;
  int GetLineCount() const { return static_cast<int>(Lines().size()); }
  // Removes every line; no line is selected.
  void ClearLine();
  // Replaces every line at once, one change for an observer. The selected line stays selected
  // while in range; otherwise none is, a value change.
  void SetLines(const std::vector<VUNUnicodeString>& lines);
  void SetLines(std::vector<VUNUnicodeString>&& lines);
  // As SetLines, but the combo refers to `lines` instead of copying them, until a line is set or
  // cleared (then it takes its own copy). For combos with a fixed table of lines shared by
  // every combo of the table: `lines` must outlive the combo and stay unchanged.
  void ShareLines(const std::vector<VUNUnicodeString>& lines);

  // Selects line `index` (-1 none); an index out of range is ignored. With notify 1 the
  // select notification is raised, changed or not; 0 is silent.
  void SetSelect(int index, int notify = 1);
  int GetSelect() const { return select_; }

  void SetVisibleTextWidth(int width);
  int GetVisibleTextWidth() const { return textWidth_; }
  void SetDropDownTextWidth(int width);
  int GetDropDownTextWidth() const { return dropDownWidth_; }

  static VUNNotification* GetComboSelectNotification();

  bool UserSelect(int index);

  void DescribeState(std::string& out) const override;

 protected:
  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;

 private:
  const std::vector<VUNUnicodeString>& Lines() const { return shared_ ? *shared_ : lines_; }
  // The combo's own lines, copied from the shared list first when it has one.
  std::vector<VUNUnicodeString>& OwnLines();
  // The observer's changes of a new list of lines.
  void LinesReplaced();

  const std::vector<VUNUnicodeString>* shared_ = nullptr;
  std::vector<VUNUnicodeString> lines_;
  int select_ = -1;
  int textWidth_ = 0;
  int dropDownWidth_ = 0;
};
