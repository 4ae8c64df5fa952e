// The view-mode panel command: the frame's panel opens on the main window, the command ends
// at once, and the panel closes itself on its buttons while others may listen to them.
#include <string>

#include "VUNApplicationFrame.h"
#include "VUNCommandTestSupport.h"
#include "VUNFrmViewModePanel.h"

namespace {

using vuntest::CommandTest;
using vuntest::StartedCommand;

// Records the panel's buttons from outside, as an opener would.
class Listener : public VUNCommand {
 public:
  explicit Listener(VUNCommand* panel) {
    for (VUNNotification* n : {VUNDlgDialog::GetDiaOKNotification(), VUNDlgDialog::GetDiaCANCELNotification(),
                               VUNDlgDialog::GetWindCloseNotification()})
      AddAnalyseNotificationCB(panel, n, static_cast<VUNCommandMethod>(&Listener::OnButton), nullptr);
  }
  int heard = 0;

 private:
  void OnButton(VUNCommand*, VUNNotification*, VUNCommandClientData) { ++heard; }
};

struct PanelRow {
  const char* name;
  bool (VUNDlgDialog::*press)();
};

class ViewModePanelTest : public CommandTest, public ::testing::WithParamInterface<PanelRow> {};

TEST_P(ViewModePanelTest, ThePanelOpensOnTheMainWindowOutlivesTheCommandAndClosesItself) {
  StartedCommand command = Start("VUNCmdShowVisuModeCustoPanel");
  EXPECT_TRUE(command.Ended()) << "ended in its constructor";
  auto* panel = dynamic_cast<VUNFrmViewModePanel*>(OpenDialog());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetParent(), Session().Frame().GetMainWindow());
  EXPECT_EQ(panel->GetDisplayedTitle(), "View Mode Customization");
  EXPECT_EQ(Session().RunEventLoop(), 1) << "the command only";
  ASSERT_EQ(OpenDialog(), panel);

  Listener listener(panel);
  EXPECT_TRUE((panel->*GetParam().press)());
  EXPECT_EQ(listener.heard, 1);
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_EQ(Session().RunEventLoop(), 1) << "the panel";
  EXPECT_EQ(Watch().DialogsCreated(), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ViewModePanelTest,
                         ::testing::Values(PanelRow{"OK", &VUNDlgDialog::UserPressOK},
                                           PanelRow{"Cancel", &VUNDlgDialog::UserPressCancel},
                                           PanelRow{"Close", &VUNDlgDialog::UserPressClose}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandTest, APanelLeftOpenGoesWithTheSession) {
  Start("VUNCmdShowVisuModeCustoPanel");
  Start("VUNCmdShowVisuModeCustoPanel");
  EXPECT_EQ(Watch().DialogsCreated(), 2) << "each run opens a panel";
  // The fixture's end destroys the session with both panels open; ASan checks the rest.
}

}  // namespace
