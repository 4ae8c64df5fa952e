// The occlusion culling frame: the halo frame's pattern with its own keys.
#include "VUNDlgCheckButton.h"
#include "VUNDlgLock.h"
#include "VUNFrameTestSupport.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNOcclusionFrame.h"

namespace {
// Tests the occlusion frame against a real settings store: its printed widget tree, clicks that
// write the mode, its setter, a locked setting and construction without a settings controller.
// NewFrame builds the frame, Stored reads the mode back through Core(), and a call journal counts
// the writes made while it is in scope. Stored starts from 9, a value no test expects, so a getter
// that leaves its argument untouched cannot pass for 0 or 1.
class OcclusionFrameTest : public VUNFrameTest {
 protected:
  // Style 0xC0005 as the Performance page passes it; the frame starts hidden and the page
  // shows it, which user input needs.
  VUNOcclusionFrame* NewFrame(VUNDialog* parent = nullptr, bool show = true) {
    auto* frame = new VUNOcclusionFrame(parent ? parent : Parent(), "PerfoOcclusion", 0xC0005);
    if (show) frame->SetVisibility(VUNDlgShown);
    return frame;
  }
  int Stored() {
    unsigned char value = 9;
    Core()->GetOcclusionCullingMode(value);
    return value;
  }
};

// The entry the journal tests count as a write of the mode, one past the setting's own constant.
constexpr int kPutOcclusion = VUNIAVisualizationSettingAtt::kOcclusionCullingMode + 1;

TEST_F(OcclusionFrameTest, PrintsItsKeysGridAndJustifications) {
  auto* frame = NewFrame(nullptr, false);
  // Titles come from resources/msg/VUNOcclusionFrame.msg; the frame itself starts hidden
  // (style bit 0x4) until its page shows it.
  const char* expected =
      R"tree(VUNOcclusionFrame "PerfoOcclusion" @- resizableColumns=0 sensitive hidden "PerfoOcclusion"
  VUNDlgToolsOptionsFrame "OcclusionFrame" @0,0 span 1x1 j30 resizableColumns=0 sensitive shown "Occlusion Culling"
    VUNDlgFrame "OptionsFrame" @0,0 span 1x1 j30 sensitive shown "OptionsFrame"
      VUNDlgCheckButton "Occlusion" @0,1 span 1x1 j30 unchecked sensitive shown "Enable occlusion culling"
      VUNDlgLock "OcclusionLock" @0,0 span 1x1 j30 unlocked help="Unlocked\nDefault value" sensitive shown "OcclusionLock"
)tree";
  EXPECT_EQ(Tree(frame), expected);
  EXPECT_STREQ(frame->GetResourceFilename(0), "VUNOcclusionFrame");
  EXPECT_STREQ(frame->GetResourceFilename(1), "VUNDlgFrame");
  EXPECT_EQ(Find<VUNDlgLock>(frame, "OcclusionLock")->GetAssociatedDialogs(),
            std::vector<VUNDialog*>{Find(frame, "Occlusion")});
}

TEST_F(OcclusionFrameTest, AUserClickWritesTheMode) {
  auto* frame = NewFrame();
  auto* occlusion = Find<VUNDlgCheckButton>(frame, "Occlusion");
  // The button starts unchecked, so with the store at 0 both agree and the two clicks must store
  // 1, then 0.
  Core()->SetOcclusionCullingMode(0);
  ASSERT_TRUE(occlusion->UserClick());
  EXPECT_EQ(Stored(), 1);
  ASSERT_TRUE(occlusion->UserClick());
  EXPECT_EQ(Stored(), 0);
}

TEST_F(OcclusionFrameTest, TheSetterWritesBackThroughTheCallback) {
  auto* frame = NewFrame();
  auto* occlusion = Find<VUNDlgCheckButton>(frame, "Occlusion");
  for (int on : {1, 5, -3}) {  // any non-zero value behaves like 1
    // Resetting the store makes a stored 1 proof of this pass's write. Nothing in the loop
    // unchecks the button, so the passes for 5 and -3 also expect a write when the state need not
    // change.
    Core()->SetOcclusionCullingMode(0);
    VUNCallJournalScope journal;
    frame->SetOcclusionMode(on);
    EXPECT_EQ(occlusion->GetState(), VUNDlgChecked) << on;
    EXPECT_EQ(Stored(), 1) << on;
    EXPECT_EQ(VUNCallJournalScope::Count(kPutOcclusion), 1) << on;
  }
  frame->SetOcclusionMode(0);
  EXPECT_EQ(occlusion->GetState(), VUNDlgUnchecked);
  EXPECT_EQ(Stored(), 0);
}

TEST_F(OcclusionFrameTest, ALockedSettingKeepsTheButtonInsensitive) {
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  // The lock is set before the frame is built under the admin session's parent, because the test
  // never asks an existing frame to refresh.
  ASSERT_EQ(admin.Core()->SetOcclusionCullingModeLock(1), S_OK);
  auto* frame = NewFrame(admin.Parent());
  auto* occlusion = Find<VUNDlgCheckButton>(frame, "Occlusion");
  auto* lock = Find<VUNDlgLock>(frame, "OcclusionLock");
  ASSERT_TRUE(occlusion && lock);
  ASSERT_TRUE(occlusion->IsEffectivelyVisible());  // refused for the lock, not for being hidden
  EXPECT_TRUE(lock->IsLocked());
  // An explicit request for sensitivity must not override the lock, so the effective value is
  // checked, not the requested one.
  occlusion->SetSensitivity(VUNDlgSensitive);
  EXPECT_EQ(occlusion->GetEffectiveSensitivity(), VUNDlgInsensitive);
  EXPECT_FALSE(occlusion->UserClick());
  EXPECT_EQ(occlusion->GetState(), VUNDlgUnchecked);
}

TEST_F(OcclusionFrameTest, WithoutAControllerTheFrameIsEmptyAndItsSetterDoesNothing) {
  VUNOcclusionFrame* frame = nullptr;
  {
    // The controller is missing only while the frame is constructed. It is back when the setter
    // runs below, so the setter must cope with children that were never created.
    VUNWithoutSettingsController noController;
    frame = NewFrame();
  }
  EXPECT_EQ(frame->GetChildCount(), 0);
  Core()->SetOcclusionCullingMode(0);
  VUNCallJournalScope journal;
  frame->SetOcclusionMode(1);
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
}
}  // namespace
