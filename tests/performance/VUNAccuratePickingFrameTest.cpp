// The picking frame and its invariant 1 <= accurate size <= picking size <= 100: clamped
// user input and setters, the accurate range following the picking size, shrinking the
// picking window pulling the accurate size down, the lock-aware accurate spinner.
#include <vector>

#include "VUNAccuratePickingFrame.h"
#include "VUNCallHooks.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgSpinner.h"
#include "VUNFrameTestSupport.h"
#include "VUNIAVisualizationSettingAtt.h"

namespace {
using Att = VUNIAVisualizationSettingAtt;
// The call journal numbers the put of a property one above that property's attribute constant.
// These three values therefore pick out writes to the store, and the tests count or order calls by
// them.
constexpr int kPutPicking = Att::kPickingWindowSize + 1;
constexpr int kPutAccurate = Att::kAccuratePickingWindowSize + 1;
constexpr int kPutMode = Att::kAccuratePickingMode + 1;

// Fixture whose helpers fetch the controls by child name and read the settings back through
// Core(). Tests can so compare what a spinner shows with what was written. The names must match
// those in the printed tree of the first test, so renaming a child means changing both.
class AccuratePickingFrameTest : public VUNFrameTest {
 protected:
  // Without a parent the frame goes under the fixture's own. The lock tests pass the parent of
  // their admin session instead, so that the frame shows the locks set there.
  VUNAccuratePickingFrame* NewFrame(VUNDialog* parent = nullptr) {
    return new VUNAccuratePickingFrame(parent ? parent : Parent(), "PerfoAccuratePicking", 0xC0001);
  }
  static VUNDlgSpinner* Picking(const VUNDialog* f) {
    return Find<VUNDlgSpinner>(f, "PickingWindowSizeSpinner");
  }
  static VUNDlgSpinner* Accurate(const VUNDialog* f) {
    return Find<VUNDlgSpinner>(f, "AccuratePickingWindowSizeSpinner");
  }
  static VUNDlgCheckButton* Mode(const VUNDialog* f) { return Find<VUNDlgCheckButton>(f, "AccuratePicking"); }
  // The start value of -1 lies outside 1 to 100, so a read that leaves v alone cannot pass for a
  // stored size. StoredAccurate relies on the same trick.
  int StoredPicking() {
    int v = -1;
    Core()->GetPickingWindowSize(v);
    return v;
  }
  int StoredAccurate() {
    int v = -1;
    Core()->GetAccuratePickingWindowSize(v);
    return v;
  }
  // The mode is stored as 0 or 1, so 9 marks a read that did not fill v.
  int StoredMode() {
    unsigned char v = 9;
    Core()->GetAccuratePickingMode(v);
    return v;
  }
  // The accurate spinner's range is 1 to `p` with p - 1 steps.
  static void ExpectAccurateRange(const VUNDialog* frame, int p) {
    EXPECT_EQ(Accurate(frame)->GetMinimum(), 1.0f);
    EXPECT_EQ(Accurate(frame)->GetMaximum(), static_cast<float>(p));
    // One step is one pixel: a picking size of 20 gives 19 steps from 1 to 20, and a size of 1
    // gives the range 1 to 1 with 0 steps.
    EXPECT_EQ(Accurate(frame)->GetSteps(), p - 1);
    EXPECT_EQ(Accurate(frame)->GetRangeFlag(), 1);
  }
  // A frame with accurate picking on, a picking window of `picking` and an accurate window
  // of `accurate`, all typed by the user.
  VUNAccuratePickingFrame* FrameWith(int picking, int accurate) {
    // The order of the three inputs matters. The box comes first because the accurate spinner
    // refuses input while the mode is off. The picking size comes before the accurate size because
    // it sets the upper bound: on a new frame with its picking size of 4, a typed 10 would end up
    // as 4. Callers must pass 1 <= accurate <= picking <= 100, or the checks on the stored sizes
    // fail. The checks are EXPECT since ASSERT macros need a function that returns void.
    auto* frame = NewFrame();
    EXPECT_TRUE(Mode(frame)->UserClick());
    EXPECT_TRUE(Picking(frame)->UserType(static_cast<float>(picking)));
    EXPECT_TRUE(Accurate(frame)->UserType(static_cast<float>(accurate)));
    EXPECT_EQ(StoredPicking(), picking);
    EXPECT_EQ(StoredAccurate(), accurate);
    return frame;
  }
};

TEST_F(AccuratePickingFrameTest, PrintsItsKeysGridRangesAndFormats) {
  auto* frame = NewFrame();
  // The frame's neutral values (4, off, 1) whatever the store holds, until the page loads it.
  const char* expected =
      R"tree(VUNAccuratePickingFrame "PerfoAccuratePicking" @- resizableColumns=0 sensitive shown "PerfoAccuratePicking"
  VUNDlgToolsOptionsFrame "AccuratePickingFrame" @0,0 span 1x1 j30 resizableColumns=0 sensitive shown "Picking"
    VUNDlgFrame "OptionsFrame" @0,0 span 1x1 j30 sensitive shown "OptionsFrame"
      VUNDlgLabel "PickingWindowSizeLabel" @0,1 span 1x1 j30 sensitive shown "Picking window size (pixels):"
      VUNDlgSpinner "PickingWindowSizeSpinner" @0,2 span 1x1 j30 value=4 text="  4" range=1..100 steps=99 flag=1 format="%3.f" width=3 sensitive shown "PickingWindowSizeSpinner"
      VUNDlgLock "PickingWindowSizeLock" @0,0 span 1x1 j30 unlocked help="Unlocked\nDefault value" sensitive shown "PickingWindowSizeLock"
      VUNDlgCheckButton "AccuratePicking" @1,1 span 1x1 j30 unchecked sensitive shown "Accurate picking"
      VUNDlgLock "AccuratePickingLock" @1,0 span 1x1 j30 unlocked help="Unlocked\nDefault value" sensitive shown "AccuratePickingLock"
      VUNDlgLabel "AccuratePickingWindowSizeLabel" @2,1 span 1x1 j30 sensitive shown "Accurate picking window size (pixels):"
      VUNDlgSpinner "AccuratePickingWindowSizeSpinner" @2,2 span 1x1 j30 value=1 text="  1" range=1..4 steps=3 flag=1 format="%3.f" width=3 insensitive shown "AccuratePickingWindowSizeSpinner"
      VUNDlgLock "AccuratePickingWindowSizeLock" @2,0 span 1x1 j30 unlocked help="Unlocked\nDefault value" sensitive shown "AccuratePickingWindowSizeLock"
)tree";
  // In the tree the accurate spinner's range of 1..4 with 3 steps follows from the neutral picking
  // size of 4, and it is insensitive because the box starts unchecked. The format pads to three
  // characters, hence the two spaces before each digit.
  EXPECT_EQ(Tree(frame), expected);
  EXPECT_EQ(Picking(frame)->GetStyle(), 0x40000u);
  EXPECT_EQ(Accurate(frame)->GetStyle(), 0x40000u);
  EXPECT_EQ(Mode(frame)->GetStyle(), 0u);
  EXPECT_STREQ(frame->GetResourceFilename(0), "VUNAccuratePickingFrame");
  EXPECT_STREQ(frame->GetResourceFilename(1), "VUNDlgFrame");
  EXPECT_STREQ(frame->IsA(), "VUNAccuratePickingFrame");
  // Each size lock governs the spinner and its label, while the mode lock has only the check
  // button. The vectors are compared in order, so the spinner has to be associated before the
  // label.
  EXPECT_EQ(Find<VUNDlgLock>(frame, "PickingWindowSizeLock")->GetAssociatedDialogs(),
            (std::vector<VUNDialog*>{Picking(frame), Find(frame, "PickingWindowSizeLabel")}));
  EXPECT_EQ(Find<VUNDlgLock>(frame, "AccuratePickingLock")->GetAssociatedDialogs(),
            std::vector<VUNDialog*>{Mode(frame)});
  EXPECT_EQ(Find<VUNDlgLock>(frame, "AccuratePickingWindowSizeLock")->GetAssociatedDialogs(),
            (std::vector<VUNDialog*>{Accurate(frame), Find(frame, "AccuratePickingWindowSizeLabel")}));
}

TEST_F(AccuratePickingFrameTest, UserInputInThePickingSpinnerIsClampedShownAndWritten) {
  auto* frame = NewFrame();
  struct Case {
    float typed;
    int written;
  };
  // Fractions are cut off, not rounded: 12.7 is shown and stored as 12. The case of 100 stays last
  // because the button checks after the loop start from the upper bound.
  for (const Case& c :
       {Case{0, 1}, Case{250, 100}, Case{-8, 1}, Case{37, 37}, Case{12.7f, 12}, Case{100, 100}}) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(Picking(frame)->UserType(c.typed));
    EXPECT_EQ(Picking(frame)->GetCurrentValue(), static_cast<float>(c.written));
    EXPECT_EQ(StoredPicking(), c.written);
    ExpectAccurateRange(frame, c.written);
  }
  // The up button stops at the bound and the bound is written again.
  ASSERT_TRUE(Picking(frame)->UserUp());
  EXPECT_EQ(Picking(frame)->GetDisplayedText(), "100");
  EXPECT_EQ(StoredPicking(), 100);
  ASSERT_TRUE(Picking(frame)->UserDown());
  EXPECT_EQ(StoredPicking(), 99);
}

TEST_F(AccuratePickingFrameTest, ShrinkingThePickingWindowPullsTheAccurateSizeDownAndWritesItFirst) {
  auto* frame = FrameWith(20, 10);
  // Opened after the set-up, so that the sizes FrameWith writes stay out of the list of puts.
  VUNCallJournalScope journal;
  ASSERT_TRUE(Picking(frame)->UserType(6));
  ExpectAccurateRange(frame, 6);
  EXPECT_EQ(Accurate(frame)->GetCurrentValue(), 6.0f);
  EXPECT_EQ(StoredAccurate(), 6);
  EXPECT_EQ(StoredPicking(), 6);
  // The accurate size is written before the picking size, so the store never holds an
  // accurate size above the picking size.
  std::vector<int> puts;
  // The filter on r.after takes one record for each finished call, and the expected list holds
  // each put exactly once.
  for (const VUNCallRecord& r : VUNCallJournal::Records())
    if (r.after && (r.method == kPutPicking || r.method == kPutAccurate)) puts.push_back(r.method);
  EXPECT_EQ(puts, (std::vector<int>{kPutAccurate, kPutPicking}));
}

TEST_F(AccuratePickingFrameTest, GrowingThePickingWindowWidensTheRangeButKeepsTheAccurateSize) {
  auto* frame = FrameWith(20, 10);
  // This takes the accurate size from 10 to 6 before the journal opens, so that write is not
  // counted. Growing to 30 afterwards leaves it at 6: the earlier 10 is not brought back.
  ASSERT_TRUE(Picking(frame)->UserType(6));
  VUNCallJournalScope journal;
  ASSERT_TRUE(Picking(frame)->UserType(30));
  ExpectAccurateRange(frame, 30);
  EXPECT_EQ(Accurate(frame)->GetCurrentValue(), 6.0f);
  EXPECT_EQ(StoredAccurate(), 6);
  EXPECT_EQ(StoredPicking(), 30);
  EXPECT_EQ(VUNCallJournalScope::Count(kPutAccurate), 0);
  // A picking size equal to the accurate size leaves it alone too.
  ASSERT_TRUE(Picking(frame)->UserType(6));
  // Only an accurate size strictly above the new picking size is pulled down. Here 6 meets 6, so
  // no put follows.
  EXPECT_EQ(VUNCallJournalScope::Count(kPutAccurate), 0);
  EXPECT_EQ(StoredAccurate(), 6);
}

TEST_F(AccuratePickingFrameTest, ShrinkingPullsTheAccurateSizeDownEvenWithAccuratePickingOff) {
  auto* frame = FrameWith(20, 10);
  // FrameWith left the mode on, so this second click turns it off. The pull to 3 below then has to
  // work on a spinner that takes no user input.
  ASSERT_TRUE(Mode(frame)->UserClick());
  ASSERT_EQ(Accurate(frame)->GetSensitivity(), VUNDlgInsensitive);
  ASSERT_TRUE(Picking(frame)->UserType(3));
  EXPECT_EQ(Accurate(frame)->GetCurrentValue(), 3.0f);
  EXPECT_EQ(StoredAccurate(), 3);
  EXPECT_EQ(StoredPicking(), 3);
}

TEST_F(AccuratePickingFrameTest, UserInputInTheAccurateSpinnerStaysWithin1AndThePickingSize) {
  auto* frame = FrameWith(20, 10);
  struct Case {
    float typed;
    int written;
  };
  // The upper bound is the current picking size, so 50 becomes 20 and not 50 or 100. The last case
  // leaves the spinner at that bound for the up button below.
  for (const Case& c : {Case{50, 20}, Case{0, 1}, Case{-3, 1}, Case{7.9f, 7}, Case{20, 20}}) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(Accurate(frame)->UserType(c.typed));
    EXPECT_EQ(Accurate(frame)->GetCurrentValue(), static_cast<float>(c.written));
    EXPECT_EQ(StoredAccurate(), c.written);
  }
  ASSERT_TRUE(Accurate(frame)->UserUp());
  EXPECT_EQ(StoredAccurate(), 20);
}

TEST_F(AccuratePickingFrameTest, APickingWindowOf1LeavesTheAccurateSpinnerOneValue) {
  auto* frame = FrameWith(20, 10);
  ASSERT_TRUE(Picking(frame)->UserType(1));
  ExpectAccurateRange(frame, 1);
  EXPECT_EQ(Accurate(frame)->GetCurrentValue(), 1.0f);
  EXPECT_EQ(StoredAccurate(), 1);
  // The button press is still accepted with 0 steps, but the value has nowhere to go and stays 1.
  ASSERT_TRUE(Accurate(frame)->UserUp());
  EXPECT_EQ(StoredAccurate(), 1);
}

TEST_F(AccuratePickingFrameTest, TheModeSwitchesTheAccurateSpinnerAndIsWritten) {
  auto* frame = NewFrame();
  VUNCallJournalScope journal;
  ASSERT_TRUE(Mode(frame)->UserClick());
  EXPECT_EQ(StoredMode(), 1);
  EXPECT_EQ(Accurate(frame)->GetSensitivity(), VUNDlgSensitive);
  ASSERT_TRUE(Mode(frame)->UserClick());
  EXPECT_EQ(StoredMode(), 0);
  EXPECT_EQ(Accurate(frame)->GetSensitivity(), VUNDlgInsensitive);
  EXPECT_EQ(VUNCallJournalScope::Count(kPutMode), 2);
  // The second click left the mode off, and an insensitive spinner reports refused input by
  // returning false.
  EXPECT_FALSE(Accurate(frame)->UserType(2));
}

TEST_F(AccuratePickingFrameTest, ALockedAccurateSizeKeepsTheAccurateSpinnerInsensitive) {
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  // The lock is set before the frame is built, so the frame comes up with it closed.
  ASSERT_EQ(admin.Core()->SetAccuratePickingWindowSizeLock(1), S_OK);
  auto* frame = NewFrame(admin.Parent());
  ASSERT_TRUE(Find<VUNDlgLock>(frame, "AccuratePickingWindowSizeLock")->IsLocked());
  EXPECT_EQ(Find(frame, "AccuratePickingWindowSizeLabel")->GetEffectiveSensitivity(), VUNDlgInsensitive);
  // Checking the box writes the mode but asks the lock first: the spinner stays insensitive.
  ASSERT_TRUE(Mode(frame)->UserClick());
  EXPECT_EQ(Accurate(frame)->GetSensitivity(), VUNDlgInsensitive);
  // The setter takes the same path through the lock as the click: the box shows the mode as on,
  // yet the spinner is not released.
  frame->SetAccuratePickingMode(1);
  EXPECT_EQ(Mode(frame)->GetState(), VUNDlgChecked);
  EXPECT_EQ(Accurate(frame)->GetSensitivity(), VUNDlgInsensitive);
  EXPECT_FALSE(Accurate(frame)->UserType(2));
  // The picking size is not locked.
  EXPECT_TRUE(Picking(frame)->UserType(9));
}

TEST_F(AccuratePickingFrameTest, ALockedPickingSizeKeepsItsSpinnerAndLabelInsensitive) {
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  ASSERT_EQ(admin.Core()->SetPickingWindowSizeLock(1), S_OK);
  auto* frame = NewFrame(admin.Parent());
  EXPECT_EQ(Picking(frame)->GetEffectiveSensitivity(), VUNDlgInsensitive);
  EXPECT_EQ(Find(frame, "PickingWindowSizeLabel")->GetEffectiveSensitivity(), VUNDlgInsensitive);
  EXPECT_FALSE(Picking(frame)->UserType(9));
  // Each lock covers its own setting only, so the check box still takes a click.
  EXPECT_TRUE(Mode(frame)->UserClick());
}

TEST_F(AccuratePickingFrameTest, TheSettersClampShowAndWriteNothing) {
  auto* frame = NewFrame();
  // These writes come before the journal opens, so they are not counted. The last case leaves 50
  // in both spinners, which makes a stray write to the store visible as something other than 5 and
  // 3.
  Core()->SetPickingWindowSize(5);
  Core()->SetAccuratePickingWindowSize(3);
  VUNCallJournalScope journal;
  struct Case {
    int picking;
    int accurate;
    int shownPicking;
    int shownAccurate;
  };
  const Case cases[] = {
      {4, 10, 4, 4},                       // the accurate size never goes above the picking size
      {0, 0, 1, 1},                        // 0 becomes 1
      {150, 30, 100, 30}, {-3, -2, 1, 1},  // negative sizes become 1, not the largest window
      {50, 50, 50, 50},
  };
  // The cases share one frame, and the picking size has to be set first because the accurate size
  // is clamped against it. In the last case the frame still has a picking size of 1, so an
  // accurate size of 50 set first would become 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picking);
    frame->SetPickingWindowSize(c.picking);
    EXPECT_EQ(Picking(frame)->GetCurrentValue(), static_cast<float>(c.shownPicking));
    ExpectAccurateRange(frame, c.shownPicking);
    frame->SetAccuratePickingWindowSize(c.accurate);
    EXPECT_EQ(Accurate(frame)->GetCurrentValue(), static_cast<float>(c.shownAccurate));
  }
  // Any non-zero value counts as on, which 7 shows after the switch back to 0.
  for (int on : {1, 0, 7}) {
    frame->SetAccuratePickingMode(on);
    EXPECT_EQ(Mode(frame)->GetState(), on ? VUNDlgChecked : VUNDlgUnchecked) << on;
    EXPECT_EQ(Accurate(frame)->GetSensitivity(), on ? VUNDlgSensitive : VUNDlgInsensitive) << on;
  }
  // Counted before the stored sizes are read, so that those reads cannot add to the total.
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  EXPECT_EQ(StoredPicking(), 5);
  EXPECT_EQ(StoredAccurate(), 3);
}

TEST_F(AccuratePickingFrameTest, TheSettersBoundWhatTheUserCanThenWrite) {
  auto* frame = NewFrame();
  frame->SetPickingWindowSize(8);
  frame->SetAccuratePickingWindowSize(5);
  // The mode has to be on, or the accurate spinner would refuse the input that follows.
  frame->SetAccuratePickingMode(1);
  ASSERT_TRUE(Accurate(frame)->UserType(40));
  // The typed 40 is cut to 8, the size given to the setter. The bound comes from the spinner's
  // range, since the setter itself wrote nothing to the store.
  EXPECT_EQ(StoredAccurate(), 8);
  ASSERT_TRUE(Picking(frame)->UserType(2));
  EXPECT_EQ(StoredAccurate(), 2);
  EXPECT_EQ(StoredPicking(), 2);
}

TEST_F(AccuratePickingFrameTest, WithoutAControllerTheFrameIsEmptyAndItsSettersDoNothing) {
  VUNAccuratePickingFrame* frame = nullptr;
  {
    // The controller is missing only while the frame is constructed. The block ends before the
    // checks, which need the store again to read the sizes.
    VUNWithoutSettingsController noController;
    frame = NewFrame();
  }
  EXPECT_EQ(frame->GetChildCount(), 0);
  VUNCallJournalScope journal;
  // No spinner or check box was created, so each setter has to cope with absent controls as well
  // as leave the store alone.
  frame->SetPickingWindowSize(50);
  frame->SetAccuratePickingWindowSize(20);
  frame->SetAccuratePickingMode(1);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  EXPECT_EQ(StoredPicking(), 5);  // the store's defaults
  EXPECT_EQ(StoredAccurate(), 3);
}
}  // namespace
