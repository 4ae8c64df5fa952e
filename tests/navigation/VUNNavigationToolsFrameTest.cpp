// The Navigation page: five frames in one column whatever the look level, and each setter
// reaching the frame that shows its attribute.
#include <functional>
#include <string>
#include <vector>

#include "VUNDlgCheckButton.h"
#include "VUNDlgEditor.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNFrameTestSupport.h"
#include "VUNNavigationToolsFrame.h"

namespace {
// Checks that the Navigation page builds its five frames in a fixed order, that its widgets have
// their texts, and that each setter reaches the right widget. Tests get a page from NewPage, then
// walk its children or find one widget by frame key and widget key. Shown turns a widget's state
// into a double, so one table can cover check boxes, radio buttons, sliders and spinners alike.
// The last test builds the page without a settings controller and expects the frames to be there
// but empty.
const char* const kFrameKeys[] = {"SelFrame", "NavFrame", "FWFrame", "MouseSpeedFrame", "RotationAngleFrame"};
// Parallel to kFrameKeys: entry i is the class of the frame with key i, and i is also the frame's
// row. A frame that moves on the page has to move in both arrays.
const char* const kFrameClasses[] = {"VUNSelectionFrame", "VUNNavigationFrame", "VUNFlyAndWalkFrame",
                                     "VUNMouseSpeedFrame", "VUNRotationAngleFrame"};

class NavigationToolsFrameTest : public VUNFrameTest {
 protected:
  // The look level is stored in the session first, so it is in place while the page's constructor
  // runs.
  VUNNavigationToolsFrame* NewPage(int look) {
    Session().SetVisLook(look);
    return new VUNNavigationToolsFrame(Parent(), "VUNNavigationToolsEditor", 0xC0001);
  }
  // Check boxes and radio buttons give 0 or 1, sliders and spinners their current value. Anything
  // else, null included, fails every cast, records a failure and gives -1; ADD_FAILURE does not
  // stop the test by itself.
  static double Shown(const VUNDialog* widget) {
    if (auto* check = dynamic_cast<const VUNDlgCheckButton*>(widget)) return check->IsChecked();
    if (auto* radio = dynamic_cast<const VUNDlgRadioButton*>(widget)) return radio->IsChecked();
    if (auto* slider = dynamic_cast<const VUNDlgSlider*>(widget)) return slider->GetCurrentValue();
    if (auto* spinner = dynamic_cast<const VUNDlgSpinner*>(widget)) return spinner->GetCurrentValue();
    ADD_FAILURE() << "not a value widget";
    return -1;
  }
};

TEST_F(NavigationToolsFrameTest, StacksFiveFramesInOneColumnWhateverTheLookLevel) {
  for (int look : {1, 2, 5}) {
    SCOPED_TRACE(look);
    VUNNavigationToolsFrame* page = NewPage(look);
    // Fatal on purpose: the loop below indexes the children and both arrays from 0 to 4.
    ASSERT_EQ(page->GetChildCount(), 5);
    for (int i = 0; i < 5; ++i) {
      const VUNDialog* frame = page->GetChildren()[i];
      EXPECT_EQ(frame->GetKey(), kFrameKeys[i]);
      EXPECT_STREQ(frame->IsA(), kFrameClasses[i]);
      // Only the row changes, from 0 to 4; the column stays 0, which is what makes a single stack.
      EXPECT_EQ(frame->GetGridConstraints(), (VUNGridConstraints{i, 0, 1, 1, 30}));
      // The same value that NewPage hands to the page, so the page's style has to arrive at every
      // frame.
      EXPECT_EQ(frame->GetStyle(), 0xC0001u);
    }
    delete page;
  }
}

// Every text a user sees on the page comes from a catalogue: the titles of boxes, buttons and
// labels, the tooltips of value fields and the help of locks.
void ExpectTexts(const VUNDialog* widget, std::vector<std::string>& missing) {
  // The key names the widget in the report and is also what an untranslated title is recognised
  // by.
  const std::string key = widget->GetKey().str();
  if (dynamic_cast<const VUNDlgLock*>(widget)) {
    if (widget->GetDisplayedLongHelp().str().empty()) missing.push_back(key + " (long help)");
  } else if (dynamic_cast<const VUNDlgToolsOptionsFrame*>(widget) ||
             dynamic_cast<const VUNDlgCheckButton*>(widget) ||
             dynamic_cast<const VUNDlgRadioButton*>(widget) || dynamic_cast<const VUNDlgLabel*>(widget)) {
    // A title counts as missing when it equals the key, for example a button "FlyCheckButton" that
    // shows "FlyCheckButton". Help texts count as missing when they are empty.
    if (widget->GetDisplayedTitle().str() == key) missing.push_back(key + " (title)");
  } else if (dynamic_cast<const VUNDlgSlider*>(widget) || dynamic_cast<const VUNDlgSpinner*>(widget) ||
             dynamic_cast<const VUNDlgEditor*>(widget)) {
    if (widget->GetDisplayedShortHelp().str().empty()) missing.push_back(key + " (short help)");
  }
  // Widgets that match no branch are not judged themselves, but their children still are.
  for (const VUNDialog* child : widget->GetChildren()) ExpectTexts(child, missing);
}

TEST_F(NavigationToolsFrameTest, EveryWidgetAUserSeesHasItsTextInACatalogue) {
  for (int look : {2, 1}) {
    std::vector<std::string> missing;
    VUNNavigationToolsFrame* page = NewPage(look);
    ExpectTexts(page, missing);
    // The whole list is printed, so one run names every gap at this look level instead of the
    // first one.
    EXPECT_TRUE(missing.empty()) << "look " << look << ": " << ::testing::PrintToString(missing);
    delete page;
  }
}

// One row of the forwarding table: the call to make on the page, and the frame, widget and value
// in which its effect must show.
struct ForwardCase {
  const char* name;
  std::function<void(VUNNavigationToolsFrame&)> set;
  const char* frame;
  const char* widget;
  double shown;
};

TEST_F(NavigationToolsFrameTest, EachSetterReachesItsFrame) {
  // The selection switches are set to the opposite of the state the frame gives them when built,
  // so a setter that did nothing would be noticed. An axis shows as a checked radio button:
  // SetGravityAxis(2) expects GravityRadioButtonY to read 1, not 2.
  const ForwardCase cases[] = {
      {"SetGravity", [](auto& p) { p.SetGravity(1); }, "NavFrame", "GravityCheckButton", 1},
      {"SetGravityAxis", [](auto& p) { p.SetGravityAxis(2); }, "NavFrame", "GravityRadioButtonY", 1},
      {"SetViewpointAnimationMode", [](auto& p) { p.SetViewpointAnimationMode(1); }, "NavFrame",
       "AVCheckButton", 1},
      {"SetRotationSphereMode", [](auto& p) { p.SetRotationSphereMode(1); }, "NavFrame",
       "RotationSphereButton", 1},
      {"SetPreSelectionMode", [](auto& p) { p.SetPreSelectionMode(0); }, "SelFrame", "PreSelCheckButton", 0},
      {"SetOtherSelectionTimeoutActivity", [](auto& p) { p.SetOtherSelectionTimeoutActivity(0); }, "SelFrame",
       "TimeoutCheckButton", 0},
      {"SetOtherSelectionTimeout", [](auto& p) { p.SetOtherSelectionTimeout(7.5f); }, "SelFrame",
       "TimeoutSpinner", 7.5},
      {"SetPreSelNavigatorStartedByArrowKeys", [](auto& p) { p.SetPreSelNavigatorStartedByArrowKeys(1); },
       "SelFrame", "PreSelNavigatorStartedByArrowKeysCheckButton", 1},
      {"SetNoZBufferSelectionMode", [](auto& p) { p.SetNoZBufferSelectionMode(0); }, "SelFrame",
       "ZBSelCheckButton", 0},
      {"SetBoundingBoxSelectionMode", [](auto& p) { p.SetBoundingBoxSelectionMode(0); }, "SelFrame",
       "BBSelCheckButton", 0},
      {"SetMaxSelectionMove", [](auto& p) { p.SetMaxSelectionMove(1234u); }, "SelFrame", "MaxSpinner", 1234},
      {"SetDisplayDrillList", [](auto& p) { p.SetDisplayDrillList(0); }, "SelFrame", "DrillListCheckButton",
       0},
      {"SetAuxiliaryDrillViewer", [](auto& p) { p.SetAuxiliaryDrillViewer(0); }, "SelFrame",
       "AuxiliaryDrillViewerCheckButton", 0},
      {"SetFaceHLDrill", [](auto& p) { p.SetFaceHLDrill(0); }, "SelFrame", "FaceHLDrillCheckButton", 0},
      {"SetDisplayImmersiveDrillViewer", [](auto& p) { p.SetDisplayImmersiveDrillViewer(0); }, "SelFrame",
       "DisplayImmersiveDrillViewerCheckButton", 0},
      {"SetFlyCollisionMode", [](auto& p) { p.SetFlyCollisionMode(1); }, "FWFrame", "FlyCheckButton", 1},
      {"SetFlySensitivity", [](auto& p) { p.SetFlySensitivity(99); }, "FWFrame", "FlySlider", 99},
      {"SetFlySpeedMode", [](auto& p) { p.SetFlySpeedMode(1); }, "FWFrame", "CustomSpeed", 1},
      {"SetFlySpeed", [](auto& p) { p.SetFlySpeed(321); }, "FWFrame", "CustomSlider", 321},
      {"SetMouseSpeedValue", [](auto& p) { p.SetMouseSpeedValue(35); }, "MouseSpeedFrame", "MouseSpeedSlider",
       35},
      {"SetKeyboardRotationAngleValue", [](auto& p) { p.SetKeyboardRotationAngleValue(30); },
       "RotationAngleFrame", "RotationAngleSlider", 30},
  };
  for (const ForwardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new page for each case keeps one setter's effect from passing for another's.
    VUNNavigationToolsFrame* page = NewPage(2);
    const VUNDialog* frame = page->FindChild(c.frame);
    // The search starts in the named frame, so a widget with that key in another frame does not
    // count. A missing frame gives a null widget, which the assertion below catches.
    const VUNDialog* widget = frame ? Find(frame, c.widget) : nullptr;
    ASSERT_NE(widget, nullptr);
    c.set(*page);
    EXPECT_NEAR(Shown(widget), c.shown, 1e-5);
    delete page;
  }
}

TEST_F(NavigationToolsFrameTest, WithoutAControllerThePageOpensWithEmptyFramesAndIgnoresItsSetters) {
  VUNNavigationToolsFrame* page = nullptr;
  {
    // Covers the construction only; it is gone again before the setters below are called.
    VUNWithoutSettingsController missing;
    page = NewPage(2);
  }
  ASSERT_EQ(page->GetChildCount(), 5);
  // These three setters belong to three different frames, and each must cope with finding no
  // widget to update.
  page->SetGravity(1);
  page->SetFlySpeed(10);
  page->SetMouseSpeedValue(10);
  for (const VUNDialog* frame : page->GetChildren())
    EXPECT_EQ(frame->GetChildCount(), 0) << frame->GetKey().str();
}
}  // namespace
