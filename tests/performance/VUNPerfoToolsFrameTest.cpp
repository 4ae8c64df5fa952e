// The Performance page: its two layouts by look level, the frames its setters reach (placed or
// not), and the setters that change nothing or are bounded by an earlier one.
#include <algorithm>
#include <functional>
#include <vector>

#include "VUNDlgCheckButton.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNFrameTestSupport.h"
#include "VUNPerfoToolsFrame.h"

namespace {
// The setting frames of the page, in creation order.
const char* const kFrameKeys[] = {
    "PerfoOcclusion",     "PerfoAccuracy",        "Perfo2DAccuracy", "PerfoLOD",
    "PerfoCull",          "PerfoTransparency",    "PerfoFPS",        "PerfoSpaceFPS",
    "PerfoMiscellaneous", "PerfoBackFaceCulling", "PerfoHalo",       "PerfoAccuratePicking"};

// Builds pages directly, without the editor, so each setter can be followed from its call to the
// widget that shows the value.
class PerfoToolsFrameTest : public VUNFrameTest {
 protected:
  // The look level is set before the constructor runs because the page chooses its layout there.
  // The page is created under Parent(); the setter table test deletes its own pages, the other
  // tests leave them in place.
  VUNPerfoToolsFrame* NewPage(int look) {
    Session().SetVisLook(look);
    return new VUNPerfoToolsFrame(Parent(), "VUNPerfoToolsEditor", 0xC0001);
  }
  // The widget `key` inside the setting frame `frame` of the page.
  template <class T = VUNDialog>
  static T* In(const VUNDialog* page, const char* frame, const char* key) {
    // Goes through the setting frame because AccuracySlider, AccuracySpinner and FixRadioButton
    // exist in both accuracy frames.
    const VUNDialog* setting = page->FindChild(frame);
    return setting ? Find<T>(setting, key) : nullptr;
  }
  // What a value widget shows: 1 or 0 for check and radio buttons, the value otherwise.
  static double Shown(const VUNDialog* widget) {
    // Brings the four widget types to one number so that a single table can check them all.
    // Another type, or null, records a failure and gives -1 without stopping the test.
    if (auto* check = dynamic_cast<const VUNDlgCheckButton*>(widget)) return check->IsChecked();
    if (auto* radio = dynamic_cast<const VUNDlgRadioButton*>(widget)) return radio->IsChecked();
    if (auto* slider = dynamic_cast<const VUNDlgSlider*>(widget)) return slider->GetCurrentValue();
    if (auto* spinner = dynamic_cast<const VUNDlgSpinner*>(widget)) return spinner->GetCurrentValue();
    ADD_FAILURE() << "not a value widget";
    return -1;
  }
};

// The position in `rows` is the expected grid row; a frame missing from it must be created but
// hidden.
struct LayoutCase {
  int look;
  std::vector<const char*> rows;  // the placed frames, top to bottom
};

// Looks 2 and 5 place all twelve frames. Look 1 places nine, leaving out PerfoOcclusion, PerfoFPS
// and PerfoSpaceFPS.
TEST_F(PerfoToolsFrameTest, LaysTheFramesOutInOneColumnByLookLevel) {
  const LayoutCase cases[] = {
      {2,
       {"PerfoOcclusion", "PerfoAccuracy", "Perfo2DAccuracy", "PerfoLOD", "PerfoCull", "PerfoTransparency",
        "PerfoFPS", "PerfoSpaceFPS", "PerfoMiscellaneous", "PerfoBackFaceCulling", "PerfoHalo",
        "PerfoAccuratePicking"}},
      {5,
       {"PerfoOcclusion", "PerfoAccuracy", "Perfo2DAccuracy", "PerfoLOD", "PerfoCull", "PerfoTransparency",
        "PerfoFPS", "PerfoSpaceFPS", "PerfoMiscellaneous", "PerfoBackFaceCulling", "PerfoHalo",
        "PerfoAccuratePicking"}},
      {1,
       {"PerfoAccuracy", "Perfo2DAccuracy", "PerfoLOD", "PerfoCull", "PerfoTransparency",
        "PerfoMiscellaneous", "PerfoBackFaceCulling", "PerfoHalo", "PerfoAccuratePicking"}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "look " << c.look);
    VUNPerfoToolsFrame* page = NewPage(c.look);
    // All twelve are created in the same order at every look, which is what lets setters work on
    // frames that are not placed. The assertion also guards the indexing in the next loop.
    ASSERT_EQ(page->GetChildCount(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(page->GetChildren()[i]->GetKey(), kFrameKeys[i]);
    for (const char* key : kFrameKeys) {
      const VUNDialog* frame = page->FindChild(key);
      const auto row =
          std::find_if(c.rows.begin(), c.rows.end(), [&](const char* k) { return k == frame->GetKey(); });
      if (row == c.rows.end()) {
        // Being hidden is not enough: the frame must have no grid cell either, so it takes no row
        // in the column.
        EXPECT_FALSE(frame->HasGridConstraints()) << key;
        EXPECT_EQ(frame->GetVisibility(), VUNDlgHidden) << key;
        continue;
      }
      // Rows are numbered without gaps over the placed frames: PerfoHalo is in row 10 at look 2
      // but in row 7 at look 1, where three frames above it are left out.
      EXPECT_EQ(frame->GetGridConstraints(),
                (VUNGridConstraints{static_cast<int>(row - c.rows.begin()), 0, 1, 1, 30}))
          << key;
      EXPECT_EQ(frame->GetVisibility(), VUNDlgShown) << key;
    }
  }
}

TEST_F(PerfoToolsFrameTest, NamesItsCatalogueAndDefersToTheFrameBelow) {
  VUNPerfoToolsFrame* page = NewPage(2);
  // Index 0 is the page's own catalogue; index 1 is answered by the class it derives from.
  EXPECT_STREQ(page->GetResourceFilename(0), "VUNPerfoToolsFrame");
  EXPECT_STREQ(page->GetResourceFilename(1), "VUNDlgFrame");
  EXPECT_EQ(page->GetParent(), Parent());
}

// `shown` is what the widget displays, which need not be the value passed: SetTransparencyMode(0)
// checks LowRadioButton and so is expected as 1.
struct ForwardCase {
  const char* name;
  std::function<void(VUNPerfoToolsFrame&)> set;
  const char* frame;
  const char* widget;
  double shown;
};

// Each setter reaches the frame that shows its attribute, with the look level of the row: the
// three frames left out of the smaller layout still take their values.
TEST_F(PerfoToolsFrameTest, EachSetterReachesItsFramePlacedOrNot) {
  // The accurate picking window size and the double-click delay have no row here. The first is
  // bounded by another setter and the second shows nowhere, so each has a test of its own.
  const ForwardCase cases[] = {
      {"SetOcclusionMode", [](auto& p) { p.SetOcclusionMode(0); }, "PerfoOcclusion", "Occlusion", 0},
      {"Set3DProportionnalAccuracy", [](auto& p) { p.Set3DProportionnalAccuracy(0.4f); }, "PerfoAccuracy",
       "AccuracySlider", 0.4},
      {"Set3DFixedAccuracy", [](auto& p) { p.Set3DFixedAccuracy(0.5f); }, "PerfoAccuracy", "AccuracySpinner",
       0.5},
      {"Set3DCurveAccuracy", [](auto& p) { p.Set3DCurveAccuracy(0.5f); }, "PerfoAccuracy", "AccCurveSlider",
       0.5},
      {"Set3DAccuracyMode", [](auto& p) { p.Set3DAccuracyMode(1); }, "PerfoAccuracy", "FixRadioButton", 1},
      {"Set2DProportionnalAccuracy", [](auto& p) { p.Set2DProportionnalAccuracy(0.6f); }, "Perfo2DAccuracy",
       "AccuracySlider", 0.6},
      {"Set2DFixedAccuracy", [](auto& p) { p.Set2DFixedAccuracy(0.7f); }, "Perfo2DAccuracy",
       "AccuracySpinner", 0.7},
      {"Set2DAccuracyMode", [](auto& p) { p.Set2DAccuracyMode(1); }, "Perfo2DAccuracy", "FixRadioButton", 1},
      {"SetStaticLOD", [](auto& p) { p.SetStaticLOD(12.5f); }, "PerfoLOD", "StaticSlider", 12.5},
      {"SetDynamicLOD", [](auto& p) { p.SetDynamicLOD(7.0f); }, "PerfoLOD", "DynamicSlider", 7},
      {"SetStaticCull", [](auto& p) { p.SetStaticCull(12); }, "PerfoCull", "StaticCullSlider", 12},
      {"SetDynamicCull", [](auto& p) { p.SetDynamicCull(9); }, "PerfoCull", "DynamicCullSlider", 9},
      {"SetTransparencyMode", [](auto& p) { p.SetTransparencyMode(0); }, "PerfoTransparency",
       "LowRadioButton", 1},
      {"SetFPSMode", [](auto& p) { p.SetFPSMode(1); }, "PerfoFPS", "FPSCheckButton", 1},
      {"SetFPSValue", [](auto& p) { p.SetFPSValue(12); }, "PerfoFPS", "FPSSlider", 12},
      {"SetSpaceFPSMode", [](auto& p) { p.SetSpaceFPSMode(1); }, "PerfoSpaceFPS", "SpaceFPSCheckButton", 1},
      {"SetSpaceFPSValue", [](auto& p) { p.SetSpaceFPSValue(20); }, "PerfoSpaceFPS", "SpaceFPSSlider", 20},
      {"SetIsoparGeneration", [](auto& p) { p.SetIsoparGeneration(1); }, "PerfoMiscellaneous", "PerfoIsopar",
       1},
      {"SetNbIsopars", [](auto& p) { p.SetNbIsopars(7); }, "PerfoMiscellaneous", "PerfoNbIsopars", 7},
      {"SetTwoSideLightingMode", [](auto& p) { p.SetTwoSideLightingMode(1); }, "PerfoMiscellaneous",
       "TwoSideLighting", 1},
      {"SetLightViewerMode", [](auto& p) { p.SetLightViewerMode(1); }, "PerfoMiscellaneous",
       "PerfoLightViewer", 1},
      {"SetBackFaceCullingMode", [](auto& p) { p.SetBackFaceCullingMode(1); }, "PerfoBackFaceCulling",
       "BackFaceCulling", 1},
      {"SetHaloMode", [](auto& p) { p.SetHaloMode(1); }, "PerfoHalo", "Halo", 1},
      {"SetAccuratePickingMode", [](auto& p) { p.SetAccuratePickingMode(1); }, "PerfoAccuratePicking",
       "AccuratePicking", 1},
      {"SetPickingWindowSize", [](auto& p) { p.SetPickingWindowSize(8); }, "PerfoAccuratePicking",
       "PickingWindowSizeSpinner", 8},
  };
  for (int look : {2, 1}) {
    for (const ForwardCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " at look " << look);
      // A new page for each row keeps one setter from influencing the next, for instance through a
      // mode or a bound set earlier.
      VUNPerfoToolsFrame* page = NewPage(look);
      // Found before the setter is called, so the check is made on a widget that the page already
      // had.
      const VUNDialog* widget = In(page, c.frame, c.widget);
      ASSERT_NE(widget, nullptr);
      c.set(*page);
      // Values arrive as float and are compared as double: 0.4f reads back as about 0.400000006,
      // which the tolerance absorbs.
      EXPECT_NEAR(Shown(widget), c.shown, 1e-5);
      // Removed before the next page is created under the same parent with the same key.
      delete page;
    }
  }
}

TEST_F(PerfoToolsFrameTest, TheDoubleClickDelayChangesNothing) {
  VUNPerfoToolsFrame* page = NewPage(2);
  int stored = 0;
  Core()->GetMouseDoubleClicDelay(stored);
  // The printed tree covers every widget of the page, so a change in any state it prints would be
  // seen without naming the widget.
  const std::string before = Tree(page);
  // Includes zero, a negative and a very large delay, so no range of values is treated
  // differently.
  for (int delay : {0, 250, -1, 100000}) page->SetMouseDoubleClicDelay(delay);
  EXPECT_EQ(Tree(page), before);
  int after = 0;
  Core()->GetMouseDoubleClicDelay(after);
  EXPECT_EQ(after, stored);
}

TEST_F(PerfoToolsFrameTest, ThePickingWindowBoundsTheAccurateWindowLoadedAfterIt) {
  VUNPerfoToolsFrame* page = NewPage(2);
  // The order is the point: the first call lowers the maximum of the accurate spinner to 4, and
  // the 10 that follows is then cut to 4.
  page->SetPickingWindowSize(4);
  page->SetAccuratePickingWindowSize(10);
  auto* accurate = In<VUNDlgSpinner>(page, "PerfoAccuratePicking", "AccuratePickingWindowSizeSpinner");
  ASSERT_NE(accurate, nullptr);
  EXPECT_EQ(accurate->GetCurrentValue(), 4.0f);
  EXPECT_EQ(accurate->GetMaximum(), 4.0f);
}

TEST_F(PerfoToolsFrameTest, WithoutAControllerThePageOpensWithEmptyFramesAndIgnoresItsSetters) {
  VUNPerfoToolsFrame* page = nullptr;
  {
    // The controller is missing only inside this block, while the page is built. It is back when
    // the setters are called, yet the page stays empty: the frames look for it at construction and
    // not later.
    VUNWithoutSettingsController missing;
    page = NewPage(2);
  }
  ASSERT_EQ(page->GetChildCount(), 12);
  for (const VUNDialog* frame : page->GetChildren())
    EXPECT_EQ(frame->GetChildCount(), 0) << frame->GetKey().str();
  // These calls reach frames without widgets. They must return quietly and, as the stored halo of
  // 0 shows, must not write to the repository instead.
  page->SetHaloMode(1);
  page->SetStaticLOD(12.5f);
  page->SetPickingWindowSize(8);
  page->SetAccuratePickingWindowSize(8);
  unsigned char halo = 9;
  Core()->GetHaloMode(halo);
  EXPECT_EQ(halo, 0);
}
}  // namespace
