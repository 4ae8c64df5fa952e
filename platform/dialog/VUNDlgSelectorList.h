// A list of text lines where several lines may be selected. A double click raises the
// activate notification.
//
// Input as text (PlayInput): "N", a click on line N (from 0); "N,M,...", those lines selected
// together as with the control key held (one selection change); "activate:N", a double click.
#pragma once

#include <string>
#include <vector>

#include "VUNDialog.h"

class VUNDlgSelectorList : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgSelectorList(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgSelectorList() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

  // Appends a line (index -1) or inserts it before `index`.
  void SetLine(const VUNUnicodeString& text, int index = -1, int flag = 0);
  bool GetLine(int index, VUNUnicodeString& text) const;
  int GetLineCount() const { return static_cast<int>(lines_.size()); }
  void ClearLine();

  // Selects exactly these lines (indices out of range are dropped). Notify 1 raises the
  // select notification, changed or not.
  void SetSelect(const int* indices, int count, int notify = 1);
  // Selects one line (-1 none).
  void SetSelect(int index, int notify = 1);
  // Selects the first line with this text; nothing when there is none.
  void SetSelect(const VUNUnicodeString& text, int notify = 1);
  int GetSelectCount() const { return static_cast<int>(select_.size()); }
  // Fills up to `size` selected indices in increasing order; returns the number selected.
  int GetSelect(int* indices, int size) const;
  // The first selected line, -1 for none.
  int GetSelect() const { return select_.empty() ? -1 : select_.front(); }

  void SetVisibleTextWidth(int width);
  int GetVisibleTextWidth() const { return textWidth_; }
  void SetVisibleLineCount(int count);
  int GetVisibleLineCount() const { return visibleLines_; }

  static VUNNotification* GetListSelectNotification();
  static VUNNotification* GetListActivateNotification();

  // A click selecting one line; a double click on one line.
  bool UserSelect(int index);
  bool UserActivate(int index);

  void DescribeState(std::string& out) const override;

 protected:
  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;

 private:
  void StoreSelection(std::vector<int> selection);
  std::vector<VUNUnicodeString> lines_;
  std::vector<int> select_;  // increasing
  int textWidth_ = 0;
  int visibleLines_ = 0;
};
