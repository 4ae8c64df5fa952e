// The scale plane command on the session's 3D viewer: switched off without a dialog when it
// is shown; otherwise the kernel's properties dialog and its buttons, the "ScalePlane"
// check header, and the cases where the command refuses or waits.
#include <string>
#include <vector>

#include "VUNCommandTestSupport.h"
#include "VUNDlgSpinner.h"
#include "VUNScalePlaneProperties.h"
#include "VUNViewer.h"

namespace {

using vuntest::CommandTest;
using vuntest::StartedCommand;
using Plane = VUNViewer::ScalePlane;

// Drives the command through the user's and the host's ways of ending it, and compares three
// things that must agree afterwards: the viewer's plane, the state of the check header, and the
// lifetimes of command and dialog. Starting it on a shown plane hides the plane; starting it on a
// hidden one opens a dialog and leaves the command waiting. Closing and ending take effect at
// once, while destruction waits for the event loop, so lifetime checks come after RunEventLoop.
// The derived fixtures vary the presses, the headers or the windows of the session.
constexpr const char* kViewer = "viewer 1 (3D with navigation)";

class ScalePlaneTest : public CommandTest {
 protected:
  explicit ScalePlaneTest(VUNSessionOptions options = {}) : CommandTest(std::move(options)) {}

  // The dialog the command opened, with the user's values typed into it.
  VUNScalePlaneProperties* Dialog() { return dynamic_cast<VUNScalePlaneProperties*>(OpenDialog()); }
  // Returns void because ASSERT_NE needs it. A missing spinner therefore leaves only this helper,
  // and the calling test runs on with a recorded failure.
  static void Type(VUNDialog* dialog, const char* key, float value) {
    auto* spinner = dynamic_cast<VUNDlgSpinner*>(dialog->FindDescendant(key));
    ASSERT_NE(spinner, nullptr) << key;
    EXPECT_TRUE(spinner->UserType(value)) << key;
  }
};

TEST_F(ScalePlaneTest, AShownPlaneIsSwitchedOffWithoutADialogAndTheHeaderUnchecked) {
  VUNViewer* viewer = CurrentViewer();
  // The first argument is the shown flag; the other six are the plane's values in the order of
  // Plane, here all different from a new viewer's so that the reset shows.
  viewer->ActivateScalePlane(1, 2.0f, 500.0f, 50.0f, 5, 12.0f, 4.0f);
  // The plane was switched on directly and not by the command, so the header is checked by hand;
  // otherwise the unchecking could not be seen.
  ScalePlaneHeader()->SetState(1, 0);
  // The setup's own lines must go, since the journal is compared whole below.
  Session().Journal().Clear();

  StartedCommand command = Start("VUNCmdScalePlane");
  EXPECT_EQ(viewer->IsScalePlaneActivated(), 0);
  EXPECT_EQ(viewer->GetScalePlane(), Plane{}) << "switched off with a new viewer's values";
  EXPECT_EQ(Watch().DialogsCreated(), 0);
  EXPECT_EQ(ScalePlaneHeader()->GetState(), 0);
  EXPECT_TRUE(command.Ended());
  // The order is part of the check: plane first, then header. After the viewer's name, 0 is the
  // shown flag and 1 200 100 1 10 10 are a new viewer's six values.
  EXPECT_EQ(JournalLines(),
            (std::vector<std::string>{std::string(kViewer) + ": scale plane 0 1 200 100 1 10 10",
                                      "command header ScalePlane: unchecked"}));
}

// A user's way through the dialog: the presses, in order, and what they leave.
struct DialogRow {
  const char* name;
  std::vector<char> presses;  // 'o' OK, 'a' Apply, 'c' Cancel, 'x' the window's close
  int plane;                  // shown afterwards
  int header;                 // checked afterwards
  // True when the last press ends the command; Apply alone leaves it waiting with its dialog open.
  bool ended;
};

// Only the rows with an Apply first tell Cancel from Close: Cancel takes the applied plane off
// again, Close leaves it shown.
const DialogRow kDialogRuns[] = {
    {"OK", {'o'}, 1, 1, true},
    {"Apply", {'a'}, 1, 1, false},
    {"Cancel", {'c'}, 0, 0, true},
    {"Close", {'x'}, 0, 0, true},
    {"ApplyThenOK", {'a', 'o'}, 1, 1, true},
    {"ApplyThenCancel", {'a', 'c'}, 0, 0, true},
    // The plane stays as the Apply made it, and the header says so.
    {"ApplyThenClose", {'a', 'x'}, 1, 1, true},
};

class ScalePlaneDialogTest : public ScalePlaneTest, public ::testing::WithParamInterface<DialogRow> {};

TEST_P(ScalePlaneDialogTest, TheButtonsSwitchThePlaneWithTheDialogsValuesAndKeepTheHeaderInStep) {
  const DialogRow& row = GetParam();
  VUNViewer* viewer = CurrentViewer();
  StartedCommand command = Start("VUNCmdScalePlane");
  VUNScalePlaneProperties* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetParent(), nullptr) << "a window's viewer has no motif: the dialog is top-level";
  EXPECT_EQ(dialog->GetViewer(), viewer);
  EXPECT_EQ(viewer->IsScalePlaneActivated(), 0) << "nothing changes before a button";
  // The header can be checked while the plane is still hidden; the two agree again once the
  // command ends.
  EXPECT_EQ(ScalePlaneHeader()->GetState(), 1) << "checked while the dialog is open";
  EXPECT_TRUE(command.Waiting());

  Type(dialog, "Size", 400.0f);
  Type(dialog, "Step", 50.0f);
  Type(dialog, "Subdivisions", 4.0f);
  for (char press : row.presses) {
    // A second press relies on Apply having left the same dialog open, so the test stops here if
    // it has not.
    ASSERT_EQ(OpenDialog(), dialog) << press;
    switch (press) {
      case 'o':
        EXPECT_TRUE(dialog->UserPressOK());
        break;
      case 'a':
        EXPECT_TRUE(dialog->UserPressApply());
        EXPECT_EQ(viewer->IsScalePlaneActivated(), 1);
        break;
      case 'c':
        EXPECT_TRUE(dialog->UserPressCancel());
        break;
      case 'x':
        EXPECT_TRUE(dialog->UserPressClose());
        break;
    }
  }
  EXPECT_EQ(viewer->IsScalePlaneActivated(), row.plane);
  if (row.plane) {
    // The typed 400, 50 and 4 land in size, step and subdivisions; the 1, 10 and 10 around them
    // were not typed and keep a new viewer's values.
    EXPECT_EQ(viewer->GetScalePlane(), (Plane{1.0f, 400.0f, 50.0f, 4, 10.0f, 10.0f}));
  }
  EXPECT_EQ(ScalePlaneHeader()->GetState(), row.header);
  EXPECT_EQ(command.Ended(), row.ended);
  EXPECT_EQ(OpenDialog() != nullptr, !row.ended) << "the dialog closes with the command";
  Session().RunEventLoop();
  // In the Apply row the command is still waiting here, and the fixture's destructor deletes it.
  EXPECT_EQ(command.Alive(), !row.ended);
  // The watch counts only dialogs still alive, so 0 after the loop means the dialog is gone and
  // not merely hidden.
  EXPECT_EQ(Watch().DialogsCreated(), row.ended ? 0 : 1) << "a closed dialog is destroyed";
}

INSTANTIATE_TEST_SUITE_P(Presses, ScalePlaneDialogTest, ::testing::ValuesIn(kDialogRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScalePlaneTest, TheDialogStartsFromTheViewersValuesAndReopensWithTheLastOnes) {
  VUNViewer* viewer = CurrentViewer();
  // The flag 0 keeps the plane hidden, so the command opens its dialog, yet the viewer holds 300,
  // 30 and 3 for the spinners to pick up.
  viewer->ActivateScalePlane(0, 1.0f, 300.0f, 30.0f, 3, 10.0f, 10.0f);
  Start("VUNCmdScalePlane");
  ASSERT_NE(Dialog(), nullptr);
  // Looks the dialog up on each call, because the last check reads a different dialog from the
  // first ones.
  auto value = [&](const char* key) {
    return dynamic_cast<VUNDlgSpinner*>(Dialog()->FindDescendant(key))->GetCurrentValue();
  };
  EXPECT_EQ(value("Size"), 300.0f);
  EXPECT_EQ(value("Step"), 30.0f);
  EXPECT_EQ(value("Subdivisions"), 3.0f);
  Type(Dialog(), "Size", 600.0f);
  Dialog()->UserPressOK();
  Session().RunEventLoop();

  // Shown: the next run switches it off. Off: the run after opens the dialog again.
  Start("VUNCmdScalePlane");
  EXPECT_EQ(OpenDialog(), nullptr);
  Start("VUNCmdScalePlane");
  ASSERT_NE(Dialog(), nullptr);
  // The 600 accepted in the first dialog went to the viewer and was lost when the second run reset
  // it, so neither 300 nor 600 comes back.
  EXPECT_EQ(value("Size"), 200.0f) << "switching off gave the viewer a new viewer's values";
}

TEST_F(ScalePlaneTest, TheHostCancellingTheCommandClosesTheDialogAndTheHeaderFollowsThePlane) {
  for (bool applied : {false, true}) {
    // Both passes share one viewer, so each starts by hiding the plane; a shown one would be
    // switched off without a dialog.
    CurrentViewer()->ActivateScalePlane(0, 1.0f, 200.0f, 100.0f, 1, 10.0f, 10.0f);
    StartedCommand command = Start("VUNCmdScalePlane");
    ASSERT_NE(Dialog(), nullptr);
    if (applied) Dialog()->UserPressApply();
    // Unlike the dialog's Cancel button, the host's Cancel does not take back an Apply: the plane
    // stays shown and the header stays checked.
    command.command->Cancel(nullptr, nullptr);
    EXPECT_EQ(OpenDialog(), nullptr) << applied;
    EXPECT_TRUE(command.Ended()) << applied;
    EXPECT_EQ(CurrentViewer()->IsScalePlaneActivated(), applied ? 1 : 0);
    EXPECT_EQ(ScalePlaneHeader()->GetState(), applied ? 1 : 0);
    Session().RunEventLoop();
    EXPECT_EQ(Watch().DialogsCreated(), 0) << applied;
  }
}

TEST_F(ScalePlaneTest, ACommandDeletedWithItsDialogOpenClosesTheDialog) {
  StartedCommand command = Start("VUNCmdScalePlane");
  VUNScalePlaneProperties* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  // Taken before the deletion, since the dialog pointer may not be used once the loop has
  // destroyed it.
  const std::weak_ptr<const void> dialogLife = dialog->LifeToken();
  // The fixture's destructor will not delete the command again: its life token has expired, so
  // Waiting is false.
  delete command.command;
  EXPECT_EQ(OpenDialog(), nullptr);
  Session().RunEventLoop();
  EXPECT_TRUE(dialogLife.expired());
}

// Sessions whose "ScalePlane" header is a plain command header, or missing.
struct HeaderRow {
  const char* name;
  std::vector<std::string> commandHeaders;
};

class ScalePlaneOtherHeaderTest : public ScalePlaneTest, public ::testing::WithParamInterface<HeaderRow> {
 protected:
  ScalePlaneOtherHeaderTest() : ScalePlaneTest(Options()) {}
  // Static because it runs before the base class is constructed, to build that base's argument.
  static VUNSessionOptions Options() {
    VUNSessionOptions options;
    options.commandHeaders = GetParam().commandHeaders;
    // The default options bring a "ScalePlane" check header, which would hide the case under test.
    options.checkHeaders.clear();
    return options;
  }
};

TEST_P(ScalePlaneOtherHeaderTest, AHeaderThatIsNotACheckHeaderIsLeftAlone) {
  VUNCommandHeader* header = VUNCommandHeader::GetHeaderFromList("ScalePlane", 1);
  ASSERT_EQ(header != nullptr, !GetParam().commandHeaders.empty());
  // Null in both rows: the plain header fails the cast to a check header, and the missing one is
  // null already.
  EXPECT_EQ(ScalePlaneHeader(), nullptr);
  StartedCommand command = Start("VUNCmdScalePlane");
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->UserPressOK();
  EXPECT_EQ(CurrentViewer()->IsScalePlaneActivated(), 1) << "the plane is switched all the same";
  EXPECT_TRUE(command.Ended());
  Start("VUNCmdScalePlane");
  EXPECT_EQ(CurrentViewer()->IsScalePlaneActivated(), 0);
  if (header) {
    EXPECT_EQ(header->IsAvailable(), 1);
  }
  // The journal is not cleared in this test, so a header line from either run would be found.
  for (const std::string& line : JournalLines())
    EXPECT_EQ(line.find("command header"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Headers, ScalePlaneOtherHeaderTest,
                         ::testing::Values(HeaderRow{"PlainHeader", {"ScalePlane"}},
                                           HeaderRow{"NoHeader", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sessions where there is no 3D viewer to work on.
struct NoViewerRow {
  const char* name;
  std::vector<VUNWindowKind> windows;
  // The options can only describe windows by kind, so the test body adds this one itself.
  bool windowWithoutViewer;
  bool waits;  // no layout window: the command waits for the host
};

const NoViewerRow kNoViewers[] = {
    {"TwoDimensionalViewer", {VUNWindowKind::kNavigation2D}, false, false},
    {"WindowWithoutViewer", {}, true, false},
    {"NoWindow", {}, false, true},
};

class ScalePlaneNoViewerTest : public ScalePlaneTest, public ::testing::WithParamInterface<NoViewerRow> {
 protected:
  ScalePlaneNoViewerTest() : ScalePlaneTest(WithWindows(GetParam().windows)) {}
};

TEST_P(ScalePlaneNoViewerTest, NoDialogOpensAndTheHeaderEndsUnchecked) {
  const NoViewerRow& row = GetParam();
  if (row.windowWithoutViewer) Session().Layout().AddWindow(std::make_unique<VUNFrmWindow>(nullptr));
  // Checked by hand so that both outcomes show: a refusing command unchecks it, a waiting one
  // leaves it at 1 until cancelled.
  ScalePlaneHeader()->SetState(1, 0);
  StartedCommand command = Start("VUNCmdScalePlane");
  EXPECT_EQ(Watch().DialogsCreated(), 0);
  EXPECT_EQ(command.Waiting(), row.waits);
  EXPECT_EQ(ScalePlaneHeader()->GetState(), row.waits ? 1 : 0) << "a waiting command leaves the header";
  // Only the row without a window needs this; the other two have already ended within Start.
  if (row.waits) command.command->Cancel(nullptr, nullptr);
  EXPECT_TRUE(command.Ended());
  EXPECT_EQ(ScalePlaneHeader()->GetState(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sessions, ScalePlaneNoViewerTest, ::testing::ValuesIn(kNoViewers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
