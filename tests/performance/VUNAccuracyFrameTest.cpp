// The accuracy frame, 3D and 2D: widget set-up by dimension and micron mode, the mode radio
// pair, writes through the store, setters and their bounds, the lock, the frame without a
// controller, and the polygon preview.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DLineGP.h"
#include "VUN2DViewer.h"
#include "VUNAccuracyFrame.h"
#include "VUNColorMap.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNEnv.h"
#include "VUNFrameTestSupport.h"
#include "VUNMathConstants.h"

// Drives the private preview with sags that no widget can give.
class VUNAccuracyFramePeer {
 public:
  // Hands the sag over as it is. The public setters raise small values to a bound, and the
  // proportional one also divides by 10, so zero, negative and not-a-number sags cannot be reached
  // through them.
  static void UpdatePreview(VUNAccuracyFrame* frame, float sag) { frame->UpdatePreview(sag); }
};

namespace {

// Name of the environment variable that puts a 3D frame into micron mode. It is read when the
// frame is built and again in the setters, so a test has to define it before the call it means to
// affect.
constexpr const char* kMicron = "VUN_ALLOWED_ACCURACY_MICRON_ONLYFOR_QMW_LMT";
using RealGetter = HRESULT (VUNIVizVisualizationSettingAtt::*)(float&);
using BoolGetter = HRESULT (VUNIVizVisualizationSettingAtt::*)(unsigned char&);
using RealSetter = HRESULT (VUNIVizVisualizationSettingAtt::*)(float);
using BoolSetter = HRESULT (VUNIVizVisualizationSettingAtt::*)(unsigned char);

// The attributes each instance shows.
struct DimensionAttributes {
  // Pointers to the getters and setters of one dimension, so that the same test body can run on
  // the 3D and the 2D settings.
  BoolGetter getMode;
  BoolSetter setMode;
  RealGetter getProportional;
  RealSetter setProportional;
  RealGetter getFixed;
  RealSetter setFixed;
};
// Indexed by the frame's dimension argument: 0 for 3D, 1 for 2D. The curve accuracy is left out
// because it exists for 3D alone.
const DimensionAttributes kAttributes[2] = {
    {&VUNIVizVisualizationSettingAtt::GetViz3DAccuracyMode,
     &VUNIVizVisualizationSettingAtt::SetViz3DAccuracyMode,
     &VUNIVizVisualizationSettingAtt::GetViz3DProportionnalAccuracy,
     &VUNIVizVisualizationSettingAtt::SetViz3DProportionnalAccuracy,
     &VUNIVizVisualizationSettingAtt::GetViz3DFixedAccuracy,
     &VUNIVizVisualizationSettingAtt::SetViz3DFixedAccuracy},
    {&VUNIVizVisualizationSettingAtt::GetViz2DAccuracyMode,
     &VUNIVizVisualizationSettingAtt::SetViz2DAccuracyMode,
     &VUNIVizVisualizationSettingAtt::GetViz2DProportionnalAccuracy,
     &VUNIVizVisualizationSettingAtt::SetViz2DProportionnalAccuracy,
     &VUNIVizVisualizationSettingAtt::GetViz2DFixedAccuracy,
     &VUNIVizVisualizationSettingAtt::SetViz2DFixedAccuracy},
};

// Fixture for the accuracy frame. The helpers find the widgets by key and read the preview polygon
// back from the viewer, so a test can go from a value set to the number of sides drawn. Some tests
// delete their frames; the rest leave them to the parent dialog.
class AccuracyFrameTest : public VUNFrameTest {
 protected:
  // The key follows the dimension: 1 gives the 2D name, and other numbers give the 3D name, just
  // as the frame itself treats them.
  VUNAccuracyFrame* NewFrame(int dimension, VUNDialog* parent = nullptr) {
    return new VUNAccuracyFrame(parent ? parent : Parent(),
                                dimension == 1 ? "Perfo2DAccuracy" : "PerfoAccuracy", 0xC0001, dimension);
  }
  static VUNDlgRadioButton* Prop(VUNDialog* f) { return Find<VUNDlgRadioButton>(f, "PropRadioButton"); }
  static VUNDlgRadioButton* Fix(VUNDialog* f) { return Find<VUNDlgRadioButton>(f, "FixRadioButton"); }
  static VUNDlgSlider* Slider(VUNDialog* f) { return Find<VUNDlgSlider>(f, "AccuracySlider"); }
  static VUNDlgSpinner* Spinner(VUNDialog* f) { return Find<VUNDlgSpinner>(f, "AccuracySpinner"); }
  static VUNDlgSlider* Curve(VUNDialog* f) { return Find<VUNDlgSlider>(f, "AccCurveSlider"); }
  static VUN2DViewer* Viewer(VUNDialog* f) { return Find<VUN2DViewer>(f, "AccuracyViewer"); }
  static VUNDlgLock* Lock(VUNDialog* f) { return Find<VUNDlgLock>(f, "AccLock"); }

  // The reference circle's representation comes first on the viewer, the polygon's second.
  static const VUN2DCustomRep* PolygonRep(VUNDialog* f) { return Viewer(f)->GetReps().at(1); }
  // Null when the representation is empty, which is the state after a sag that gives no polygon.
  // The pointer must be fetched again after an update, since a new polygon replaces the old one.
  static const VUN2DLineGP* Polygon(VUNDialog* f) {
    const VUN2DCustomRep* rep = PolygonRep(f);
    return rep->GetGPSize() ? dynamic_cast<const VUN2DLineGP*>(rep->GetGP(0)) : nullptr;
  }
  // Sides of the preview polygon, 0 when there is none.
  static int Sides(VUNDialog* f) {
    // The point count equals the side count because the first corner is not repeated at the end: 7
    // sides are 7 points.
    const VUN2DLineGP* polygon = Polygon(f);
    return polygon ? polygon->GetPointCount() : 0;
  }

  float Real(RealGetter get) {
    // An accuracy is never negative here, so -1 still standing after the call means that the
    // getter did not deliver.
    float value = -1;
    (Core()->*get)(value);
    return value;
  }
  int Bool(BoolGetter get) {
    // 9 is neither of the two mode values, so an untouched variable cannot pass for a mode that
    // was read.
    unsigned char value = 9;
    (Core()->*get)(value);
    return value;
  }
};

// --- Layout ---------------------------------------------------------------------------------

struct Place {
  // The numbers are row, column, columns spanned, rows spanned and a justification code: {0, 3, 1,
  // 2, 30} prints as "@0,3 span 1x2 j30" in the tree below.
  const char* key;
  VUNGridConstraints grid;
};

TEST_F(AccuracyFrameTest, PlacesItsWidgetsOnTheGridOfEachDimension) {
  const std::vector<Place> common = {
      {"PropRadioButton", {0, 1, 1, 1, 22}}, {"FixRadioButton", {1, 1, 1, 1, 30}},
      {"AccuracySpinner", {1, 2, 1, 1, 94}}, {"AccuracySlider", {0, 2, 1, 1, 94}},
      {"AccuracyViewer", {0, 3, 1, 2, 30}},
  };
  const std::vector<Place> curveRow = {{"CurveLabel", {2, 1, 1, 1, 94}},
                                       {"AccCurveSlider", {2, 2, 1, 1, 94}},
                                       {"CurveLabelEnd", {2, 3, 1, 1, 94}}};
  for (int dimension : {0, 1}) {
    SCOPED_TRACE(dimension);
    auto* frame = NewFrame(dimension);
    auto* box = Find<VUNDlgToolsOptionsFrame>(frame, "AccuracyFrame");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetGridConstraints(), (VUNGridConstraints{0, 0, 1, 1, 30}));
    EXPECT_EQ(frame->GetGridColumnResizable(0), 1);
    for (const Place& p : common) EXPECT_EQ(Find(frame, p.key)->GetGridConstraints(), p.grid) << p.key;
    for (const Place& p : curveRow) {
      // The curve row is missing altogether in the 2D instance, not just hidden, so the lookup has
      // to give null there.
      VUNDialog* widget = Find(frame, p.key);
      if (dimension == 1) {
        EXPECT_EQ(widget, nullptr) << p.key;
      } else {
        ASSERT_NE(widget, nullptr) << p.key;
        EXPECT_EQ(widget->GetGridConstraints(), p.grid) << p.key;
      }
    }
    // The lock spans the rows the instance has and covers the whole inner frame.
    EXPECT_EQ(Lock(frame)->GetGridConstraints(), (VUNGridConstraints{0, 0, 1, dimension == 0 ? 3 : 2, 30}));
    // Tying the lock to the inner options frame alone is enough to govern the widgets inside it;
    // they need not be listed.
    EXPECT_EQ(Lock(frame)->GetAssociatedDialogs(), std::vector<VUNDialog*>{box->GetOptionsFrame()});
    // The mode, the proportional and the fixed accuracy make three settings, and the 3D instance
    // adds the curve accuracy as a fourth.
    EXPECT_EQ(Lock(frame)->GetSettingInfos().size(), dimension == 0 ? 4u : 3u);
    EXPECT_EQ(Spinner(frame)->GetStyle(), 0x40000u);
    EXPECT_EQ(Viewer(frame)->GetStyle(), 0xC0000u);
  }
}

TEST_F(AccuracyFrameTest, ADimensionOtherThanOneIsTakenAs3D) {
  // The dimension is not validated: exactly 1 selects the 2D instance, and 2, 7 or -1 all build
  // the 3D one with its curve row.
  for (int dimension : {2, 7, -1}) {
    auto* frame = NewFrame(dimension);
    EXPECT_NE(Curve(frame), nullptr) << dimension;
    EXPECT_EQ(Lock(frame)->GetSettingInfos().size(), 4u) << dimension;
  }
}

TEST_F(AccuracyFrameTest, PrintsThe3DInstance) {
  auto* frame = NewFrame(0);
  EXPECT_STREQ(frame->GetResourceFilename(0), "VUNAccuracyFrame");
  EXPECT_STREQ(frame->GetResourceFilename(1), "VUNDlgFrame");
  // The state straight after construction, before any setter is called. Neither radio is checked,
  // the values stand at 0.01 and 1, and the preview has been drawn once with two polygons of 70
  // points, the reference and the preview itself.
  const char* expected =
      R"tree(VUNAccuracyFrame "PerfoAccuracy" @- resizableColumns=0 sensitive shown "PerfoAccuracy"
  VUNDlgToolsOptionsFrame "AccuracyFrame" @0,0 span 1x1 j30 resizableColumns=0 sensitive shown "3D Accuracy"
    VUNDlgFrame "OptionsFrame" @0,0 span 1x1 j30 sensitive shown "OptionsFrame"
      VUNDlgRadioButton "PropRadioButton" @0,1 span 1x1 j22 unchecked sensitive shown "Proportional"
      VUNDlgRadioButton "FixRadioButton" @1,1 span 1x1 j30 unchecked sensitive shown "Fixed"
      VUNDlgSpinner "AccuracySpinner" @1,2 span 1x1 j94 value=0.01 text=" 0.01" range=0.01..10 steps=999 flag=1 format="%5.2f" width=4 sensitive shown "AccuracySpinner"
      VUNDlgSlider "AccuracySlider" @0,2 span 1x1 j94 value=0.01 range=0.01..1 steps=99 decimals=2 sensitive shown "AccuracySlider"
      VUN2DViewer "AccuracyViewer" @0,3 span 1x2 j30 size=100x100 background=0.941176,0.941176,0.941176 graduated=0 reframe=-12..12,-12..12 draws=1 reps=2 [line(1,2) 70 points] [line(1,2) 70 points] sensitive shown "AccuracyViewer"
      VUNDlgLock "AccLock" @0,0 span 1x3 j30 unlocked help="Unlocked\nProportional or fixed: Default value\nProportional: Default value\nFixed: Default value\nCurves' accuracy ratio: Default value" sensitive shown "AccLock"
      VUNDlgLabel "CurveLabel" @2,1 span 1x1 j94 sensitive shown "Curves' accuracy ratio"
      VUNDlgSlider "AccCurveSlider" @2,2 span 1x1 j94 value=1 range=0.1..1 steps=90 decimals=2 sensitive shown "AccCurveSlider"
      VUNDlgLabel "CurveLabelEnd" @2,3 span 1x1 j94 sensitive shown "x sag"
)tree";
  EXPECT_EQ(Tree(frame), expected);
}

// --- Set-up by dimension and micron mode ------------------------------------------------------

struct ScaleCase {
  // The expected set-up of one combination of dimension and micron variable. The step counts fit
  // the ranges: 0.01 to 1 by 0.01 is 99 steps, and 0.001 to 1 by 0.001 is 999.
  const char* name;
  int dimension;
  bool micronVariable;
  float minimum;  // of the spinner and the proportional slider
  int textWidth;
  const char* format;
  int sliderSteps;
  int decimals;
  int referenceSides;  // of the circle drawn for the reference sag
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one inherited from the fixture.
class AccuracyScaleTest : public AccuracyFrameTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(AccuracyScaleTest, SpinnerSliderAndReferenceFollowTheMode) {
  const ScaleCase& c = GetParam();
  // Has to come before the frame is built, since the ranges and formats are chosen in the
  // constructor.
  VUNScopedEnv env(kMicron, c.micronVariable ? std::optional<std::string>("1") : std::nullopt);
  auto* frame = NewFrame(c.dimension);
  VUNDlgSpinner* spinner = Spinner(frame);
  EXPECT_EQ(spinner->GetMinimum(), c.minimum);
  EXPECT_EQ(spinner->GetMaximum(), 10.0f);
  // The step count of the spinner stays 999 in micron mode as well, whereas that of the slider
  // changes with its minimum.
  EXPECT_EQ(spinner->GetSteps(), 999);
  EXPECT_EQ(spinner->GetRangeFlag(), 1);
  EXPECT_EQ(spinner->GetVisibleTextWidth(), c.textWidth);
  EXPECT_EQ(spinner->GetFormat(), c.format);
  EXPECT_EQ(spinner->GetCurrentValue(), 0.01f);
  VUNDlgSlider* slider = Slider(frame);
  EXPECT_EQ(slider->GetMinimum(), c.minimum);
  EXPECT_EQ(slider->GetMaximum(), 1.0f);
  EXPECT_EQ(slider->GetSteps(), c.sliderSteps);
  EXPECT_EQ(slider->GetDecimalPoint(), c.decimals);
  EXPECT_FLOAT_EQ(slider->GetCurrentValue(), 0.01f);

  const VUN2DCustomRep* reference = Viewer(frame)->GetReps().at(0);
  ASSERT_EQ(reference->GetGPSize(), 1);
  // The reference circle is itself a polygon with many sides, drawn for the smallest fixed sag of
  // the mode: 70 sides for 0.01, and 222 for 0.001.
  EXPECT_EQ(dynamic_cast<const VUN2DLineGP*>(reference->GetGP(0))->GetPointCount(), c.referenceSides);
  EXPECT_EQ(Sides(frame), 70) << "the preview starts from a sag of 0.01";
}

// In test output a row is its name, not a dump of its bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.name;
}

// Micron mode lowers the minimum to 0.001, adds a third decimal and widens the text by one
// character. GoogleTest requires the row names to be unique and made of letters, digits or
// underscores, as they become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Modes, AccuracyScaleTest,
    ::testing::Values(ScaleCase{"Normal3D", 0, false, 0.01f, 4, "%5.2f", 99, 2, 70},
                      ScaleCase{"Micron3D", 0, true, 0.001f, 5, "%6.3f", 999, 3, 222},
                      ScaleCase{"Normal2D", 1, false, 0.01f, 4, "%5.2f", 99, 2, 70},
                      // The 2D instance never uses micron mode.
                      ScaleCase{"VariableIgnoredIn2D", 1, true, 0.01f, 4, "%5.2f", 99, 2, 70}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// --- Preview ----------------------------------------------------------------------------------

TEST_F(AccuracyFrameTest, PreviewViewerIsSetUpOnTheFaceColour) {
  auto* frame = NewFrame(0);
  VUN2DViewer* viewer = Viewer(frame);
  // Divided in double and then narrowed, giving 0.941176. The comparisons below are exact, so the
  // rounding has to be the same as in the frame.
  const float grey = static_cast<float>(0xF0 / 255.0);
  EXPECT_EQ(viewer->GetWidth(), 100);
  EXPECT_EQ(viewer->GetHeight(), 100);
  EXPECT_EQ(viewer->GetLastArgument(), 0);
  EXPECT_EQ(viewer->GetGraduatedBackground(), 0);
  EXPECT_EQ(viewer->GetBackgroundColor(), (std::array<float, 3>{grey, grey, grey}));
  EXPECT_EQ(viewer->GetBackgroundFlag(), 1);
  EXPECT_EQ(viewer->GetVUNColormap()->GetColor(254), (std::array<float, 3>{grey, grey, grey}));
  // The circle has a radius of 10, so a view from -12 to 12 leaves a margin of 2 around it.
  EXPECT_EQ(viewer->GetReframe(), (std::array<float, 4>{-12, 12, -12, 12}));
  EXPECT_EQ(viewer->GetDrawCount(), 1);

  // The circle in black, the polygon with the plain preview attributes.
  const VUN2DCustomRep* reference = viewer->GetReps().at(0);
  VUNGraphicAttributeSet circle = reference->GetAttributes(0);
  EXPECT_EQ(circle.GetWords(), (std::array<std::uint32_t, 2>{0xFD040400u, 0x000000FFu}));
  EXPECT_EQ(circle.GetColor(), 255);
  EXPECT_EQ(circle.GetColorRGBA(), (std::array<int, 4>{0, 0, 0, 255}));
  EXPECT_EQ(PolygonRep(frame)->GetAttributes(0), VUNGraphicAttributeSet(0xFD040400u, 0x000000FFu));
  const VUN2DLineGP* polygon = Polygon(frame);
  EXPECT_EQ(polygon->GetFirstOption(), 1);
  EXPECT_EQ(polygon->GetSecondOption(), 2);
}

TEST_F(AccuracyFrameTest, PreviewIsARegularPolygonOnTheCircleTurnedByHalfAStep) {
  auto* frame = NewFrame(0);
  // The mode comes first: in proportional mode the fixed value would be noted in the spinner but
  // not drawn.
  frame->SetAccuracyMode(1);
  frame->SetFixedAccuracy(1.0f);  // 7 sides
  const std::vector<float>& points = Polygon(frame)->GetPoints();
  ASSERT_EQ(points.size(), 14u);
  for (int k = 0; k < 7; ++k) {
    // The corners lie at odd multiples of half a step. With 7 sides a step is about 51.4 degrees,
    // so the first corner stands at about 25.7 degrees instead of at 0.
    const double angle = (2 * k + 1) * VUNPI / 7;
    EXPECT_NEAR(points[2 * k], 10 * std::cos(angle), 1e-4) << k;
    EXPECT_NEAR(points[2 * k + 1], 10 * std::sin(angle), 1e-4) << k;
  }
}

// A polygon drawn again, by the same frame after others or by a later frame, has the very
// points it had the first time, and each frame's polygon stays its own.
TEST_F(AccuracyFrameTest, PreviewPolygonIsTheSameEachTimeItIsDrawn) {
  auto* first = NewFrame(0);
  VUNAccuracyFramePeer::UpdatePreview(first, 1.0f);  // 7 sides
  // A copy, because the polygon it comes from is replaced at the next update.
  const std::vector<float> seven = Polygon(first)->GetPoints();
  ASSERT_EQ(seven.size(), 14u);
  // The sags pass through polygons with fewer and with many more corners and end at 1 again, so
  // the polygon left for the comparison after the loop has 7 sides like the first.
  for (float sag : {2.0f, 3.0f, 4.0f, 0.1f, 0.01f, 0.001f, 1e-6f, 1.0f}) {
    VUNAccuracyFramePeer::UpdatePreview(first, sag);
    const std::vector<float>& points = Polygon(first)->GetPoints();
    for (std::size_t k = 0; k < points.size() / 2; ++k) {
      // The step is derived from the number of points found, so the check holds for any side count
      // and tests only the placing of the corners.
      const double angle = (2 * k + 1) * VUNPI / static_cast<double>(points.size() / 2);
      ASSERT_NEAR(points[2 * k], 10 * std::cos(angle), 1e-4) << sag << " " << k;
      ASSERT_NEAR(points[2 * k + 1], 10 * std::sin(angle), 1e-4) << sag << " " << k;
    }
  }
  // Exact equality of the floats, stricter than the tolerance used inside the loop: drawing again
  // may not shift a corner even by a rounding error.
  EXPECT_EQ(Polygon(first)->GetPoints(), seven);
  auto* second = NewFrame(1);
  VUNAccuracyFramePeer::UpdatePreview(second, 1.0f);
  // The first frame goes before the last comparison, so the second frame's points must not depend
  // on anything the first one owned.
  delete first;
  EXPECT_EQ(Polygon(second)->GetPoints(), seven);
}

// The sides of the preview for the sags of the table, reached the way the page reaches them:
// the proportional setter previews value / 10, the fixed setter the value itself.
struct SidesCase {
  // The value is what the setter is given, before it is raised to the bound and, in proportional
  // mode, divided by 10.
  bool micron;
  int mode;  // 0 proportional, 1 fixed
  float value;
  int sides;
};

TEST_F(AccuracyFrameTest, PreviewSidesFollowTheSagInBothModes) {
  // The counts agree with pi / acos(1 - sag / 10), rounded and never below 3. A sag of 1 gives
  // 3.1416 / 0.4510 = 6.97, so 7 sides; a sag of 4 gives 3.39, so 3. In normal mode a proportional
  // 0.001 is first raised to 0.01, and its tenth, 0.001, gives 222.
  const SidesCase cases[] = {
      // micron mode: sags down to 0.0001
      {true, 0, 0.001f, 702},   // sag 0.0001
      {true, 1, 0.001f, 222},   // sag 0.001
      {true, 0, 0.0005f, 702},  // raised to 0.001
      {true, 1, 0.0005f, 222},  // raised to 0.001
      {true, 1, 0.01f, 70},
      {true, 1, 25.0f, 3},
      // normal mode: sags down to 0.001 (proportional) and 0.01 (fixed)
      {false, 0, 0.001f, 222},  // raised to 0.01, sag 0.001
      {false, 0, 0.01f, 222},
      {false, 1, 0.0005f, 70},  // raised to 0.01
      {false, 1, 0.01f, 70},
      {false, 0, 1.0f, 22},  // sag 0.1
      {false, 1, 0.1f, 22},
      {false, 1, 1.0f, 7},
      {false, 1, 2.0f, 5},
      {false, 1, 3.0f, 4},
      {false, 1, 4.0f, 3},
      {false, 1, 10.0f, 3},
      // no upper bound: a sag of 20 or more is a triangle
      {false, 1, 20.0f, 3},
      {false, 1, 25.0f, 3},
      {false, 1, 1000.0f, 3},
      {false, 0, 300.0f, 3},  // sag 30
  };
  for (const SidesCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (c.micron ? "micron" : "normal") << " mode " << c.mode << " value " << c.value);
    VUNScopedEnv env(kMicron, c.micron ? std::optional<std::string>("") : std::nullopt);
    auto* frame = NewFrame(0);
    // The mode is set first so that the value given next is the live one, and the draw count is
    // taken after it because a change of mode draws as well.
    frame->SetAccuracyMode(c.mode);
    const int draws = Viewer(frame)->GetDrawCount();
    if (c.mode == 0)
      frame->SetProportionnalAccuracy(c.value);
    else
      frame->SetFixedAccuracy(c.value);
    EXPECT_EQ(Sides(frame), c.sides);
    EXPECT_EQ(PolygonRep(frame)->GetGPSize(), 1) << "the new polygon replaces the old one";
    // One setter call costs exactly one redraw, even when the resulting polygon has as many sides
    // as before.
    EXPECT_EQ(Viewer(frame)->GetDrawCount(), draws + 1);
    // The frames share one parent, so the old one is removed before the next round builds another
    // under the same key.
    delete frame;
  }
}

TEST_F(AccuracyFrameTest, DegenerateSagsGiveABoundedPolygonOrNone) {
  auto* frame = NewFrame(0);
  // At 1e-6 single precision already shows: 1 - 1e-7 is rounded to about 1 - 1.19e-7, which gives
  // 6434 sides where exact arithmetic would give about 7025. Smaller and negative sags end at the
  // cap kMaxPreviewPoints, and very large ones at a triangle.
  struct {
    float sag;
    int sides;
  } cases[] = {
      {1e-6f, 6434},
      {1e-7f, VUNAccuracyFrame::kMaxPreviewPoints},  // the half-angle rounds to 0
      {std::numeric_limits<float>::denorm_min(), VUNAccuracyFrame::kMaxPreviewPoints},
      {-1.0f, VUNAccuracyFrame::kMaxPreviewPoints},
      {-1000.0f, VUNAccuracyFrame::kMaxPreviewPoints},
      {20.0f, 3},
      {1e30f, 3},
      {std::numeric_limits<float>::infinity(), 3},
  };
  for (const auto& c : cases) {
    VUNAccuracyFramePeer::UpdatePreview(frame, c.sag);
    EXPECT_EQ(Sides(frame), c.sides) << c.sag;
    // Checks the corners as well as their number, since a half-angle of 0 or an infinite sag could
    // otherwise put infinite or undefined coordinates into the viewer.
    for (float coordinate : Polygon(frame)->GetPoints()) ASSERT_TRUE(std::isfinite(coordinate)) << c.sag;
  }
  // No sag (0, or not a number): the polygon goes, the circle stays, no redraw.
  for (float sag : {0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN()}) {
    // Draws a proper polygon first, so that in each round there is something for the degenerate
    // sag to remove.
    VUNAccuracyFramePeer::UpdatePreview(frame, 1.0f);
    const int draws = Viewer(frame)->GetDrawCount();
    VUNAccuracyFramePeer::UpdatePreview(frame, sag);
    EXPECT_EQ(PolygonRep(frame)->GetGPSize(), 0) << sag;
    EXPECT_EQ(Viewer(frame)->GetReps().at(0)->GetGPSize(), 1) << sag;
    // The draw count stays where it was, so removing the polygon from the representation does not
    // itself refresh the viewer.
    EXPECT_EQ(Viewer(frame)->GetDrawCount(), draws) << sag;
    VUNAccuracyFramePeer::UpdatePreview(frame, sag);  // nothing left to remove
    EXPECT_EQ(PolygonRep(frame)->GetGPSize(), 0) << sag;
  }
}

// --- Mode radio pair and sensitivity ----------------------------------------------------------

TEST_F(AccuracyFrameTest, ModeRadiosWriteTheModeAndSwitchTheLiveWidget) {
  for (int dimension : {0, 1}) {
    SCOPED_TRACE(dimension);
    const DimensionAttributes& a = kAttributes[dimension];
    // The attributes of the other dimension. Their mode is set to 0 beforehand, so that a write to
    // the wrong instance could be noticed at the end.
    const DimensionAttributes& other = kAttributes[1 - dimension];
    (Core()->*other.setMode)(0);
    auto* frame = NewFrame(dimension);
    frame->SetAccuracyMode(0);
    frame->SetProportionnalAccuracy(1.0f);  // sag 0.1: 22 sides
    // Not live in proportional mode, so nothing is drawn for it, but the spinner keeps the 2 and
    // the click on the fixed radio draws from it.
    frame->SetFixedAccuracy(2.0f);          // 5 sides
    ASSERT_EQ(Sides(frame), 22);

    // One click must do four things: store the mode, move the check mark, swap which value widget
    // is sensitive, and redraw the preview from the widget that is now live.
    ASSERT_TRUE(Fix(frame)->UserClick());
    EXPECT_EQ(Bool(a.getMode), 1);
    EXPECT_TRUE(Fix(frame)->IsChecked());
    EXPECT_FALSE(Prop(frame)->IsChecked());
    EXPECT_EQ(Spinner(frame)->GetSensitivity(), VUNDlgSensitive);
    EXPECT_EQ(Slider(frame)->GetSensitivity(), VUNDlgInsensitive);
    EXPECT_EQ(Sides(frame), 5) << "redrawn from the spinner";

    ASSERT_TRUE(Prop(frame)->UserClick());
    EXPECT_EQ(Bool(a.getMode), 0);
    EXPECT_EQ(Spinner(frame)->GetSensitivity(), VUNDlgInsensitive);
    EXPECT_EQ(Slider(frame)->GetSensitivity(), VUNDlgSensitive);
    // Both radios remain sensitive in either mode, otherwise the user could not switch back.
    EXPECT_EQ(Prop(frame)->GetSensitivity(), VUNDlgSensitive);
    EXPECT_EQ(Fix(frame)->GetSensitivity(), VUNDlgSensitive);
    EXPECT_EQ(Sides(frame), 22) << "redrawn from the slider";
    EXPECT_EQ(Bool(other.getMode), 0) << "the other instance's mode is untouched";
    if (dimension == 0) {
      // The curve ratio belongs to neither mode, so the switching leaves its slider alone.
      EXPECT_EQ(Curve(frame)->GetSensitivity(), VUNDlgSensitive);
    }
    delete frame;
  }
}

TEST_F(AccuracyFrameTest, SetAccuracyModeChecksARadioSilently) {
  auto* frame = NewFrame(0);
  // The store is set to proportional and the frame then shows fixed, so a setter that wrote the
  // mode would be caught by the last check.
  Core()->SetViz3DAccuracyMode(0);
  frame->SetFixedAccuracy(3.0f);
  VUNCallJournalScope journal;
  for (int mode : {1, 5, -2}) {  // any non-zero mode is fixed
    // Returning to 0 before each value makes the values 1, 5 and -2 each cause a real change;
    // otherwise the second and third would find the fixed mode already set.
    frame->SetAccuracyMode(0);
    frame->SetAccuracyMode(mode);
    EXPECT_TRUE(Fix(frame)->IsChecked()) << mode;
    EXPECT_EQ(Slider(frame)->GetSensitivity(), VUNDlgInsensitive) << mode;
    EXPECT_EQ(Spinner(frame)->GetSensitivity(), VUNDlgSensitive) << mode;
    EXPECT_EQ(Sides(frame), 4) << mode;
  }
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0) << "setters write nothing through the controller";
  EXPECT_EQ(Bool(&VUNIVizVisualizationSettingAtt::GetViz3DAccuracyMode), 0);
}

// --- Writes through the store -----------------------------------------------------------------

TEST_F(AccuracyFrameTest, EachWidgetWritesItsAttribute) {
  for (int dimension : {0, 1}) {
    SCOPED_TRACE(dimension);
    const DimensionAttributes& a = kAttributes[dimension];
    auto* frame = NewFrame(dimension);
    // The slider takes user input only in proportional mode, as the spinner does only in fixed
    // mode, hence the mode change before each group of steps.
    frame->SetAccuracyMode(0);

    // Dragging writes at every step; the preview follows.
    ASSERT_TRUE(Slider(frame)->UserDrag(0.5f));
    EXPECT_FLOAT_EQ(Real(a.getProportional), 0.5f);
    ASSERT_TRUE(Slider(frame)->UserRelease(1.0f));
    EXPECT_FLOAT_EQ(Real(a.getProportional), 1.0f);
    EXPECT_EQ(Sides(frame), 22);

    frame->SetAccuracyMode(1);
    ASSERT_TRUE(Spinner(frame)->UserType(2.0f));
    EXPECT_FLOAT_EQ(Real(a.getFixed), 2.0f);
    EXPECT_EQ(Sides(frame), 5);
    ASSERT_TRUE(Spinner(frame)->UserUp());
    // Compared with the spinner's own value rather than a literal, because the step comes from
    // dividing the range into 999 parts and need not be a round number in single precision.
    EXPECT_FLOAT_EQ(Real(a.getFixed), Spinner(frame)->GetCurrentValue());
    EXPECT_GT(Spinner(frame)->GetCurrentValue(), 2.0f);
    // Two steps down: the first takes back the step up, the second goes below 2, so that the last
    // check can tell the directions apart.
    ASSERT_TRUE(Spinner(frame)->UserDown());
    ASSERT_TRUE(Spinner(frame)->UserDown());
    EXPECT_FLOAT_EQ(Real(a.getFixed), Spinner(frame)->GetCurrentValue());
    EXPECT_LT(Spinner(frame)->GetCurrentValue(), 2.0f);

    if (dimension == 0) {
      ASSERT_TRUE(Curve(frame)->UserDrag(0.5f));
      EXPECT_FLOAT_EQ(Real(&VUNIVizVisualizationSettingAtt::GetViz3DCurveAccuracy), 0.5f);
      ASSERT_TRUE(Curve(frame)->UserRelease(0.3f));
      EXPECT_FLOAT_EQ(Real(&VUNIVizVisualizationSettingAtt::GetViz3DCurveAccuracy), 0.3f);
    }
    delete frame;
  }
}

TEST_F(AccuracyFrameTest, The2DInstanceLeavesThe3DAttributesAlone) {
  // 0.2 is a value that no widget is given below, so a 2D write that went to a 3D attribute would
  // change it.
  Core()->SetViz3DProportionnalAccuracy(0.2f);
  Core()->SetViz3DFixedAccuracy(0.2f);
  auto* frame = NewFrame(1);
  frame->SetAccuracyMode(0);
  ASSERT_TRUE(Slider(frame)->UserRelease(0.7f));
  frame->SetAccuracyMode(1);
  ASSERT_TRUE(Spinner(frame)->UserType(3.0f));
  EXPECT_FLOAT_EQ(Real(&VUNIVizVisualizationSettingAtt::GetViz3DProportionnalAccuracy), 0.2f);
  EXPECT_FLOAT_EQ(Real(&VUNIVizVisualizationSettingAtt::GetViz3DFixedAccuracy), 0.2f);
}

// --- Setters and their bounds -----------------------------------------------------------------

TEST_F(AccuracyFrameTest, SettersShowTheValueAndWriteNothing) {
  auto* frame = NewFrame(0);
  // Both dimensions get 0.2, which differs from the 0.5 and 4 handed to the setters below. If a
  // setter stored its value, the stored one would no longer be 0.2.
  for (const DimensionAttributes& a : kAttributes) {
    (Core()->*a.setProportional)(0.2f);
    (Core()->*a.setFixed)(0.2f);
  }
  Core()->SetViz3DCurveAccuracy(1.0f);
  // Opened only after the preparing writes, so the expected total of zero concerns the frame's
  // setters alone.
  VUNCallJournalScope journal;
  frame->SetAccuracyMode(0);
  frame->SetProportionnalAccuracy(0.5f);
  frame->SetFixedAccuracy(4.0f);
  frame->SetCurveAccuracy(0.4f);
  EXPECT_FLOAT_EQ(Slider(frame)->GetCurrentValue(), 0.5f);
  EXPECT_FLOAT_EQ(Spinner(frame)->GetCurrentValue(), 4.0f);
  EXPECT_FLOAT_EQ(Curve(frame)->GetCurrentValue(), 0.4f);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  EXPECT_FLOAT_EQ(Real(&VUNIVizVisualizationSettingAtt::GetViz3DProportionnalAccuracy), 0.2f);
  EXPECT_FLOAT_EQ(Real(&VUNIVizVisualizationSettingAtt::GetViz3DFixedAccuracy), 0.2f);
  EXPECT_FLOAT_EQ(Real(&VUNIVizVisualizationSettingAtt::GetViz3DCurveAccuracy), 1.0f);
}

TEST_F(AccuracyFrameTest, OnlyTheLiveValueRedrawsThePreview) {
  auto* frame = NewFrame(0);
  frame->SetAccuracyMode(0);
  // Live, and drawn with a sag of 1 / 10 = 0.1. The fixed value on the next line is only shown in
  // the spinner until the mode changes.
  frame->SetProportionnalAccuracy(1.0f);  // 22
  frame->SetFixedAccuracy(1.0f);          // would be 7
  EXPECT_EQ(Sides(frame), 22);
  frame->SetAccuracyMode(1);
  // The change of mode alone redraws, from the value the spinner has been holding.
  EXPECT_EQ(Sides(frame), 7);
  frame->SetProportionnalAccuracy(0.01f);  // would be 222
  EXPECT_EQ(Sides(frame), 7);
}

TEST_F(AccuracyFrameTest, MicronModeIsConsultedAtEverySetterCall) {
  auto* frame = NewFrame(0);  // built in normal mode: spinner from 0.01
  frame->SetAccuracyMode(1);
  {
    // The variable is defined only after construction, which separates what is fixed at build
    // time, the widget ranges, from what is looked up at each call, the lower bound.
    VUNScopedEnv env(kMicron, "1");
    // 0.0005 is raised to 0.001, the bound in micron mode, and the preview uses that. The spinner
    // was built with a minimum of 0.01, so it cannot show less, and here the display and the
    // preview differ.
    frame->SetFixedAccuracy(0.0005f);
    EXPECT_EQ(Sides(frame), 222) << "bound 0.001 now";
    EXPECT_FLOAT_EQ(Spinner(frame)->GetCurrentValue(), 0.01f) << "the spinner keeps its range";
  }
  // The variable is no longer defined once the scope has ended, so the same call now gives a sag
  // of 0.01.
  frame->SetFixedAccuracy(0.0005f);
  EXPECT_EQ(Sides(frame), 70) << "bound 0.01 again";
}

TEST_F(AccuracyFrameTest, FixedValueBelowTheBoundShowsTheBound) {
  for (bool micron : {false, true}) {
    VUNScopedEnv env(kMicron, micron ? std::optional<std::string>("1") : std::nullopt);
    auto* frame = NewFrame(0);
    frame->SetAccuracyMode(1);
    frame->SetFixedAccuracy(0.0005f);
    EXPECT_FLOAT_EQ(Spinner(frame)->GetCurrentValue(), micron ? 0.001f : 0.01f) << micron;
    // The texts begin with a space because the format is one character wider than the number:
    // 0.001 in "%6.3f", 0.01 in "%5.2f".
    EXPECT_EQ(Spinner(frame)->GetDisplayedText(), micron ? " 0.001" : " 0.01") << micron;
    EXPECT_EQ(Sides(frame), micron ? 222 : 70) << micron;
    delete frame;
  }
  // The 2D instance keeps the bound 0.01 with the variable defined.
  VUNScopedEnv env(kMicron, "1");
  // Built with the variable still defined, so a 2D frame that consulted it would show 0.001 and
  // 222 sides.
  auto* frame = NewFrame(1);
  frame->SetAccuracyMode(1);
  frame->SetFixedAccuracy(0.0005f);
  EXPECT_FLOAT_EQ(Spinner(frame)->GetCurrentValue(), 0.01f);
  EXPECT_EQ(Sides(frame), 70);
}

TEST_F(AccuracyFrameTest, NotANumberGivenToASetterIsTakenAsTheBound) {
  auto* frame = NewFrame(0);
  // A comparison with not-a-number is false, so a plain "value < bound" test would let it through.
  // The setters have to treat it as a case of being too small.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  frame->SetAccuracyMode(0);
  frame->SetProportionnalAccuracy(nan);
  EXPECT_FLOAT_EQ(Slider(frame)->GetCurrentValue(), 0.01f);
  // The proportional bound 0.01 is divided by 10, giving a sag of 0.001 and 222 sides, while the
  // fixed bound below is used directly and gives 70.
  EXPECT_EQ(Sides(frame), 222);
  frame->SetAccuracyMode(1);
  frame->SetFixedAccuracy(nan);
  EXPECT_FLOAT_EQ(Spinner(frame)->GetCurrentValue(), 0.01f);
  EXPECT_EQ(Sides(frame), 70);
  frame->SetCurveAccuracy(nan);
  EXPECT_FLOAT_EQ(Curve(frame)->GetCurrentValue(), 0.1f);
}

TEST_F(AccuracyFrameTest, CurveAccuracyIsKeptWithinItsRangeAndIgnoredIn2D) {
  auto* frame = NewFrame(0);
  // Values outside 0.1 to 1 are moved to the nearer end, so 0.05 and -3 both show 0.1; a value
  // inside is left as it is.
  const struct { float given, shown; } cases[] = {{1.5f, 1.0f}, {0.05f, 0.1f}, {0.5f, 0.5f}, {-3.0f, 0.1f}};
  for (const auto& c : cases) {
    frame->SetCurveAccuracy(c.given);
    EXPECT_FLOAT_EQ(Curve(frame)->GetCurrentValue(), c.shown) << c.given;
  }
  auto* frame2D = NewFrame(1);
  frame2D->SetCurveAccuracy(0.5f);  // no curve row: nothing to do, nothing breaks
  EXPECT_EQ(Find(frame2D, "CurveLabel"), nullptr);
}

// --- Lock and missing controller --------------------------------------------------------------

TEST_F(AccuracyFrameTest, OneLockedAttributeLocksTheWholeGroup) {
  // The setter of the lock to use and whether it should reach the group. The last row locks a 3D
  // setting and looks at a 2D frame, which has to stay free.
  struct {
    int dimension;
    HRESULT (VUNIVizVisualizationSettingAtt::*lock)(unsigned char);
    bool locked;
  } cases[] = {
      {0, &VUNIVizVisualizationSettingAtt::SetViz3DCurveAccuracyLock, true},
      {0, &VUNIVizVisualizationSettingAtt::SetViz3DAccuracyModeLock, true},
      {1, &VUNIVizVisualizationSettingAtt::SetViz2DFixedAccuracyLock, true},
      {1, &VUNIVizVisualizationSettingAtt::SetViz3DCurveAccuracyLock, false},  // not in the 2D group
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(round);
    // The round number gives each administrator session a folder of its own, so that a lock saved
    // in one round cannot show up in the next.
    VUNAdminFrameSession admin(Session().TemporaryFolder() / ("admin" + std::to_string(round++)));
    ASSERT_EQ((admin.Core()->*c.lock)(1), S_OK);
    auto* frame = NewFrame(c.dimension, admin.Parent());
    EXPECT_EQ(Lock(frame)->IsLocked(), c.locked);
    frame->SetAccuracyMode(0);  // the frame asks for a sensitive slider; the lock has its say
    const int expected = c.locked ? VUNDlgInsensitive : VUNDlgSensitive;
    // The effective value is checked, not the widget's own: the frame has just asked for a
    // sensitive slider, and the lock must still win from the enclosing options frame.
    EXPECT_EQ(Slider(frame)->GetEffectiveSensitivity(), expected);
    EXPECT_EQ(Prop(frame)->GetEffectiveSensitivity(), expected);
    // A click on an insensitive radio is refused and returns false, so the result is the opposite
    // of the lock.
    EXPECT_EQ(Fix(frame)->UserClick(), !c.locked);
    EXPECT_EQ(Lock(frame)->GetEffectiveSensitivity(), VUNDlgSensitive) << "the lock itself stays readable";
  }
}

TEST_F(AccuracyFrameTest, WithoutAControllerTheFrameIsEmptyAndSettersDoNothing) {
  for (int dimension : {0, 1}) {
    VUNAccuracyFrame* frame = nullptr;
    {
      // The controller is missing only during construction. The setters run with it available
      // again and have to notice that the frame never got its widgets.
      VUNWithoutSettingsController missing;
      frame = NewFrame(dimension);
    }
    EXPECT_EQ(frame->GetChildCount(), 0);
    // Any call through the controller made by the four setters would be counted here, including
    // the curve setter, which a 2D frame ignores in any case.
    VUNCallJournalScope journal;
    frame->SetAccuracyMode(1);
    frame->SetProportionnalAccuracy(0.5f);
    frame->SetFixedAccuracy(2.0f);
    frame->SetCurveAccuracy(0.5f);
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
    delete frame;
  }
}

// Each frame destroys both of its representations (and the polygon) when it goes; a build
// with AddressSanitizer reports any that would leak.
TEST_F(AccuracyFrameTest, FramesGoWithTheirParentAndTheirPreview) {
  // Counts the preview viewers that exist in the whole process by walking the class list of
  // VUNViewer. The walk keeps its position in the class, so it has to be started again before
  // every count.
  auto previews = [] {
    int count = 0;
    VUNViewer::InitViewerClassList();
    while (VUNViewer* viewer = VUNViewer::GetNextClassElement())
      count += viewer->GetKey().str() == "AccuracyViewer";
    return count;
  };
  // A page of its own as parent, so that it can be destroyed in the middle of the test while the
  // fixture's dialog stays.
  auto page = std::make_unique<VUNDlgDialog>(nullptr, "Page", 0);
  auto* frame3D = NewFrame(0, page.get());
  auto* frame2D = NewFrame(1, page.get());
  // Both previews are redrawn once, so the frames hold a replaced polygon as well as the one they
  // were built with.
  frame3D->SetAccuracyMode(1);
  frame3D->SetFixedAccuracy(1.0f);
  frame2D->SetAccuracyMode(0);
  frame2D->SetProportionnalAccuracy(0.5f);
  EXPECT_EQ(previews(), 2);
  // Destroys both frames through their parent; frame3D and frame2D must not be used after this
  // line.
  page.reset();
  EXPECT_EQ(previews(), 0);
}

}  // namespace

namespace {
// While held, the preview only notes the sags asked for; the release draws the last one once,
// as the same calls unheld would have left it.
TEST_F(AccuracyFrameTest, AHeldPreviewDrawsTheLastSagOnceOnRelease) {
  struct HoldCase {
    int mode;
    float proportional;
    float fixed;
    int sides;  // what the unheld calls show
  };
  // In the first row the proportional 1 gives a sag of 0.1 and 22 sides; in the second the fixed 2
  // gives 5. The third ends at 70, the count the preview was built with, so only the draw count
  // can show that the release has drawn.
  const HoldCase cases[] = {{0, 1.0f, 1.0f, 22}, {1, 1.0f, 2.0f, 5}, {1, 0.5f, 0.01f, 70}};
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " fixed " << c.fixed);
    auto* held = NewFrame(0);
    auto* unheld = NewFrame(0);
    const int draws = Viewer(held)->GetDrawCount();
    held->HoldPreview();
    held->HoldPreview();  // holds nest
    // Both frames receive the same calls in the same order, with the mode last, so the value that
    // ends up live is known only at the third call.
    for (VUNAccuracyFrame* frame : {held, unheld}) {
      frame->SetProportionnalAccuracy(c.proportional);
      frame->SetFixedAccuracy(c.fixed);
      frame->SetAccuracyMode(c.mode);
    }
    EXPECT_EQ(Sides(held), 70) << "the built preview stays while held";
    held->ReleasePreview();
    // The first release undoes only the inner of the two holds, so nothing may be drawn yet.
    EXPECT_EQ(Viewer(held)->GetDrawCount(), draws);
    held->ReleasePreview();
    EXPECT_EQ(Sides(held), c.sides);
    EXPECT_EQ(Sides(unheld), c.sides);
    // The points must match too, not just the number of sides, so holding may not change the
    // outcome in any way.
    EXPECT_EQ(Polygon(held)->GetPoints(), Polygon(unheld)->GetPoints());
    // The three setter calls together cost the held frame a single draw.
    EXPECT_EQ(Viewer(held)->GetDrawCount(), draws + 1);
    held->ReleasePreview();  // an unmatched release changes nothing
    EXPECT_EQ(Viewer(held)->GetDrawCount(), draws + 1);
    delete held;
    delete unheld;
  }
}
}  // namespace
