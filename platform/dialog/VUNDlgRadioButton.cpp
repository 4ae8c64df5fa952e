/*
 * Keeps a group of radio buttons, found by walking the parent's children, to one selection.
 * SetState first settles the state of every button concerned through StoreState, which tells the
 * observer but raises no notification, and then raises the modify notifications. User clicks and
 * typed input end in SetState after an AcceptsUserInput check.
 */
#include "VUNDlgRadioButton.h"

#include <memory>
#include <string>
#include <vector>

#include "VUNBooleanWord.h"
#include "VUNDialogInput.h"
#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNDlgRadioButton, VUNKindImplementation, VUNDialog, "VUNNull")

VUNDlgRadioButton::VUNDlgRadioButton(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {}

VUNDlgRadioButton::~VUNDlgRadioButton() = default;

VUNNotification* VUNDlgRadioButton::GetRadBModifyNotification() {
  static VUNNotification notification("VUNDlgRadioButton.Modify");
  return &notification;
}

// Any value other than VUNDlgChecked is stored as unchecked, so state_ holds one of two values.
void VUNDlgRadioButton::StoreState(int state) {
  const int fitted = state == VUNDlgChecked ? VUNDlgChecked : VUNDlgUnchecked;
  if (fitted == state_) return;
  state_ = fitted;
  NotifyObserver(VUNDialogChange::kState);
}

void VUNDlgRadioButton::SetState(int state, int notify) {
  // Selecting unselects the group's current selection (radio buttons of the same parent).
  VUNDlgRadioButton* lost = nullptr;
  // A button without a parent has no group. Unselecting skips this search, so it may leave the
  // group with nothing selected.
  if (state == VUNDlgChecked && GetParent()) {
    for (VUNDialog* sibling : GetParent()->GetChildren()) {
      auto* radio = dynamic_cast<VUNDlgRadioButton*>(sibling);
      if (radio && radio != this && radio->IsChecked()) {
        radio->StoreState(VUNDlgUnchecked);
        lost = radio;
      }
    }
  }
  StoreState(state);
  if (!notify) return;
  // The first callback may delete the other button (a frame rebuilding its widgets).
  std::weak_ptr<const void> lostAlive = lost ? lost->LifeToken() : std::weak_ptr<const void>();
  // Both buttons already hold their final state here, so a callback reading the group sees the new
  // selection.
  RaiseNotification(GetRadBModifyNotification());
  // Uses a local pointer and a static function, no member of this button, so it does not depend on
  // this button outliving the first callback.
  if (lost && !lostAlive.expired()) lost->RaiseNotification(GetRadBModifyNotification());
}

bool VUNDlgRadioButton::UserClick() {
  if (!AcceptsUserInput()) return false;
  SetState(VUNDlgChecked, 1);
  return true;
}

bool VUNDlgRadioButton::UserSetState(int state) {
  if (!AcceptsUserInput()) return false;
  SetState(state, 1);
  return true;
}

void VUNDlgRadioButton::DescribeState(std::string& out) const {
  out += IsChecked() ? " checked" : " unchecked";
}

VUNInputResult VUNDlgRadioButton::ReadInput(std::string_view text, const VUNDialog* scope,
                                            InputAction& play) {
  const std::optional<bool> on = VUNBooleanWord(text);
  if (!on) return VUNInputResult::BadValue(VUNMsgCatalog::Text("VUNDialogInput", "Expected.Boolean"));
  // Refused even when the button is off already; the rest of the branch only builds the wording.
  if (!*on) {
    // A user switches a radio button off only by choosing another one of its group.
    std::vector<std::string> names;
    for (const VUNDialog* sibling : GetParent()->GetChildren())
      if (sibling != this && dynamic_cast<const VUNDlgRadioButton*>(sibling))
        names.push_back(VUNDialogInput::NameOf(scope, sibling));
    if (names.empty())
      return VUNInputResult::Refused(VUNMsgCatalog::Text("VUNDialogInput", "Refused.OnlyButton"));
    std::string others;
    // With A, B and C this goes "A", then "A, B", then the "Or" text of "A, B" and "C". Testing i
    // == 0 first leaves a single name unjoined.
    for (std::size_t i = 0; i < names.size(); ++i)
      others = i == 0                  ? names[i]
               : i + 1 == names.size() ? VUNMsgCatalog::Text("VUNDialogInput", "Or", {others, names[i]})
                                       : others + ", " + names[i];
    return VUNInputResult::Refused(VUNMsgCatalog::Text("VUNDialogInput", "Refused.ChooseOther", {others}));
  }
  play = [this, text] { return VUNInputResult::Of(UserClick(), text); };
  return VUNInputResult::Played();
}

std::string VUNDlgRadioButton::InputForm() const {
  return "on";
}
