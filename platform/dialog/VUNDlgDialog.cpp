#include "VUNDlgDialog.h"

VUN_IMPLEMENT_CLASS(VUNDlgDialog, VUNKindImplementation, VUNDialog, "VUNNull")

VUNDlgDialog::VUNDlgDialog(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {
  SetInitialVisibility(VUNDlgHidden);
}

VUNDlgDialog::~VUNDlgDialog() = default;

VUNNotification* VUNDlgDialog::GetDiaOKNotification() {
  static VUNNotification notification("VUNDlgDialog.OK");
  return &notification;
}

VUNNotification* VUNDlgDialog::GetDiaCANCELNotification() {
  static VUNNotification notification("VUNDlgDialog.Cancel");
  return &notification;
}

VUNNotification* VUNDlgDialog::GetDiaAPPLYNotification() {
  static VUNNotification notification("VUNDlgDialog.Apply");
  return &notification;
}

VUNNotification* VUNDlgDialog::GetWindCloseNotification() {
  static VUNNotification notification("VUNDlgDialog.Close");
  return &notification;
}

bool VUNDlgDialog::Press(VUNNotification* notification) {
  if (!AcceptsUserInput()) return false;
  RaiseNotification(notification);
  return true;
}

bool VUNDlgDialog::UserPressOK() {
  return Press(GetDiaOKNotification());
}
bool VUNDlgDialog::UserPressCancel() {
  return Press(GetDiaCANCELNotification());
}
bool VUNDlgDialog::UserPressApply() {
  return Press(GetDiaAPPLYNotification());
}
bool VUNDlgDialog::UserPressClose() {
  return Press(GetWindCloseNotification());
}
