// A radio button. Radio buttons with the same parent form a group: selecting one unselects
// the one that was selected. With notify 1 (and for a user's click) the button set raises
// its modify notification even when its state did not change, and the button that lost the
// selection raises its own, after it; a silent set (notify 0) raises nothing.
//
// Input as text (PlayInput): "on", a user's click. "off" is refused: a user switches a radio
// button off only by choosing another of its group, and the refusal names them.
#pragma once

#include <string>

#include "VUNDialog.h"

class VUNDlgRadioButton : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgRadioButton(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgRadioButton() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

  // 0x40000 selects; any other value unselects this button only.
  void SetState(int state, int notify = 1);
  int GetState() const { return state_; }
  bool IsChecked() const { return state_ == VUNDlgChecked; }

  static VUNNotification* GetRadBModifyNotification();

  // A user's click selects the button.
  bool UserClick();
  bool UserSetState(int state);

  void DescribeState(std::string& out) const override;

 protected:
  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;

 private:
  void StoreState(int state);
  int state_ = VUNDlgUnchecked;
};
