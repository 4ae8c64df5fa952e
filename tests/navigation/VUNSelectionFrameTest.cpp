// The selection frame: its rows, the switches writing their attributes, the timeout spinner's
// steps and format, the manipulator maximum, and the timeout box with its lock.
#include <string>

#include "VUNDlgCheckButton.h"
#include "VUNDlgLock.h"
#include "VUNDlgSpinner.h"
#include "VUNFrameTestSupport.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNSelectionFrame.h"

namespace {
using Att = VUNIAVisualizationSettingAtt;
using Core = VUNIVizVisualizationSettingAtt;

// Tests the selection frame on its own by comparing what a widget shows with what the setting
// attribute holds. Setters on the frame only load widgets, while user actions on a widget write
// the attribute, so most tests load a value, act as the user and read the attribute back through
// the Stored helpers. A call journal around a setter shows that loading makes no recorded calls.
// Locks and the missing controller have to be arranged before the frame is built.
class SelectionFrameTest : public VUNFrameTest {
 protected:
  // Without an argument the frame goes under the fixture's own parent; the lock test passes the
  // parent of its admin session instead.
  VUNSelectionFrame* NewFrame(VUNDialog* parent = nullptr) {
    return new VUNSelectionFrame(parent ? parent : Parent(), "SelFrame", 0xC0001);
  }
  static VUNDlgCheckButton* Check(const VUNDialog* f, const char* key) {
    return Find<VUNDlgCheckButton>(f, key);
  }
  static VUNDlgSpinner* Spinner(const VUNDialog* f, const char* key) { return Find<VUNDlgSpinner>(f, key); }
  int StoredBool(HRESULT (Core::*get)(unsigned char&)) {
    // Starts at 9, which is neither 0 nor 1, so a getter that leaves it untouched fails the
    // comparison.
    unsigned char v = 9;
    (Core()->*get)(v);
    return v;
  }
  float StoredTimeout() {
    // Outside the spinner's range of 0.1 to 10, so an untouched value cannot pass for a stored
    // one.
    float v = -1;
    Core()->GetOtherSelectionTimeout(v);
    return v;
  }
  int StoredMaximum() {
    int v = -1;
    Core()->GetMaxSelectionMove(v);
    return v;
  }
};

// The plain switches: key, lock, row, state before loading, setter and attribute.
struct SwitchCase {
  const char* key;
  const char* lock;
  // Shared by the pair: the lock sits in column 0 and the check box in column 1 of this row.
  int row;
  bool initial;
  // Loads the check box from an int, where any nonzero value means on, and leaves the attribute
  // alone.
  void (VUNSelectionFrame::*set)(int);
  HRESULT (Core::*get)(unsigned char&);
  // Writes the attribute directly, past the frame, to give it a value that the box does not show.
  HRESULT (Core::*store)(unsigned char);
};
// The timeout check box is left out because it also drives a spinner; it has its own test below.
const SwitchCase kSwitches[] = {
    {"PreSelCheckButton", "PreSelecLock", 0, true, &VUNSelectionFrame::SetPreSelectionMode,
     &Core::GetPreSelectionMode, &Core::SetPreSelectionMode},
    {"PreSelNavigatorStartedByArrowKeysCheckButton", "PreSelNavigatorStartedByArrowKeysLock", 2, false,
     &VUNSelectionFrame::SetPreSelNavigatorStartedByArrowKeys, &Core::GetPreSelNavigatorStartedByArrowKeys,
     &Core::SetPreSelNavigatorStartedByArrowKeys},
    {"ZBSelCheckButton", "ZBLock", 3, true, &VUNSelectionFrame::SetNoZBufferSelectionMode,
     &Core::GetNoZBufferSelectionMode, &Core::SetNoZBufferSelectionMode},
    {"BBSelCheckButton", "BBLock", 4, true, &VUNSelectionFrame::SetBoundingBoxSelectionMode,
     &Core::GetBoundingBoxSelectionMode, &Core::SetBoundingBoxSelectionMode},
    {"DrillListCheckButton", "DrillLock", 6, true, &VUNSelectionFrame::SetDisplayDrillList,
     &Core::GetDisplayDrillList, &Core::SetDisplayDrillList},
    {"AuxiliaryDrillViewerCheckButton", "AuxiliaryDrillViewerLock", 7, true,
     &VUNSelectionFrame::SetAuxiliaryDrillViewer, &Core::GetAuxiliaryDrillViewer,
     &Core::SetAuxiliaryDrillViewer},
    {"FaceHLDrillCheckButton", "FaceHLDrillLock", 8, true, &VUNSelectionFrame::SetFaceHLDrill,
     &Core::GetFaceHLDrill, &Core::SetFaceHLDrill},
    {"DisplayImmersiveDrillViewerCheckButton", "DisplayImmersiveDrillViewerLock", 9, true,
     &VUNSelectionFrame::SetDisplayImmersiveDrillViewer, &Core::GetDisplayImmersiveDrillViewer,
     &Core::SetDisplayImmersiveDrillViewer},
};

TEST_F(SelectionFrameTest, EachSwitchHasItsRowAndLockWritesOnClickAndLoadsSilently) {
  auto* frame = NewFrame();
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.key);
    auto* box = Check(frame, c.key);
    auto* lock = Find<VUNDlgLock>(frame, c.lock);
    // Both pointers are used right after this, so a missing widget has to end the test here.
    ASSERT_TRUE(box && lock);
    EXPECT_EQ(box->GetGridConstraints(), (VUNGridConstraints{c.row, 1, 1, 1, 30}));
    EXPECT_EQ(lock->GetGridConstraints(), (VUNGridConstraints{c.row, 0, 1, 1, 30}));
    // The lock governs this box and nothing else.
    EXPECT_EQ(lock->GetAssociatedDialogs(), std::vector<VUNDialog*>{box});
    EXPECT_EQ(box->IsChecked(), c.initial);
    EXPECT_NE(box->GetDisplayedTitle().str(), c.key);  // the catalogue has its text

    // 4 stands for any nonzero value. It also comes last so that the box is left checked for the
    // clicks that follow.
    for (int on : {1, 0, 4}) {
      (Core()->*c.store)(on ? 0 : 1);
      // Opened after the attribute was given the opposite value, so that preparation is not part
      // of what is counted.
      VUNCallJournalScope journal;
      (frame->*c.set)(on);
      EXPECT_EQ(box->IsChecked(), on != 0) << on;
      // The attribute must still hold the opposite. For 4 it was set to 0, the box shows checked,
      // and 0 is still read back, so the setter wrote nothing.
      EXPECT_EQ(StoredBool(c.get), on ? 0 : 1) << on;
      EXPECT_EQ(VUNCallJournalScope::CountAll(), 0) << on;
    }
    // Checked by the last load: a click unchecks and writes false, another writes true.
    ASSERT_TRUE(box->UserClick());
    EXPECT_EQ(StoredBool(c.get), 0);
    ASSERT_TRUE(box->UserClick());
    EXPECT_EQ(StoredBool(c.get), 1);
  }
}

TEST_F(SelectionFrameTest, TheTimeoutSpinnerStepsByTenthsShowsOneDecimalAndWritesEveryStep) {
  auto* frame = NewFrame();
  auto* timeout = Spinner(frame, "TimeoutSpinner");
  ASSERT_NE(timeout, nullptr);
  EXPECT_EQ(timeout->GetStyle(), 0x40000u);
  EXPECT_FLOAT_EQ(timeout->GetMinimum(), 0.1f);
  EXPECT_FLOAT_EQ(timeout->GetMaximum(), 10.0f);
  // 99 steps from 0.1 to 10.0 make each step 9.9 / 99 = 0.1.
  EXPECT_EQ(timeout->GetSteps(), 99);
  EXPECT_NEAR(timeout->GetStep(), 0.1f, 1e-6);
  // Padded to four characters, the width that "10.0" needs at the top of the range.
  EXPECT_EQ(timeout->GetDisplayedText(), " 5.0");
  EXPECT_EQ(timeout->GetVisibleTextWidth(), 4);

  frame->SetOtherSelectionTimeout(2.0f);
  ASSERT_TRUE(timeout->UserUp());
  EXPECT_NEAR(StoredTimeout(), 2.1f, 1e-5);
  EXPECT_EQ(timeout->GetDisplayedText(), " 2.1");
  // Two steps down from 2.1 pass 2.0 and end at 1.9.
  ASSERT_TRUE(timeout->UserDown());
  ASSERT_TRUE(timeout->UserDown());
  EXPECT_NEAR(StoredTimeout(), 1.9f, 1e-5);
  // 7.25 lies between two steps and must be stored as typed, not moved to the nearest tenth.
  ASSERT_TRUE(timeout->UserType(7.25f));
  EXPECT_NEAR(StoredTimeout(), 7.25f, 1e-5);
  frame->SetOtherSelectionTimeout(0.1f);
  ASSERT_TRUE(timeout->UserDown());  // stays at the bottom, still written
  EXPECT_NEAR(StoredTimeout(), 0.1f, 1e-5);
  EXPECT_EQ(timeout->GetDisplayedText(), " 0.1");
}

TEST_F(SelectionFrameTest, TheManipulatorMaximumTakesSevenDigitsAndATypedFractionIsTruncated) {
  auto* frame = NewFrame();
  auto* maximum = Spinner(frame, "MaxSpinner");
  ASSERT_NE(maximum, nullptr);
  // Five spaces and two digits fill the seven characters of the field.
  EXPECT_EQ(maximum->GetDisplayedText(), "     50");
  EXPECT_EQ(maximum->GetSensitivity(), VUNDlgSensitive);
  // The widest number that fits, so it is shown without padding.
  frame->SetMaxSelectionMove(9999999u);
  EXPECT_EQ(maximum->GetDisplayedText(), "9999999");
  EXPECT_EQ(maximum->GetVisibleTextWidth(), 7);

  struct Case {
    float typed;
    int stored;
  };
  // The fraction is cut off, not rounded: 12.9 gives 12 and 0.99 gives 0. 9999999 is below 2^24,
  // so a float still holds it exactly.
  for (const Case& c : {Case{12.9f, 12}, Case{9999999.0f, 9999999}, Case{0.0f, 0}, Case{0.99f, 0}}) {
    ASSERT_TRUE(maximum->UserType(c.typed)) << c.typed;
    EXPECT_EQ(StoredMaximum(), c.stored) << c.typed;
  }
  // Follows the 0.99 case, which stored 0, so one step up must store 1.
  ASSERT_TRUE(maximum->UserUp());
  EXPECT_EQ(StoredMaximum(), 1);
  // The labels follow the spinner's lock.
  EXPECT_EQ(
      Find<VUNDlgLock>(frame, "LockMax")->GetAssociatedDialogs(),
      (std::vector<VUNDialog*>{maximum, Find(frame, "FirstSpinnerLabel"), Find(frame, "EndSpinnerLabel")}));
}

TEST_F(SelectionFrameTest, TheTimeoutBoxDrivesItsSpinnerAndOnlyAClickWrites) {
  auto* frame = NewFrame();
  auto* box = Check(frame, "TimeoutCheckButton");
  auto* timeout = Spinner(frame, "TimeoutSpinner");
  // The attribute starts on while the setter below loads off, so box and attribute disagree until
  // the first click.
  Core()->SetOtherSelectionTimeoutActivity(1);
  {
    VUNCallJournalScope journal;
    frame->SetOtherSelectionTimeoutActivity(0);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(timeout->GetSensitivity(), VUNDlgInsensitive);
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  }
  // An insensitive spinner refuses the step, which UserUp reports as false.
  EXPECT_FALSE(timeout->UserUp());
  // The box was loaded unchecked, so this click checks it, writes 1 and frees the spinner; the
  // next click undoes all three.
  ASSERT_TRUE(box->UserClick());
  EXPECT_EQ(StoredBool(&Core::GetOtherSelectionTimeoutActivity), 1);
  EXPECT_EQ(timeout->GetSensitivity(), VUNDlgSensitive);
  ASSERT_TRUE(box->UserClick());
  EXPECT_EQ(StoredBool(&Core::GetOtherSelectionTimeoutActivity), 0);
  EXPECT_EQ(timeout->GetSensitivity(), VUNDlgInsensitive);
  frame->SetOtherSelectionTimeoutActivity(3);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_EQ(timeout->GetSensitivity(), VUNDlgSensitive);
}

TEST_F(SelectionFrameTest, ALockedTimeoutKeepsTheSpinnerInsensitiveWhenLoadedOn) {
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  // Locked before the frame is built, so the frame finds the lock already set.
  ASSERT_EQ(admin.Core()->SetOtherSelectionTimeoutLock(1), S_OK);
  auto* frame = NewFrame(admin.Parent());
  EXPECT_TRUE(Find<VUNDlgLock>(frame, "TimeoutLock")->IsLocked());
  // Loading on would normally make the spinner sensitive. Under the lock the box still shows the
  // loaded value, but the spinner stays insensitive.
  frame->SetOtherSelectionTimeoutActivity(1);
  EXPECT_TRUE(Check(frame, "TimeoutCheckButton")->IsChecked());
  EXPECT_EQ(Spinner(frame, "TimeoutSpinner")->GetSensitivity(), VUNDlgInsensitive);
  // A lock on the timeout must not reach the other switches.
  EXPECT_TRUE(Check(frame, "PreSelCheckButton")->IsEffectivelySensitive());
}

TEST_F(SelectionFrameTest, WithoutAControllerTheFrameIsEmptyAndItsSettersDoNothing) {
  VUNSelectionFrame* frame = nullptr;
  {
    VUNWithoutSettingsController missing;
    frame = NewFrame();
  }
  EXPECT_EQ(frame->GetChildCount(), 0);
  // The guard is gone by now, but the frame was built without widgets, so the setters have nothing
  // to update.
  for (const SwitchCase& c : kSwitches) (frame->*c.set)(1);
  frame->SetOtherSelectionTimeoutActivity(1);
  frame->SetOtherSelectionTimeout(3.0f);
  frame->SetMaxSelectionMove(12u);
  // The setters must not create widgets late either.
  EXPECT_EQ(frame->GetChildCount(), 0);
}
}  // namespace
