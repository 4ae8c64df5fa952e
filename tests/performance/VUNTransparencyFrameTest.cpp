// The transparency frame: the Low/High radio pair (0 Low, 1 High), one write per choice,
// a silent setter and a lock over the whole frame.
#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNFrameTestSupport.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNTransparencyFrame.h"

namespace {
// Tests the transparency frame's radio pair from both sides: user clicks must reach the settings
// store, while the frame's own setter must change the buttons and leave the store alone. The
// fixture finds the buttons by key and reads the store through Core(). Journal scopes count calls,
// which catches a redundant write that the final stored value would hide. This constant is the
// journal entry counted as a write of the mode. The remaining tests cover the printed tree, a
// locked setting and construction without a settings controller.
constexpr int kPutTransparency = VUNIAVisualizationSettingAtt::kTransparencyMode + 1;

class TransparencyFrameTest : public VUNFrameTest {
 protected:
  // Style 0xC0001 lacks the 0x4 bit that starts a frame hidden, so this frame is shown at once and
  // clicks need no SetVisibility first.
  VUNTransparencyFrame* NewFrame(VUNDialog* parent = nullptr) {
    return new VUNTransparencyFrame(parent ? parent : Parent(), "PerfoTransparency", 0xC0001);
  }
  int Stored() {
    // Starts at a value that is neither mode, so a getter that writes nothing fails the
    // comparison.
    unsigned char value = 9;
    Core()->GetTransparencyMode(value);
    return value;
  }
  static VUNDlgRadioButton* Low(const VUNDialog* frame) {
    return Find<VUNDlgRadioButton>(frame, "LowRadioButton");
  }
  static VUNDlgRadioButton* High(const VUNDialog* frame) {
    return Find<VUNDlgRadioButton>(frame, "HighRadioButton");
  }
};

TEST_F(TransparencyFrameTest, PrintsItsKeysGridAndJustifications) {
  auto* frame = NewFrame();
  // Titles come from resources/msg/VUNTransparencyFrame.msg. Low starts checked whatever the
  // store holds (its default is 1); the page's setter loads the current value.
  const char* expected =
      R"tree(VUNTransparencyFrame "PerfoTransparency" @- resizableColumns=0 sensitive shown "PerfoTransparency"
  VUNDlgToolsOptionsFrame "TransparencyFrame" @0,0 span 1x1 j30 resizableColumns=0 sensitive shown "Transparency Quality"
    VUNDlgFrame "OptionsFrame" @0,0 span 1x1 j30 sensitive shown "OptionsFrame"
      VUNDlgRadioButton "LowRadioButton" @0,1 span 1x1 j30 checked sensitive shown "Low (faster)"
      VUNDlgRadioButton "HighRadioButton" @0,2 span 1x1 j30 unchecked sensitive shown "High (slower)"
      VUNDlgLock "TransLock" @0,0 span 1x1 j30 unlocked help="Unlocked\nDefault value" sensitive shown "TransLock"
)tree";
  EXPECT_EQ(Tree(frame), expected);
  EXPECT_STREQ(frame->GetResourceFilename(0), "VUNTransparencyFrame");
  EXPECT_STREQ(frame->GetResourceFilename(1), "VUNDlgFrame");
  EXPECT_EQ(Low(frame)->GetStyle(), 0u);
  EXPECT_EQ(High(frame)->GetStyle(), 0u);
  // The lock covers the whole setting frame, not single widgets.
  EXPECT_EQ(Find<VUNDlgLock>(frame, "TransLock")->GetAssociatedDialogs(), std::vector<VUNDialog*>{frame});
}

TEST_F(TransparencyFrameTest, EachChoiceWritesOnceAndTheLosingButtonWritesNothing) {
  auto* frame = NewFrame();
  // Starts the store at Low, matching the initially checked button, so the 1 read after the first
  // click must come from High.
  Core()->SetTransparencyMode(0);
  {
    // Both buttons change state on one click. If the losing button wrote too, the count would be 2
    // even where the stored value ended up right.
    VUNCallJournalScope journal;
    ASSERT_TRUE(High(frame)->UserClick());  // High gains, then Low loses the selection
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(VUNCallJournalScope::Count(kPutTransparency), 1);
    EXPECT_EQ(Low(frame)->GetState(), VUNDlgUnchecked);
  }
  {
    // A fresh scope starts the count again, so this click is judged apart from the first.
    VUNCallJournalScope journal;
    ASSERT_TRUE(Low(frame)->UserClick());
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(VUNCallJournalScope::Count(kPutTransparency), 1);
    EXPECT_EQ(High(frame)->GetState(), VUNDlgUnchecked);
  }
}

TEST_F(TransparencyFrameTest, TheSetterSelectsSilently) {
  auto* frame = NewFrame();
  // One setter argument with the state each button must show afterwards.
  struct Case {
    int mode;
    int low;
    int high;
  };
  // The frame is shared by all cases, so order matters: from the initial Low, the selection goes
  // to High, back to Low, to High again, and then stays there for -1.
  const Case cases[] = {{1, VUNDlgUnchecked, VUNDlgChecked},
                        {0, VUNDlgChecked, VUNDlgUnchecked},
                        {7, VUNDlgUnchecked, VUNDlgChecked},  // any non-zero value is High
                        {-1, VUNDlgUnchecked, VUNDlgChecked}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // For mode 7 the store is preset to 0 and for mode 0 to 1, so a setter that wrote its choice
    // would change the stored value.
    const int before = c.mode == 0 ? 1 : 0;  // the opposite of what the setter shows
    Core()->SetTransparencyMode(static_cast<unsigned char>(before));
    VUNCallJournalScope journal;
    frame->SetTransparencyMode(c.mode);
    EXPECT_EQ(Low(frame)->GetState(), c.low);
    EXPECT_EQ(High(frame)->GetState(), c.high);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  }
}

TEST_F(TransparencyFrameTest, ALockedSettingKeepsBothButtonsInsensitive) {
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  // Locked before construction, so the frame meets the lock while it is being built.
  ASSERT_EQ(admin.Core()->SetTransparencyModeLock(1), S_OK);
  auto* frame = NewFrame(admin.Parent());
  auto* lock = Find<VUNDlgLock>(frame, "TransLock");
  ASSERT_TRUE(lock && Low(frame) && High(frame));
  EXPECT_TRUE(lock->IsLocked());
  for (VUNDlgRadioButton* button : {Low(frame), High(frame)}) {
    ASSERT_TRUE(button->IsEffectivelyVisible());
    EXPECT_EQ(button->GetEffectiveSensitivity(), VUNDlgInsensitive) << button->GetKey().str();
  }
  // The refused click must leave the selection as it was built, with Low checked.
  EXPECT_FALSE(High(frame)->UserClick());
  EXPECT_EQ(Low(frame)->GetState(), VUNDlgChecked);
  EXPECT_TRUE(lock->IsEffectivelySensitive());  // a lock never locks itself
}

TEST_F(TransparencyFrameTest, WithoutAControllerTheFrameIsEmptyAndItsSetterDoesNothing) {
  VUNTransparencyFrame* frame = nullptr;
  {
    // Only the construction runs without a controller; the setter calls below run after this scope
    // has ended.
    VUNWithoutSettingsController noController;
    frame = NewFrame();
  }
  EXPECT_EQ(frame->GetChildCount(), 0);
  Core()->SetTransparencyMode(0);
  VUNCallJournalScope journal;
  // Both modes are tried. Writing 1 and then 0 would leave the store at 0 again, so only the call
  // count can reveal such a pair of writes.
  frame->SetTransparencyMode(1);
  frame->SetTransparencyMode(0);
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
}
}  // namespace
