/*
 * Holds a two-valued state and turns program calls, clicks and text input into changes of it. Each
 * of them ends in StoreState, which tells the observer only of a real change, while SetState
 * raises the modify notification on request even without one. User actions are refused first when
 * the widget accepts no input.
 */
#include "VUNDlgCheckButton.h"

#include <string>

#include "VUNBooleanWord.h"
#include "VUNDialogPrinter.h"
#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNDlgCheckButton, VUNKindImplementation, VUNDialog, "VUNNull")

VUNDlgCheckButton::VUNDlgCheckButton(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {}

VUNDlgCheckButton::~VUNDlgCheckButton() = default;

VUNNotification* VUNDlgCheckButton::GetChkBModifyNotification() {
  static VUNNotification notification("VUNDlgCheckButton.Modify");
  return &notification;
}

void VUNDlgCheckButton::StoreState(int state) {
  const int fitted = state == VUNDlgChecked ? VUNDlgChecked : VUNDlgUnchecked;
  if (fitted == state_) return;
  state_ = fitted;
  NotifyObserver(VUNDialogChange::kState);
}

void VUNDlgCheckButton::SetState(int state, int notify) {
  StoreState(state);
  if (notify) RaiseNotification(GetChkBModifyNotification());
}

bool VUNDlgCheckButton::UserClick() {
  if (!AcceptsUserInput()) return false;
  SetState(IsChecked() ? VUNDlgUnchecked : VUNDlgChecked, 1);
  return true;
}

bool VUNDlgCheckButton::UserSetState(int state) {
  if (!AcceptsUserInput()) return false;
  // A differing state goes through the virtual UserClick, so a derived button's own click handling
  // takes part.
  if ((state == VUNDlgChecked) != IsChecked()) return UserClick();
  SetState(state, 1);
  return true;
}

void VUNDlgCheckButton::DescribeState(std::string& out) const {
  out += IsChecked() ? " checked" : " unchecked";
}

VUNInputResult VUNDlgCheckButton::ReadInput(std::string_view text, const VUNDialog*, InputAction& play) {
  const std::optional<bool> on = VUNBooleanWord(text);
  if (!on) return VUNInputResult::BadValue(VUNMsgCatalog::Text("VUNDialogInput", "Expected.Boolean"));
  const int state = *on ? VUNDlgChecked : VUNDlgUnchecked;
  // Played below means only that the text was understood; the click happens when this action runs.
  // It captures a view, so the characters and the button must still exist then.
  play = [this, state, text] { return VUNInputResult::Of(UserSetState(state), text); };
  return VUNInputResult::Played();
}

std::string VUNDlgCheckButton::InputForm() const {
  return "on|off";
}
