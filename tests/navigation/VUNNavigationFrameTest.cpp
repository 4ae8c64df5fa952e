// The navigation frame: its rows by look level, the gravity axis encoding, the typed height,
// and the gravity switch deciding with its lock which dependent widgets are live.
#include <string>

#include "VUNDlgCheckButton.h"
#include "VUNDlgEditor.h"
#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNFrameTestSupport.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNNavigationFrame.h"

namespace {
using Att = VUNIAVisualizationSettingAtt;
// Used with the journal's Count to single out writes of one setting: the put is journalled under
// the constant plus one.
constexpr int kPutGravityAxis = Att::kGravityAxis + 1;
constexpr int kPutAltitude = Att::kFollowGroundAltitude + 1;

class NavigationFrameTest : public VUNFrameTest {
 protected:
  // The look level must be set before the constructor runs, because the frame chooses its rows
  // while being built. Level 2, the default here, gives four rows.
  VUNNavigationFrame* NewFrame(int look = 2, VUNDialog* parent = nullptr) {
    Session().SetVisLook(look);
    return new VUNNavigationFrame(parent ? parent : Parent(), "NavFrame", 0xC0001);
  }
  static VUNDlgCheckButton* Check(const VUNDialog* f, const char* key) {
    return Find<VUNDlgCheckButton>(f, key);
  }
  static VUNDlgRadioButton* Radio(const VUNDialog* f, const char* key) {
    return Find<VUNDlgRadioButton>(f, key);
  }
  static VUNDlgEditor* Height(const VUNDialog* f) { return Find<VUNDlgEditor>(f, "HeightEditor"); }
  // -1 is not one of the axis codes 0, 1 and 2, so it cannot be mistaken for a stored axis.
  int StoredAxis() {
    int v = -1;
    Core()->GetGravityAxis(v);
    return v;
  }
  float StoredHeight() {
    float v = -1;
    Core()->GetFollowGroundAltitude(v);
    return v;
  }
  // Starts from 9 because a stored flag reads back as 0 or 1. The return type is int so that a
  // failed comparison prints a number and not a character.
  int StoredBool(HRESULT (VUNIVizVisualizationSettingAtt::*get)(unsigned char&)) {
    unsigned char v = 9;
    (Core()->*get)(v);
    return v;
  }
};

TEST_F(NavigationFrameTest, TheFullerLookHasFourRowsWithTheirKeysAndPlaces) {
  Core()->SetFollowGroundMode(1);
  Core()->SetFollowGroundAltitude(3.25f);
  auto* frame = NewFrame(2);
  struct Place {
    const char* key;
    VUNGridConstraints grid;
  };
  // The first two numbers are the row and column. HeightEditor starts at column 2 and spans three
  // columns, which puts it beneath the X, Y and Z buttons in columns 2 to 4.
  const Place places[] = {
      {"GravityLock", {0, 0, 1, 1, 94}},
      {"GravityCheckButton", {0, 1, 1, 1, 30}},
      {"GravityRadioButtonX", {0, 2, 1, 1, 30}},
      {"GravityRadioButtonY", {0, 3, 1, 1, 30}},
      {"GravityRadioButtonZ", {0, 4, 1, 1, 30}},
      {"FollowGroundLock", {1, 0, 1, 1, 94}},
      {"FollowGroundButton", {1, 1, 1, 1, 30}},
      {"HeightEditor", {1, 2, 3, 1, 30}},
      {"AVLock", {2, 0, 1, 1, 94}},
      {"AVCheckButton", {2, 1, 1, 1, 30}},
      {"RotationSphereLock", {3, 0, 1, 1, 94}},
      {"RotationSphereButton", {3, 1, 1, 1, 30}},
  };
  for (const Place& p : places) {
    ASSERT_NE(Find(frame, p.key), nullptr) << p.key;
    EXPECT_EQ(Find(frame, p.key)->GetGridConstraints(), p.grid) << p.key;
  }
  EXPECT_EQ(Find(frame, "NavigationFrame")->GetDisplayedTitle().str(), "Navigation");
  EXPECT_STREQ(frame->GetResourceFilename(0), "VUNNavigationFrame");
  EXPECT_STREQ(frame->GetResourceFilename(1), "VUNDlgFrame");
  // Ground following starts from the kernel's values; the height is a numeric field.
  EXPECT_TRUE(Check(frame, "FollowGroundButton")->IsChecked());
  EXPECT_TRUE(Height(frame)->IsNumeric());
  EXPECT_FLOAT_EQ(Height(frame)->GetFloatValue(), 3.25f);
  // One lock covers two settings, the gravity switch and its axis, so locking either one holds the
  // whole row.
  EXPECT_EQ(Find<VUNDlgLock>(frame, "GravityLock")->GetSettingInfos().size(), 2u);
  // The vectors are compared element by element, so the order in which the widgets were attached
  // to the lock counts too.
  EXPECT_EQ(Find<VUNDlgLock>(frame, "FollowGroundLock")->GetAssociatedDialogs(),
            (std::vector<VUNDialog*>{Check(frame, "FollowGroundButton"), Height(frame)}));
}

TEST_F(NavigationFrameTest, LookLevelOneKeepsOnlyTheGravityRow) {
  auto* frame = NewFrame(1);
  for (const char* key : {"FollowGroundButton", "HeightEditor", "FollowGroundLock", "AVCheckButton", "AVLock",
                          "RotationSphereButton", "RotationSphereLock"})
    EXPECT_EQ(Find(frame, key), nullptr) << key;
  // At this look level the inner box goes by another key than the NavigationFrame of the fuller
  // look.
  const VUNDialog* inner = Find(frame, "OptionsFrame");
  ASSERT_NE(inner, nullptr);
  // The five are the lock, the check button and the three axis buttons.
  EXPECT_EQ(inner->GetChildCount(), 5);
  for (const VUNDialog* child : inner->GetChildren()) EXPECT_EQ(child->GetGridConstraints().row, 0);

  // The printed tree serves as a snapshot: setters whose widgets do not exist at this look level
  // must leave it unchanged, character for character.
  const std::string before = Tree(frame);
  VUNCallJournalScope journal;
  frame->SetViewpointAnimationMode(1);
  frame->SetRotationSphereMode(1);
  EXPECT_EQ(Tree(frame), before);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  // The gravity switch still drives the axes.
  frame->SetGravity(0);
  EXPECT_FALSE(Radio(frame, "GravityRadioButtonX")->IsEffectivelySensitive());
}

TEST_F(NavigationFrameTest, TheAxisSetterMapsAnyOtherValueToZAndClickingWritesTheAxisOnce) {
  auto* frame = NewFrame();
  struct Case {
    int axis;
    const char* checked;
  };
  // The encoding is 1 for X, 2 for Y and 0 for Z. 7 and -1 stand for values outside it, which fall
  // to Z and leave no axis group without a selection.
  for (const Case& c :
       {Case{1, "GravityRadioButtonX"}, Case{2, "GravityRadioButtonY"}, Case{0, "GravityRadioButtonZ"},
        Case{7, "GravityRadioButtonZ"}, Case{-1, "GravityRadioButtonZ"}}) {
    VUNCallJournalScope journal;
    frame->SetGravityAxis(c.axis);
    for (const char* key : {"GravityRadioButtonX", "GravityRadioButtonY", "GravityRadioButtonZ"})
      EXPECT_EQ(Radio(frame, key)->IsChecked(), std::string(key) == c.checked) << c.axis << " " << key;
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0) << c.axis;
  }

  // Gravity has to be on or the axis buttons would refuse the clicks, and selecting X first makes
  // the opening click on Z a change of selection.
  frame->SetGravity(1);
  frame->SetGravityAxis(1);
  struct Click {
    const char* key;
    int stored;
  };
  // The order matters: from X the clicks go to Z, Y, X and Z again, so the button clicked is never
  // the one already selected.
  for (const Click& c : {Click{"GravityRadioButtonZ", 0}, Click{"GravityRadioButtonY", 2},
                         Click{"GravityRadioButtonX", 1}, Click{"GravityRadioButtonZ", 0}}) {
    // Plants a different axis in the kernel, 2 when 0 is expected and 0 otherwise, so the value
    // read back must come from the click. It happens before the journal opens and is not counted.
    Core()->SetGravityAxis(c.stored == 0 ? 2 : 0);
    VUNCallJournalScope journal;
    ASSERT_TRUE(Radio(frame, c.key)->UserClick()) << c.key;
    EXPECT_EQ(StoredAxis(), c.stored) << c.key;
    // The button losing the selection writes nothing.
    EXPECT_EQ(VUNCallJournalScope::Count(kPutGravityAxis), 1) << c.key;
  }
}

TEST_F(NavigationFrameTest, ATypedHeightIsStoredAsItsAbsoluteValueOnlyWhenItDiffers) {
  Core()->SetFollowGroundMode(1);
  Core()->SetFollowGroundAltitude(1.7f);
  auto* frame = NewFrame();
  // The height is live only with gravity on and ground following checked. The second was stored
  // before the build; this supplies the first.
  frame->SetGravity(1);
  auto* height = Height(frame);
  ASSERT_TRUE(height->IsEffectivelySensitive());
  struct Case {
    const char* typed;
    float stored;
    const char* shown;
    int writes;
  };
  // The cases build on one another, starting from 1.7: "-12.5" stores 12.5 with one write, and the
  // next two give the same height and write nothing. The literal with the minus sign is split
  // because a hex escape takes in as many hex digits as follow, so an adjoining 12 would become
  // part of it. Zero is a valid height.
  const Case cases[] = {
      {"-12.5", 12.5f, "12.5", 1},
      {"12.5", 12.5f, "12.5", 0},  // the stored height again
      {"\xE2\x88\x92"
       "12.5",
       12.5f, "12.5", 0},  // typed with the minus sign
      {" 3 ", 3.0f, "3", 1},
      {"0", 0.0f, "0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    VUNCallJournalScope journal;
    ASSERT_TRUE(height->UserType(c.typed));
    EXPECT_FLOAT_EQ(StoredHeight(), c.stored);
    EXPECT_EQ(height->GetText().str(), c.shown);
    EXPECT_EQ(VUNCallJournalScope::Count(kPutAltitude), c.writes);
  }
  // A text that is no number is refused by the field: nothing is written, the height stays.
  VUNCallJournalScope journal;
  // The comma and the trailing letter make this no number. UserType reports the refusal, and the
  // field falls back on the 0 from the last case.
  EXPECT_FALSE(height->UserType("12,5m"));
  EXPECT_EQ(height->GetText().str(), "0");
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
}

TEST_F(NavigationFrameTest, TheGravitySwitchDecidesWhichDependentsAreLiveAfterLoadsAndClicks) {
  Core()->SetFollowGroundMode(1);
  auto* frame = NewFrame();
  auto* gravity = Check(frame, "GravityCheckButton");
  auto* follow = Check(frame, "FollowGroundButton");
  auto* height = Height(frame);
  auto live = [&](const char* key) { return Find(frame, key)->IsEffectivelySensitive(); };
  const char* const axes[] = {"GravityRadioButtonX", "GravityRadioButtonY", "GravityRadioButtonZ"};

  // Two conditions are at work: the axes and the ground following button depend on gravity alone,
  // while the height depends on gravity and on ground following being checked.
  frame->SetGravity(1);
  for (const char* key : axes) EXPECT_TRUE(live(key)) << key;
  EXPECT_TRUE(live("FollowGroundButton"));
  EXPECT_TRUE(height->IsEffectivelySensitive());

  // Unchecking gravity greys the height even though ground following is checked.
  ASSERT_TRUE(gravity->UserClick());
  EXPECT_EQ(StoredBool(&VUNIVizVisualizationSettingAtt::GetGravity), 0);
  for (const char* key : axes) EXPECT_FALSE(live(key)) << key;
  EXPECT_FALSE(live("FollowGroundButton"));
  EXPECT_FALSE(height->IsEffectivelySensitive());
  // Greying does not clear the check mark. The remembered mark is what lets the height come back
  // when gravity returns.
  EXPECT_TRUE(follow->IsChecked());

  // Checking it again gives the height back only with ground following.
  ASSERT_TRUE(gravity->UserClick());
  EXPECT_EQ(StoredBool(&VUNIVizVisualizationSettingAtt::GetGravity), 1);
  EXPECT_TRUE(height->IsEffectivelySensitive());
  ASSERT_TRUE(follow->UserClick());
  EXPECT_EQ(StoredBool(&VUNIVizVisualizationSettingAtt::GetFollowGroundMode), 0);
  EXPECT_FALSE(height->IsEffectivelySensitive());
  // Two clicks take gravity off and on again, now with ground following unchecked: its button
  // comes back to life but the height must not.
  ASSERT_TRUE(gravity->UserClick());
  ASSERT_TRUE(gravity->UserClick());
  EXPECT_TRUE(live("FollowGroundButton"));
  EXPECT_FALSE(height->IsEffectivelySensitive());

  // A load without gravity greys them all, silently.
  VUNCallJournalScope journal;
  frame->SetGravity(0);
  EXPECT_FALSE(gravity->IsChecked());
  for (const char* key : axes) EXPECT_FALSE(live(key)) << key;
  // The journal was opened after the clicks above, whose writes belong there, so it covers this
  // load alone.
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
}

TEST_F(NavigationFrameTest, ALockedGravityKeepsTheDependentsInsensitiveWhenLoadedOn) {
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  ASSERT_EQ(admin.Core()->SetGravityAxisLock(1), S_OK);  // one of the lock's two settings
  // With ground following on, the height would be live if the lock did not hold it, so its
  // insensitivity below cannot be put down to an unchecked button.
  ASSERT_EQ(admin.Core()->SetFollowGroundMode(1), S_OK);
  auto* frame = NewFrame(2, admin.Parent());
  EXPECT_TRUE(Find<VUNDlgLock>(frame, "GravityLock")->IsLocked());
  // A lock stops the user and not the loading: the check mark still follows the value, while the
  // dependents stay insensitive although gravity is on.
  frame->SetGravity(1);
  EXPECT_TRUE(Check(frame, "GravityCheckButton")->IsChecked());
  // The frame itself keeps them insensitive, not only the lock.
  for (const char* key : {"GravityRadioButtonX", "GravityRadioButtonY", "GravityRadioButtonZ",
                          "FollowGroundButton", "HeightEditor"})
    EXPECT_EQ(Find(frame, key)->GetSensitivity(), VUNDlgInsensitive) << key;
  // UserClick returns false on a locked button, which is how a refused click is told from an
  // accepted one.
  EXPECT_FALSE(Check(frame, "GravityCheckButton")->UserClick());
  EXPECT_TRUE(Check(frame, "AVCheckButton")->IsEffectivelySensitive());  // a lock of its own
}

TEST_F(NavigationFrameTest, TheAnimationAndRotationSphereWriteOnClickAndTheirSettersAreSilent) {
  auto* frame = NewFrame();
  // Pairs a check button with its setter and kernel getter as member pointers, so both rows go
  // through the same steps.
  struct Case {
    const char* key;
    void (VUNNavigationFrame::*set)(int);
    HRESULT (VUNIVizVisualizationSettingAtt::*get)(unsigned char&);
  };
  for (const Case& c : {Case{"AVCheckButton", &VUNNavigationFrame::SetViewpointAnimationMode,
                             &VUNIVizVisualizationSettingAtt::GetViewpointAnimationMode},
                        Case{"RotationSphereButton", &VUNNavigationFrame::SetRotationSphereMode,
                             &VUNIVizVisualizationSettingAtt::GetRotationSphereMode}}) {
    SCOPED_TRACE(c.key);
    {
      // 5 stands for any non-zero value and must check the button. The scope ends before the
      // clicks, whose writes would otherwise be counted.
      VUNCallJournalScope journal;
      (frame->*c.set)(5);
      EXPECT_TRUE(Check(frame, c.key)->IsChecked());
      (frame->*c.set)(0);
      EXPECT_FALSE(Check(frame, c.key)->IsChecked());
      EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
    }
    // The setter has just left the button unchecked without touching the kernel, so the stored
    // flags are set to 0 to match; the first click then has to store 1 and the second 0.
    Core()->SetViewpointAnimationMode(0);
    Core()->SetRotationSphereMode(0);
    ASSERT_TRUE(Check(frame, c.key)->UserClick());
    EXPECT_EQ(StoredBool(c.get), 1);
    ASSERT_TRUE(Check(frame, c.key)->UserClick());
    EXPECT_EQ(StoredBool(c.get), 0);
  }
}

TEST_F(NavigationFrameTest, WithoutAControllerTheFrameIsEmptyAndItsSettersDoNothing) {
  VUNNavigationFrame* frame = nullptr;
  {
    VUNWithoutSettingsController missing;
    // Built at the fuller look, so the lack of children comes from the missing controller and not
    // from a reduced set of rows.
    frame = NewFrame();
  }
  EXPECT_EQ(frame->GetChildCount(), 0);
  frame->SetGravity(1);
  frame->SetGravityAxis(1);
  frame->SetViewpointAnimationMode(0);
  frame->SetRotationSphereMode(0);
  // Checked a second time because the setters must not build widgets belatedly now that a
  // controller is available again.
  EXPECT_EQ(frame->GetChildCount(), 0);
}
}  // namespace
