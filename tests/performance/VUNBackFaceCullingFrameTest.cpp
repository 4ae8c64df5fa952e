// The back-face culling frame: two check buttons encode one of four values, both ways; the
// setter is silent and ignores values outside 0 to 3; one lock covers the inner frame.
#include "VUNBackFaceCullingFrame.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgLock.h"
#include "VUNFrameTestSupport.h"
#include "VUNIAVisualizationSettingAtt.h"

namespace {
// The integer put of the culling group: boolean get and put come first, then integer get and put.
constexpr int kPutCullingValue = VUNIAVisualizationSettingAtt::kBackFaceCullingMode + 3;

// The encoding table: "BackFaceCulling" and "BackFaceCullingOnSolids" for each value.
struct Encoding {
  int value;
  int culling;
  int onSolids;
};
// Rows stand in order of value, so kEncoding[n] is the row for n, and the click test relies on
// that. Neighbouring rows differ in one box, also from 3 back to 0, which is why a single click
// can move between them.
constexpr Encoding kEncoding[] = {{0, VUNDlgUnchecked, VUNDlgChecked},
                                  {1, VUNDlgChecked, VUNDlgChecked},
                                  {2, VUNDlgChecked, VUNDlgUnchecked},
                                  {3, VUNDlgUnchecked, VUNDlgUnchecked}};

class BackFaceCullingFrameTest : public VUNFrameTest {
 protected:
  VUNBackFaceCullingFrame* NewFrame(VUNDialog* parent = nullptr) {
    return new VUNBackFaceCullingFrame(parent ? parent : Parent(), "PerfoBackFaceCulling", 0xC0001);
  }
  // The start value 9 lies outside the table, so a getter that leaves its argument alone cannot
  // pass for a stored mode.
  int Stored() {
    int value = 9;
    Core()->GetBackFaceCullingMode(value);
    return value;
  }
  static VUNDlgCheckButton* Culling(const VUNDialog* frame) {
    return Find<VUNDlgCheckButton>(frame, "BackFaceCulling");
  }
  static VUNDlgCheckButton* OnSolids(const VUNDialog* frame) {
    return Find<VUNDlgCheckButton>(frame, "BackFaceCullingOnSolids");
  }
};

TEST_F(BackFaceCullingFrameTest, PrintsItsKeysGridAndJustifications) {
  auto* frame = NewFrame();
  // Titles come from resources/msg/VUNBackFaceCullingFrame.msg; the lock spans two rows.
  const char* expected =
      R"tree(VUNBackFaceCullingFrame "PerfoBackFaceCulling" @- resizableColumns=0 sensitive shown "PerfoBackFaceCulling"
  VUNDlgToolsOptionsFrame "BackFaceCullingFrame" @0,0 span 1x1 j30 resizableColumns=0 sensitive shown "Back Face Culling"
    VUNDlgFrame "OptionsFrame" @0,0 span 1x1 j30 sensitive shown "OptionsFrame"
      VUNDlgCheckButton "BackFaceCulling" @0,1 span 1x1 j30 unchecked sensitive shown "Enable back face culling"
      VUNDlgCheckButton "BackFaceCullingOnSolids" @1,1 span 1x1 j30 checked sensitive shown "On solids only"
      VUNDlgLock "BackFaceLock" @0,0 span 1x2 j30 unlocked help="Unlocked\nDefault value" sensitive shown "BackFaceLock"
)tree";
  // The unchecked and checked boxes in the tree are row 0 of the table: the state of a new frame
  // before its setter is called.
  EXPECT_EQ(Tree(frame), expected);
  EXPECT_STREQ(frame->GetResourceFilename(0), "VUNBackFaceCullingFrame");
  EXPECT_STREQ(frame->GetResourceFilename(1), "VUNDlgFrame");
  // The lock covers the whole inner frame, not single widgets.
  EXPECT_EQ(Find<VUNDlgLock>(frame, "BackFaceLock")->GetAssociatedDialogs(),
            std::vector<VUNDialog*>{Find(frame, "OptionsFrame")});
}

TEST_F(BackFaceCullingFrameTest, TheSetterShowsEachValueOfTheTableSilently) {
  auto* frame = NewFrame();
  for (const Encoding& row : kEncoding) {
    SCOPED_TRACE(row.value);
    // Two rows further on can never be the value itself: 0 gives 2, 1 gives 3, 2 gives 0 and 3
    // gives 1.
    const int before = (row.value + 2) % 4;  // a different stored value the setter must keep
    Core()->SetBackFaceCullingMode(before);
    // Opened after the store is prepared, so that the count of zero below speaks of the frame's
    // setter alone.
    VUNCallJournalScope journal;
    frame->SetBackFaceCullingMode(row.value);
    EXPECT_EQ(Culling(frame)->GetState(), row.culling);
    EXPECT_EQ(OnSolids(frame)->GetState(), row.onSolids);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  }
}

TEST_F(BackFaceCullingFrameTest, EveryUserClickWritesTheValueOfTheTable) {
  auto* frame = NewFrame();
  // From each value, a click on either box reaches the neighbouring row of the table.
  struct Case {
    // The value shown and stored before the click. The eight cases click both boxes from all four
    // values.
    int from;
    const char* clicked;
    int written;
  };
  // {1, "BackFaceCullingOnSolids", 2}: unchecking "on solids" while culling writes 2.
  const Case cases[] = {
      {0, "BackFaceCulling", 1},         {1, "BackFaceCulling", 0},         {2, "BackFaceCulling", 3},
      {3, "BackFaceCulling", 2},         {1, "BackFaceCullingOnSolids", 2}, {2, "BackFaceCullingOnSolids", 1},
      {0, "BackFaceCullingOnSolids", 3}, {3, "BackFaceCullingOnSolids", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.clicked);
    // The frame's setter does not write, so the boxes and the store have to be brought to the same
    // value separately.
    frame->SetBackFaceCullingMode(c.from);
    Core()->SetBackFaceCullingMode(c.from);
    VUNCallJournalScope journal;
    ASSERT_TRUE(Find<VUNDlgCheckButton>(frame, c.clicked)->UserClick());
    EXPECT_EQ(Stored(), c.written);
    // The stored value alone would not reveal a click that writes twice, so the number of puts is
    // checked too.
    EXPECT_EQ(VUNCallJournalScope::Count(kPutCullingValue), 1);
    // Checks that the other box stayed as it was. For {2, "BackFaceCulling", 3} the boxes go from
    // checked and unchecked to both unchecked.
    const Encoding& row = kEncoding[c.written];
    EXPECT_EQ(Culling(frame)->GetState(), row.culling);
    EXPECT_EQ(OnSolids(frame)->GetState(), row.onSolids);
  }
}

// The second click starts from what the first one left, with no setter call between them: both
// boxes checked is 1, then 2, then 3.
TEST_F(BackFaceCullingFrameTest, UncheckingBothBoxesWritesThree) {
  auto* frame = NewFrame();
  frame->SetBackFaceCullingMode(1);
  ASSERT_TRUE(OnSolids(frame)->UserClick());
  EXPECT_EQ(Stored(), 2);
  ASSERT_TRUE(Culling(frame)->UserClick());
  EXPECT_EQ(Stored(), 3);
}

TEST_F(BackFaceCullingFrameTest, ValuesOutsideTheTableChangeNothing) {
  auto* frame = NewFrame();
  // Runs through all valid values as the state to keep, because a setter that fell back to one
  // fixed value would still pass for that value.
  for (const Encoding& row : kEncoding) {
    frame->SetBackFaceCullingMode(row.value);
    Core()->SetBackFaceCullingMode(row.value);
    // 4 and -1 are the nearest values on either side of the range. The frame is not reset between
    // them, so a change made by one would also fail the next.
    for (int outside : {5, 4, -1}) {
      SCOPED_TRACE(std::to_string(row.value) + " then " + std::to_string(outside));
      VUNCallJournalScope journal;
      frame->SetBackFaceCullingMode(outside);
      EXPECT_EQ(Culling(frame)->GetState(), row.culling);
      EXPECT_EQ(OnSolids(frame)->GetState(), row.onSolids);
      EXPECT_EQ(Stored(), row.value);
      EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
    }
  }
}

TEST_F(BackFaceCullingFrameTest, ALockedSettingKeepsBothBoxesInsensitive) {
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  // The setting is locked before the frame is built, because the checks follow construction
  // directly, with no refresh in between.
  ASSERT_EQ(admin.Core()->SetBackFaceCullingModeLock(1), S_OK);
  auto* frame = NewFrame(admin.Parent());
  auto* lock = Find<VUNDlgLock>(frame, "BackFaceLock");
  // Stops the test here if a key is not found, since the pointers are dereferenced below.
  ASSERT_TRUE(lock && Culling(frame) && OnSolids(frame));
  EXPECT_TRUE(lock->IsLocked());
  for (VUNDlgCheckButton* box : {Culling(frame), OnSolids(frame)}) {
    SCOPED_TRACE(box->GetKey().str());
    ASSERT_TRUE(box->IsEffectivelyVisible());
    EXPECT_EQ(box->GetEffectiveSensitivity(), VUNDlgInsensitive);
    EXPECT_FALSE(box->UserClick());
  }
  // After the refused clicks the boxes still show row 0, the state of a new frame.
  EXPECT_EQ(Culling(frame)->GetState(), VUNDlgUnchecked);
  EXPECT_EQ(OnSolids(frame)->GetState(), VUNDlgChecked);
}

TEST_F(BackFaceCullingFrameTest, WithoutAControllerTheFrameIsEmptyAndItsSetterDoesNothing) {
  VUNBackFaceCullingFrame* frame = nullptr;
  {
    // Covers the construction only. The setter calls come after this scope has ended, so they show
    // that a frame built empty stays without effect.
    VUNWithoutSettingsController noController;
    frame = NewFrame();
  }
  EXPECT_EQ(frame->GetChildCount(), 0);
  Core()->SetBackFaceCullingMode(0);
  VUNCallJournalScope journal;
  // The last value set is 3, so a write would leave something other than the stored 0.
  for (const Encoding& row : kEncoding) frame->SetBackFaceCullingMode(row.value);
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
}
}  // namespace
