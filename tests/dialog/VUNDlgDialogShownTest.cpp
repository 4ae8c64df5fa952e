// The dialog windows the toolkit keeps as shown: the last one shown is the one a host presses
// buttons of, and a dialog hidden or destroyed leaves the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUNDlgDialog.h"
#include "VUNEventLoop.h"

namespace {

// A small dialog whose buttons do what a command's callbacks usually do: Apply keeps it open,
// OK, Cancel and the window's close hide it and ask for its destruction.
class ButtonsDialog : public VUNDlgDialog {
 public:
  explicit ButtonsDialog(const char* key) : VUNDlgDialog(nullptr, key) {
    for (VUNNotification* n : {GetDiaOKNotification(), GetDiaAPPLYNotification(), GetDiaCANCELNotification(),
                               GetWindCloseNotification()})
      AddAnalyseNotificationCB(this, n, static_cast<VUNCommandMethod>(&ButtonsDialog::Pressed), nullptr);
  }
  void Pressed(VUNCommand*, VUNNotification* notification, VUNCommandClientData) {
    pressed.push_back(notification->GetName());
    if (notification == GetDiaAPPLYNotification()) return;
    SetVisibility(VUNDlgHidden);
    RequestDelayedDestruction();
  }
  std::vector<std::string> pressed;
};

TEST(DlgDialogShownTest, TheLastShownDialogGetsThePressesUntilItCloses) {
  ASSERT_EQ(VUNDlgDialog::GetLastShownDialog(), nullptr);
  auto* first = new ButtonsDialog("First");
  EXPECT_EQ(VUNDlgDialog::GetLastShownDialog(), nullptr) << "a dialog starts hidden";
  first->SetVisibility(VUNDlgShown);
  auto* second = new ButtonsDialog("Second");
  second->SetVisibility(VUNDlgShown);
  EXPECT_EQ(VUNDlgDialog::GetShownDialogs(), (std::vector<VUNDlgDialog*>{first, second}));

  ASSERT_TRUE(VUNDlgDialog::GetLastShownDialog()->UserPressApply());
  EXPECT_EQ(VUNDlgDialog::GetLastShownDialog(), second) << "Apply keeps it open";
  ASSERT_TRUE(VUNDlgDialog::GetLastShownDialog()->UserPressClose());
  EXPECT_EQ(second->pressed, (std::vector<std::string>{"VUNDlgDialog.Apply", "VUNDlgDialog.Close"}));
  EXPECT_EQ(VUNDlgDialog::GetLastShownDialog(), first) << "a hidden dialog is no longer the target";
  VUNEventLoop::ProcessPending();

  ASSERT_TRUE(VUNDlgDialog::GetLastShownDialog()->UserPressCancel());
  EXPECT_EQ(first->pressed, (std::vector<std::string>{"VUNDlgDialog.Cancel"}));
  EXPECT_EQ(VUNDlgDialog::GetLastShownDialog(), nullptr);
  VUNEventLoop::ProcessPending();

  // Destroyed while shown: it leaves the list too.
  auto* third = new ButtonsDialog("Third");
  third->SetVisibility(VUNDlgShown);
  delete third;
  EXPECT_TRUE(VUNDlgDialog::GetShownDialogs().empty());
}

}  // namespace
