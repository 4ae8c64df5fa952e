/*
 * Turns a press, made directly or typed as text, into the activate notification, with UserPush as
 * the one path that raises it.
 */
#include "VUNDlgPushButton.h"

#include <string>

VUN_IMPLEMENT_CLASS(VUNDlgPushButton, VUNKindImplementation, VUNDialog, "VUNNull")

VUNDlgPushButton::VUNDlgPushButton(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {}

VUNDlgPushButton::~VUNDlgPushButton() = default;

VUNNotification* VUNDlgPushButton::GetPushBActivateNotification() {
  static VUNNotification notification("VUNDlgPushButton.Activate");
  return &notification;
}

bool VUNDlgPushButton::UserPush() {
  if (!AcceptsUserInput()) return false;
  RaiseNotification(GetPushBActivateNotification());
  return true;
}

VUNInputResult VUNDlgPushButton::ReadInput(std::string_view text, const VUNDialog*, InputAction& play) {
  if (text != "click") return VUNInputResult::BadValue("click");
  // Nothing is pressed while parsing; UserPush decides when the action runs whether the button
  // accepts input. The word must match exactly, so "Click" is a bad value.
  play = [this, text] { return VUNInputResult::Of(UserPush(), text); };
  return VUNInputResult::Played();
}

std::string VUNDlgPushButton::InputForm() const {
  return "click";
}
