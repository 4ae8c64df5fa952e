// Base of the application frame's combos that pick an index of a kernel table (line types,
// line thicknesses): one line per index, from the first to the last, each line's text the
// index. The combo is its own inner combo (GetCombo), so a frame registers on (this combo, its
// select notification) whichever of the two it names.
//
// GetSelect and SetSelect of this class speak in indices of the table; the toolkit combo's own
// (GetCombo()->GetSelect()) in line numbers, the index minus the first index. The text print
// shows " value=<index or -1> values=<first>..<last>".
//
// Input as text (PlayInput): an index of the table, from the first to the last.
#pragma once

#include <string>
#include <vector>

#include "VUNDlgCombo.h"

class VUNComboIndex : public VUNDlgCombo {
  VUN_DECLARE_CLASS
 public:
  // The two options are kept as given.
  VUNComboIndex(VUNDialog* parent, const VUNString& key, unsigned long long style, int firstIndex,
                int lastIndex, int firstOption, int secondOption);
  ~VUNComboIndex() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

  VUNDlgCombo* GetCombo() { return this; }

  // The selected index, -1 when no line is selected.
  int GetSelect() const;
  // Selects the line of `index`, none for an index outside the table; no notification.
  void SetSelect(unsigned int index);
  // A user's choice of `index`: selects its line and raises the select notification. Refused
  // (false) when the combo takes no input or the index is outside the table.
  bool UserSelectValue(unsigned int index);

  int GetFirstIndex() const { return first_; }
  int GetLastIndex() const { return last_; }
  int GetFirstOption() const { return options_[0]; }
  int GetSecondOption() const { return options_[1]; }

  void DescribeState(std::string& out) const override;

 protected:
  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;

 private:
  // The texts of the indices first..last (the user-interface thread only).
  static const std::vector<VUNUnicodeString>& Lines(int first, int last);
  // The line of `index`, -1 outside the table.
  int LineOf(unsigned int index) const;

  int first_;
  int last_;
  int options_[2];
};
