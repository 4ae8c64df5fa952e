// A check button: state 0x40000 checked, 0x80000 unchecked.
//
// Input as text (PlayInput): "on" or "off", a user's click to that state.
#pragma once

#include <string>

#include "VUNDialog.h"

class VUNDlgCheckButton : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgCheckButton(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgCheckButton() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

  // Any value other than 0x40000 unchecks. With notify 1 the modify notification is raised,
  // changed or not, as a user's click would; with 0 the change is silent.
  void SetState(int state, int notify = 1);
  int GetState() const { return state_; }
  bool IsChecked() const { return state_ == VUNDlgChecked; }

  static VUNNotification* GetChkBModifyNotification();

  // A user's click: toggles the state and raises the modify notification.
  virtual bool UserClick();
  // A user setting the given state (a click when it differs; notifies in any case).
  bool UserSetState(int state);

  void DescribeState(std::string& out) const override;

 protected:
  // Sets the state and tells the observer; no notification.
  void StoreState(int state);

  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;

 private:
  int state_ = VUNDlgUnchecked;
};
