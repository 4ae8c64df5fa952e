// The depth frame and the three On/Off frames of the Visualization page: stereo with its
// warning, opaque faces read from the kernel, and the current scale shown at once in the
// navigation 3D viewers only.
#include <string>
#include <vector>

#include "VUNDepthFrame.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgLock.h"
#include "VUNDlgNotify.h"
#include "VUNDlgRadioButton.h"
#include "VUNFrameTestSupport.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNNavigation3DViewer.h"
#include "VUNOpaqueFacesFrame.h"
#include "VUNStereoFrame.h"
#include "VUNVisuDisplayOptionsFrame.h"
#include "VUNViz3DViewer.h"

namespace {
// Shared helpers for the three On/Off frames and the depth box. Each test builds a frame under
// Parent(), drives its widgets as a user would, and reads the outcome back through Core() or from
// a live viewer.
class OnOffFramesTest : public VUNFrameTest {
 protected:
  // The three frames give their buttons the same keys, "On" and "Off", so the search has to start
  // from the frame under test and not from the parent.
  static VUNDlgRadioButton* On(VUNDialog* frame) { return Find<VUNDlgRadioButton>(frame, "On"); }
  static VUNDlgRadioButton* Off(VUNDialog* frame) { return Find<VUNDlgRadioButton>(frame, "Off"); }
  // Takes the getter as a member pointer so that one helper serves each flag. The starting value 9
  // reads as true, so a false result also proves that the getter really wrote 0.
  bool Stored(HRESULT (VUNIVizVisualizationSettingAtt::*get)(unsigned char&)) {
    unsigned char v = 9;
    (Core()->*get)(v);
    return v != 0;
  }
  // The scale display of the session's navigation 3D viewer (window 1).
  int ScaleShown() {
    // The -1 for a viewer of another type cannot be mistaken for the scale values 0, 1 and 2 that
    // the tests expect.
    auto* viewer =
        dynamic_cast<VUNNavigation3DViewer*>(Session().Layout().GetWindowList(0, 0)[1]->GetViewer());
    return viewer ? viewer->GetViz3DViewer()->GetCurrentScaleDisplay() : -1;
  }
};

TEST_F(OnOffFramesTest, TheRadioPairFollowsItsLockAndIsAssociatedWithIt) {
  Core()->SetStereoMode(1);
  auto* frame = new VUNStereoFrame(Parent(), "StFrame", 0xC0001);
  auto* lock = Find<VUNDlgLock>(frame, "StereoLock");
  ASSERT_TRUE(lock && On(frame) && Off(frame));
  // The second field runs 0, 1, 2 over the lock, On and Off, while the first stays 0: the three
  // widgets sit side by side.
  EXPECT_EQ(lock->GetGridConstraints(), (VUNGridConstraints{0, 0, 1, 1, 94}));
  EXPECT_EQ(On(frame)->GetGridConstraints(), (VUNGridConstraints{0, 1, 1, 1, 30}));
  EXPECT_EQ(Off(frame)->GetGridConstraints(), (VUNGridConstraints{0, 2, 1, 1, 30}));
  EXPECT_EQ(lock->GetAssociatedDialogs(), (std::vector<VUNDialog*>{On(frame), Off(frame)}));
  EXPECT_STREQ(frame->GetResourceFilename(0), "VUNStereoFrame");
  EXPECT_STREQ(frame->GetResourceFilename(1), "VUNDlgFrame");
}

TEST_F(OnOffFramesTest, TheDepthBoxStartsCheckedAndWritesTheUsersChoice) {
  auto* frame = new VUNDepthFrame(Parent(), "DepFrame", 0xC0001);
  auto* check = Find<VUNDlgCheckButton>(frame, "AZBCheckButton");
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->IsChecked());
  frame->SetAllZBufferElementMode(0);
  // The box must be clear and the stored flag 0 at this point, so that the click below is what
  // brings the flag to 1.
  EXPECT_FALSE(check->IsChecked());
  EXPECT_FALSE(Stored(&VUNIVizVisualizationSettingAtt::GetAllZBufferElementMode));
  ASSERT_TRUE(check->UserClick());
  EXPECT_TRUE(Stored(&VUNIVizVisualizationSettingAtt::GetAllZBufferElementMode));
}

TEST_F(OnOffFramesTest, EachStereoChoiceIsWrittenAndWarnedOfOnce) {
  // Stored before the frame is built, because the frame takes its first state from the kernel.
  // With On checked at the start, the click on Off is a real change.
  Core()->SetStereoMode(1);
  auto* frame = new VUNStereoFrame(Parent(), "StFrame", 0xC0001);
  ASSERT_TRUE(On(frame)->IsChecked());
  VUNDlgNotify::ClearRecords();
  ASSERT_TRUE(Off(frame)->UserClick());
  EXPECT_FALSE(Stored(&VUNIVizVisualizationSettingAtt::GetStereoMode));
  ASSERT_TRUE(On(frame)->UserClick());
  EXPECT_TRUE(Stored(&VUNIVizVisualizationSettingAtt::GetStereoMode));
  // The records were cleared after construction, so two clicks must give exactly two warnings:
  // none on loading and none twice.
  ASSERT_EQ(VUNDlgNotify::Records().size(), 2u);
  for (const VUNDlgNotifyRecord& r : VUNDlgNotify::Records()) {
    EXPECT_EQ(r.key, "NotifyMode");
    EXPECT_EQ(r.title, "Warning");
    EXPECT_NE(r.text.find("stereo"), std::string::npos) << r.text;
  }
  // Each warning closes and is destroyed on OK.
  auto* warning = Find<VUNDlgNotify>(frame, "NotifyMode");
  ASSERT_NE(warning, nullptr);
  ASSERT_TRUE(warning->UserPressOK());
  // OK only asks for the destruction; the pending events carry it out. Without this call the
  // closed warning could still be counted among the children.
  VUNEventLoop::ProcessPending();
  int left = 0;
  for (const VUNDialog* child : frame->GetChildren())
    left += dynamic_cast<const VUNDlgNotify*>(child) ? 1 : 0;
  // Two warnings were opened and one was closed, so one remains.
  EXPECT_EQ(left, 1);
}

TEST_F(OnOffFramesTest, TheStereoSetterShowsOneAndZeroSilentlyAndIgnoresOtherValues) {
  Core()->SetStereoMode(0);
  auto* frame = new VUNStereoFrame(Parent(), "StFrame", 0xC0001);
  VUNDlgNotify::ClearRecords();
  // Opened after the frame is built, so that the kernel calls of the constructor are not counted
  // against the setter.
  VUNCallJournalScope journal;
  frame->SetStereoMode(1);
  EXPECT_TRUE(On(frame)->IsChecked());
  // 2 is neither On nor Off, so the pair must keep what the call with 1 left: On checked, Off
  // clear.
  frame->SetStereoMode(2);
  EXPECT_TRUE(On(frame)->IsChecked());
  EXPECT_FALSE(Off(frame)->IsChecked());
  frame->SetStereoMode(0);
  EXPECT_TRUE(Off(frame)->IsChecked());
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  EXPECT_TRUE(VUNDlgNotify::Records().empty());
}

TEST_F(OnOffFramesTest, OpaqueFacesShowTheKernelsValueWithoutASetter) {
  // A new frame is built for each value, since construction is the one moment at which it takes
  // the value from the kernel.
  for (int stored : {1, 0}) {
    SCOPED_TRACE(stored);
    Core()->SetOpaqueFaces(static_cast<unsigned char>(stored));
    auto* frame = new VUNOpaqueFacesFrame(Parent(), "OFFrames", 0xC0001);
    EXPECT_EQ(On(frame)->IsChecked(), stored == 1);
    EXPECT_EQ(Off(frame)->IsChecked(), stored == 0);
    // Clicks the button that is not checked, so the stored value must flip: 1 becomes 0 in the
    // first pass, and 0 becomes 1 in the second.
    ASSERT_TRUE((stored ? Off(frame) : On(frame))->UserClick());
    EXPECT_EQ(Stored(&VUNIVizVisualizationSettingAtt::GetOpaqueFaces), stored == 0);
  }
}

TEST_F(OnOffFramesTest, TheCurrentScaleGoesAtOnceToTheNavigation3DViewersOnly) {
  VUNViewer* viewer2D = Session().Layout().GetWindowList(0, 0)[2]->GetViewer();
  // A text image of the 2D viewer before the changes; comparing it at the end shows that none of
  // them reached it.
  const std::string before2D = Tree(viewer2D);
  auto* frame = new VUNVisuDisplayOptionsFrame(Parent(), "VDOFrame", 0xC0001);
  ASSERT_TRUE(On(frame)->IsChecked());  // the stored default

  ASSERT_TRUE(Off(frame)->UserClick());
  EXPECT_FALSE(Stored(&VUNIVizVisualizationSettingAtt::GetDisplayCurrentScale));
  EXPECT_EQ(ScaleShown(), 0);

  {
    VUNCallJournalScope journal;
    // The setter updates the buttons and the 3D viewer without writing to the store, so the 0
    // stored by the click on Off is still there afterwards.
    frame->SetDisplayCurrentScale(1);
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  }
  EXPECT_TRUE(On(frame)->IsChecked());
  EXPECT_EQ(ScaleShown(), 1);
  EXPECT_FALSE(Stored(&VUNIVizVisualizationSettingAtt::GetDisplayCurrentScale));

  // 2 moves neither button, yet it is passed on to the viewer as it is.
  frame->SetDisplayCurrentScale(2);
  EXPECT_TRUE(On(frame)->IsChecked());
  EXPECT_EQ(ScaleShown(), 2);
  EXPECT_EQ(Tree(viewer2D), before2D);
}
}  // namespace
