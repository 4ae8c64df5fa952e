// The multi-thread culling command: when the box is offered (processors, record mode), the
// box's own buttons and the command ending exactly once with the box's OK, Cancel or close.
#include <optional>
#include <string>

#include "VUNApplicationFrame.h"
#include "VUNCommandTestSupport.h"
#include "VUNDlgSpinner.h"
#include "VUNEnv.h"
#include "VUNMultiThreadCullingBox.h"
#include "VUNViewer.h"

namespace {

using vuntest::CommandTest;
using vuntest::StartedCommand;

// One environment to start the command in, and whether the box is expected there. `recordMode` is
// optional so that "no value given" stays distinct from the text "0"; both occur in the table.
struct MachineRow {
  const char* name;
  const char* processors;                 // VUNProcessorsNumber
  std::optional<std::string> recordMode;  // VUNRecordMode
  const char* replay;                     // VUNRecordReplay, or null
  bool offered;
};

// Only the first two rows expect no box: one processor, with the record mode absent or "0". Each
// other row changes one thing that is enough by itself: mode "1" or "2", a replay of "1", or a
// processor count above one. `OneProcessorReplayingARecording` leaves the mode without a value, so
// the replay alone must bring up the box.
const MachineRow kMachines[] = {
    {"OneProcessor", "1", std::nullopt, nullptr, false},
    {"OneProcessorRecordModeOff", "1", "0", nullptr, false},
    {"OneProcessorCapturing", "1", "1", nullptr, true},
    {"OneProcessorReplaying", "1", "2", nullptr, true},
    {"OneProcessorReplayingARecording", "1", std::nullopt, "1", true},
    {"TwoProcessors", "2", "0", nullptr, true},
    {"ManyProcessors", "16", std::nullopt, nullptr, true},
};

// The variables are members, so they are in place before the test body starts the command. The
// base class is constructed before them, so anything its constructor reads from the environment
// comes too early to see the row's values.
class CullingMachineTest : public CommandTest, public ::testing::WithParamInterface<MachineRow> {
 protected:
  VUNScopedEnv processors_{"VUNProcessorsNumber", GetParam().processors};
  VUNScopedEnv mode_{"VUNRecordMode", GetParam().recordMode};
  // A null `const char*` must not be turned into a `std::string`, hence the test before the
  // conversion; null becomes `nullopt`.
  VUNScopedEnv replay_{"VUNRecordReplay",
                       GetParam().replay ? std::optional<std::string>(GetParam().replay) : std::nullopt};
};

TEST_P(CullingMachineTest, TheBoxIsOfferedOnTwoProcessorsOrWhileRecordingOrReplaying) {
  StartedCommand command = Start("VUNMPCullingCmd");
  // The cast gives null for no dialog as well as for a dialog of another class. The count of
  // created dialogs below tells the two apart: 0 is expected where no box is offered.
  auto* box = dynamic_cast<VUNMultiThreadCullingBox*>(OpenDialog());
  EXPECT_EQ(box != nullptr, GetParam().offered);
  EXPECT_EQ(Watch().DialogsCreated(), GetParam().offered ? 1 : 0);
  EXPECT_TRUE(command.Waiting()) << "without a box the command waits for the host all the same";
  // The expectation above doesn't stop the test, so this guard also covers an offered row whose
  // box did not appear.
  if (box) {
    EXPECT_EQ(box->GetParent(), Session().Frame().GetMainWindow());
    EXPECT_EQ(box->GetViewer(), CurrentViewer());
  }
}

INSTANTIATE_TEST_SUITE_P(Machines, CullingMachineTest, ::testing::ValuesIn(kMachines),
                         [](const auto& info) { return std::string(info.param.name); });

class CullingBoxTest : public CommandTest {
 protected:
  // The options are defaulted for the tests that need an ordinary session; a derived fixture
  // passes its own to start from other windows.
  explicit CullingBoxTest(VUNSessionOptions options = {}) : CommandTest(std::move(options)) {}
  // A single processor while a recording replays: the box is offered.
  VUNScopedEnv processors_{"VUNProcessorsNumber", "1"};
  VUNScopedEnv mode_{"VUNRecordMode", "2"};

  // Looks the dialog up afresh at each call, so it gives null once the box has closed, whereas a
  // pointer kept from an earlier call doesn't change.
  VUNMultiThreadCullingBox* Box() { return dynamic_cast<VUNMultiThreadCullingBox*>(OpenDialog()); }
  // `box` must not be null, since it is dereferenced here; the result is null if there is no
  // spinner under that key.
  static VUNDlgSpinner* Threads(VUNDialog* box) {
    return dynamic_cast<VUNDlgSpinner*>(box->FindDescendant("CullingThreads"));
  }
};

struct ButtonRow {
  const char* name;
  // A member of the base dialog class, so that the same row type can hold OK, Cancel and Close and
  // be called on the box.
  bool (VUNDlgDialog::*press)();
  // True when the button hands the typed count to the viewer: 2 is then expected, otherwise the
  // viewer's 1.
  bool applies;
};

class CullingButtonTest : public CullingBoxTest, public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(CullingButtonTest, EachButtonClosesTheBoxAndEndsTheCommandExactlyOnce) {
  const ButtonRow& row = GetParam();
  StartedCommand command = Start("VUNMPCullingCmd");
  VUNMultiThreadCullingBox* box = Box();
  ASSERT_NE(box, nullptr);
  VUNDlgSpinner* threads = Threads(box);
  ASSERT_NE(threads, nullptr);
  EXPECT_EQ(threads->GetMinimum(), 1.0f);
  EXPECT_EQ(threads->GetMaximum(), 2.0f) << "one processor: still two counts to choose from";
  EXPECT_EQ(threads->GetCurrentValue(), 1.0f) << "the viewer's value";
  // The typed 2 differs from the initial 1, so a count that was applied can be told from one left
  // alone.
  ASSERT_TRUE(threads->UserType(2.0f));
  // Cleared after the typing, so the journal lines compared at the end can only come from the
  // button and what follows it.
  Session().Journal().Clear();

  EXPECT_TRUE((box->*row.press)());
  EXPECT_EQ(CurrentViewer()->GetCullingThreads(), row.applies ? 2 : 1);
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_TRUE(command.Ended());
  // `box` can still be called although `OpenDialog()` is already null: a closed box is only
  // destroyed when the event loop runs. After `RunEventLoop()` below the pointer must not be used.
  EXPECT_FALSE((box->*row.press)()) << "a hidden box takes no more input";
  command.command->Cancel(nullptr, nullptr);  // the host as well: still one destruction
  EXPECT_EQ(Session().RunEventLoop(), 2) << "the box and the command";
  EXPECT_FALSE(command.Alive());
  EXPECT_EQ(Watch().DialogsCreated(), 0);
  // A second run finds nothing left, so neither the box nor the command was queued for destruction
  // twice.
  EXPECT_EQ(Session().RunEventLoop(), 0);
  if (row.applies)
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"viewer 1 (3D with navigation): culling threads 2"}));
  else
    EXPECT_TRUE(JournalLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, CullingButtonTest,
                         ::testing::Values(ButtonRow{"OK", &VUNDlgDialog::UserPressOK, true},
                                           ButtonRow{"Cancel", &VUNDlgDialog::UserPressCancel, false},
                                           ButtonRow{"Close", &VUNDlgDialog::UserPressClose, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CullingBoxTest, ApplyGivesTheViewerItsThreadsAndKeepsBothOpen) {
  StartedCommand command = Start("VUNMPCullingCmd");
  ASSERT_NE(Box(), nullptr);
  // 1.6 must reach the viewer as 2, the nearest whole count. Cutting off the fraction would give
  // 1, the value the viewer starts with, and the test could not tell that from nothing applied.
  ASSERT_TRUE(Threads(Box())->UserType(1.6f));
  EXPECT_TRUE(Box()->UserPressApply());
  EXPECT_EQ(CurrentViewer()->GetCullingThreads(), 2);
  EXPECT_EQ(Threads(Box())->GetCurrentValue(), 2.0f) << "shown as applied";
  EXPECT_TRUE(command.Waiting());
  EXPECT_NE(Box(), nullptr);
  command.command->Activate(nullptr, nullptr);
  EXPECT_EQ(Watch().DialogsCreated(), 1) << "activated again, the command opens no second box";
}

TEST_F(CullingBoxTest, TheHostCancellingTheCommandLeavesTheBoxToTheUser) {
  StartedCommand command = Start("VUNMPCullingCmd");
  VUNMultiThreadCullingBox* box = Box();
  ASSERT_NE(box, nullptr);
  command.command->Cancel(nullptr, nullptr);
  // One destruction, the command's own; the box outlives it and must be the same object as before.
  EXPECT_EQ(Session().RunEventLoop(), 1);
  EXPECT_FALSE(command.Alive());
  ASSERT_EQ(Box(), box);
  // The command that opened the box is gone by now, so the OK has to work without reaching it.
  EXPECT_TRUE(box->UserPressOK()) << "nobody listens but the box";
  EXPECT_EQ(Session().RunEventLoop(), 1);
  EXPECT_EQ(Box(), nullptr);
}

class CullingWithoutViewerTest : public CullingBoxTest {
 protected:
  // An empty window list gives a session without a current viewer, while the inherited variables
  // still make the command offer the box.
  CullingWithoutViewerTest() : CullingBoxTest(WithWindows({})) {}
};

TEST_F(CullingWithoutViewerTest, TheBoxIsBuiltWithoutViewerAndOnlyCloses) {
  StartedCommand command = Start("VUNMPCullingCmd");
  VUNMultiThreadCullingBox* box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetViewer(), nullptr);
  EXPECT_FALSE(Threads(box)->IsEffectivelySensitive());
  // Apply and OK still report success with no viewer to receive a count, and the spinner is grey,
  // so closing is all that is left. The loop then destroys two objects, the box and the command,
  // as it does with a viewer.
  EXPECT_TRUE(box->UserPressApply());
  EXPECT_TRUE(box->UserPressOK());
  EXPECT_TRUE(command.Ended());
  EXPECT_EQ(Session().RunEventLoop(), 2);
}

}  // namespace
