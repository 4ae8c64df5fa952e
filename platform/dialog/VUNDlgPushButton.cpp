/*
 * Turns a user's press into the activate notification, one object shared by all push buttons; when
 * AcceptsUserInput says no, the press returns false and raises nothing.
 */
#include "VUNDlgPushButton.h"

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
