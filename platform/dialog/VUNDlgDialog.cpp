/*
 * Manages windows that start hidden, a process-wide list of those now shown, and the notifications
 * of their buttons. A visibility change updates the list; a press checks that input is accepted
 * and then raises its notification, leaving it to the subscribers to act and to close the dialog.
 * Text input uses the same presses and afterwards looks for a destruction request to tell whether
 * an OK was accepted.
 */
#include "VUNDlgDialog.h"

#include <algorithm>
#include <string>

#include "VUNDlgNotify.h"
#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNDlgDialog, VUNKindImplementation, VUNDialog, "VUNNull")

namespace {
// A function-local static is made on first use, so the order in which static objects are
// initialised does not matter. The pointers own nothing.
std::vector<VUNDlgDialog*>& Shown() {
  static std::vector<VUNDlgDialog*> shown;
  return shown;
}
}  // namespace

VUNDlgDialog::VUNDlgDialog(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {
  SetInitialVisibility(VUNDlgHidden);
}

VUNDlgDialog::~VUNDlgDialog() {
  // Keeps a destroyed dialog from staying in the list; erasing one that is not there does nothing.
  std::erase(Shown(), this);
}

void VUNDlgDialog::SetGridColumnResizable(int column, int resizable) {
  resizableColumns_.Set(column, resizable != 0);
  NotifyObserver(VUNDialogChange::kGrid);
}

void VUNDlgDialog::SetGridRowResizable(int row, int resizable) {
  resizableRows_.Set(row, resizable != 0);
  NotifyObserver(VUNDialogChange::kGrid);
}

void VUNDlgDialog::DescribeState(std::string& out) const {
  VUNDialog::DescribeState(out);
  resizableColumns_.Append("resizableColumns", out);
  resizableRows_.Append("resizableRows", out);
}

void VUNDlgDialog::OnVisibilityChanged() {
  // Erasing first prevents duplicates and moves a dialog shown again to the end: with A and B
  // listed, showing A again gives B, A, and A is then the last shown.
  std::erase(Shown(), this);
  if (GetVisibility() == VUNDlgShown) Shown().push_back(this);
}

// Refers to the live list: showing, hiding or destroying a dialog while looping over it
// invalidates the iterators, so take a copy for that.
const std::vector<VUNDlgDialog*>& VUNDlgDialog::GetShownDialogs() {
  return Shown();
}

VUNDlgDialog* VUNDlgDialog::GetLastShownDialog() {
  return Shown().empty() ? nullptr : Shown().back();
}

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

// True says that the notification was raised, not that the dialog closed or that anyone listened.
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

VUNInputResult VUNDlgDialog::ReadInput(std::string_view text, const VUNDialog*, InputAction& play) {
  // Compared exactly, so "OK" in capitals is a bad value.
  if (text != "ok" && text != "cancel")
    return VUNInputResult::BadValue(VUNMsgCatalog::Text("VUNDialogInput", "Or", {"ok", "cancel"}));
  const bool ok = text == "ok";
  play = [this, ok, text] {
    // Clears older messages, so that a record found after the press was made during it and can be
    // given as the reason.
    VUNDlgNotify::ClearRecords();
    if (!(ok ? UserPressOK() : UserPressCancel()))
      return VUNInputResult::Refused(VUNMsgCatalog::Text("VUNDialogInput", "Refused.Word", {text}));
    // A dialog that stays after its OK refused to close: the reason is the message it showed.
    if (ok && !IsDestructionRequested()) {
      // With several messages the last one is given; with none, a general text says that the
      // dialog stayed open. A cancel is not checked this way.
      std::string words = VUNDlgNotify::Records().empty()
                              ? VUNMsgCatalog::Text("VUNDialogInput", "Refused.StayedOpen")
                              : VUNMsgCatalog::Text("VUNDialogInput", "Refused.StayedOpenWhy",
                                                    {VUNDlgNotify::Records().back().text});
      return VUNInputResult::Refused(std::move(words));
    }
    return VUNInputResult::Played();
  };
  return VUNInputResult::Played();
}

std::string VUNDlgDialog::InputForm() const {
  return "ok|cancel";
}
