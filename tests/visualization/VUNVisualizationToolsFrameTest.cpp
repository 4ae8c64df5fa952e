// The Visualization page: its frames and their rows by look level, the setters it forwards or
// ignores, and the page without a settings controller.
#include <string>
#include <vector>

#include "VUNAAliasingFrame.h"
#include "VUNColorsFrame.h"
#include "VUNComboColor.h"
#include "VUNDepthFrame.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSpinner.h"
#include "VUNFrameTestSupport.h"
#include "VUNOpaqueFacesFrame.h"
#include "VUNStereoFrame.h"
#include "VUNVisuDisplayOptionsFrame.h"
#include "VUNVisualizationToolsFrame.h"

namespace {
// Builds the whole page under Parent() and checks which frames it creates and where it sends each
// setter. The look level of the session decides the set of frames, so tests that need another
// level set it before calling NewPage.
class VisualizationToolsFrameTest : public VUNFrameTest {
 protected:
  VUNVisualizationToolsFrame* NewPage() {
    return new VUNVisualizationToolsFrame(Parent(), "VUNVisualizationToolsEditor", 0xC0001);
  }
  // The page's children, top to bottom: "key@row".
  static std::vector<std::string> Rows(const VUNDialog* page) {
    // The list follows the order of creation, so the row numbers need not rise: at look level 2,
    // AAlFrame@2 comes after OFFrames@4.
    std::vector<std::string> rows;
    for (const VUNDialog* child : page->GetChildren())
      rows.push_back(child->GetKey().str() + "@" + std::to_string(child->GetGridConstraints().row));
    return rows;
  }
};

struct LookCase {
  int look;
  std::vector<std::string> rows;  // in creation order
};

TEST_F(VisualizationToolsFrameTest, TheLookLevelGivesSixOrFiveFramesInOneColumn) {
  // The anti-aliasing frame exists at level 2 alone, in row 2. At level 1 the frames below it move
  // up by one, StFrame from row 3 to 2, so that no empty row is left.
  const LookCase cases[] = {
      {2, {"ColFrame@0", "DepFrame@1", "StFrame@3", "OFFrames@4", "AAlFrame@2", "VDOFrame@5"}},
      {1, {"ColFrame@0", "DepFrame@1", "StFrame@2", "OFFrames@3", "VDOFrame@4"}},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.look);
    Session().SetVisLook(c.look);
    VUNVisualizationToolsFrame* page = NewPage();
    EXPECT_EQ(Rows(page), c.rows);
    for (const VUNDialog* child : page->GetChildren()) {
      EXPECT_EQ(child->GetGridConstraints().column, 0);
      EXPECT_EQ(child->GetGridConstraints().justification, 30);
    }
    // The look level is read once: a later change leaves the page as it is.
    Session().SetVisLook(c.look == 2 ? 1 : 2);
    EXPECT_EQ(Rows(page), c.rows);
    Session().SetVisLook(2);
  }
}

TEST_F(VisualizationToolsFrameTest, BelowLookLevelTwoTheAntiAliasingSettersDoNothing) {
  Session().SetVisLook(1);
  VUNVisualizationToolsFrame* page = NewPage();
  // Opened after the page is built, so that only calls made by the three setters would count.
  VUNCallJournalScope journal;
  page->SetAntiAliasingMode(1);
  page->SetAntiAliasingOffset(0.5f);
  page->SetFullSceneAntiAliasingMode(4);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  // This check box belongs to the anti-aliasing frame, so its absence confirms that the setters
  // above had nothing to reach.
  EXPECT_EQ(page->FindDescendant("EdgesLines"), nullptr);
}

TEST_F(VisualizationToolsFrameTest, SettersReachTheFrameThatShowsTheAttribute) {
  VUNVisualizationToolsFrame* page = NewPage();
  // The calls cover the colours, stereo, depth and anti-aliasing frames, and each is checked on a
  // widget of the frame it should reach.
  page->SetBackgroundRGB(10, 20, 30);
  page->SetStereoMode(1);
  page->SetAllZBufferElementMode(0);
  page->SetAntiAliasingMode(1);
  page->SetFullSceneAntiAliasingMode(5);
  unsigned int rgb[3] = {};
  Find<VUNComboColor>(page, "ColorBackground")->GetSelectedColor(&rgb[0], &rgb[1], &rgb[2]);
  EXPECT_EQ(std::vector<unsigned>(rgb, rgb + 3), (std::vector<unsigned>{10, 20, 30}));
  // Several frames have a button with the key "On", so this search starts in the stereo frame; the
  // other keys are looked up from the page.
  EXPECT_TRUE(Find<VUNDlgRadioButton>(page->FindChild("StFrame"), "On")->IsChecked());
  EXPECT_FALSE(Find<VUNDlgCheckButton>(page, "AZBCheckButton")->IsChecked());
  EXPECT_TRUE(Find<VUNDlgCheckButton>(page, "EdgesLines")->IsChecked());
  // Mode 5, like other non-zero modes, is shown as a checked box.
  EXPECT_TRUE(Find<VUNDlgCheckButton>(page, "FullScene")->IsChecked());
}

TEST_F(VisualizationToolsFrameTest, TheSharpSmoothEdgesRatioIsAcceptedAndIgnored) {
  VUNVisualizationToolsFrame* page = NewPage();
  const std::string before = Tree(page);
  VUNCallJournalScope journal;
  // Includes zero and a negative number, since a value that is ignored must not be checked for its
  // range either.
  for (int value : {0, 1, 30, -5}) page->SetSharpeSmoothEdgesRatio(value);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  EXPECT_EQ(Tree(page), before);
}

TEST_F(VisualizationToolsFrameTest, WithoutAControllerEveryFrameIsEmptyAndTheSettersDoNothing) {
  VUNVisualizationToolsFrame* page = nullptr;
  {
    // The controller is out of reach only while the page is being built. The setters below run
    // after it is back, so they must rely on what the frames found at their construction.
    VUNWithoutSettingsController missing;
    page = NewPage();
  }
  // The page still creates its six frames at look level 2; it is their content that is left out.
  ASSERT_EQ(page->GetChildCount(), 6);
  for (const VUNDialog* frame : page->GetChildren())
    EXPECT_EQ(frame->GetChildCount(), 0) << frame->GetKey().str();
  const std::string before = Tree(page);
  page->SetBackgroundRGB(1, 2, 3);
  page->SetBorderEdgesMode(1);
  page->SetColorBackgroundMode(0);
  page->SetAntiAliasingOffset(0.4f);
  page->SetFullSceneAntiAliasingMode(3);
  page->SetDisplayCurrentScale(0);
  page->SetStereoMode(1);
  page->UpdateColorsPreview();
  EXPECT_EQ(Tree(page), before);
}
}  // namespace
