// The level-of-detail and culling frames: two sliders each (static and dynamic quality),
// written at every drag step, silent setters, one lock per slider.
#include <functional>
#include <string>

#include "VUNCullFrame.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgSlider.h"
#include "VUNFrameTestSupport.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNLODFrame.h"

namespace {
using Att = VUNIAVisualizationSettingAtt;

// One slider of one of the two frames, with how to read its attribute back and set it.
struct QualitySlider {
  const char* name;
  // Builds the frame that holds the slider. The setter of the same row casts the result back to
  // its real class, so the two must name the same frame.
  std::function<VUNDlgFrame*(VUNDialog*)> make;
  const char* label;
  const char* slider;
  const char* lock;
  int column;  // of the lock; label and slider sit one column right
  // The upper end of the range; the lower end is 0 for all four sliders.
  float maximum;
  // The number of steps across the range, which gives the step width: 40 over 400 is 0.1 for level
  // of detail, 40 over 40 is 1 for culling.
  int steps;
  int decimals;
  // What a new frame shows before any setter call. It is 0 for both level-of-detail sliders, 2 for
  // static and 3 for dynamic culling.
  float initial;
  // The number under which the journal counts the put of this attribute, written in the table as
  // the attribute's constant plus one.
  int putMethod;
  float dragTo;  // a value on the slider's grid
  // Returns a float for integer attributes as well, so that one set of checks serves both kinds.
  std::function<float(VUNIVizVisualizationSettingAtt*)> stored;
  // Writes to the store directly, without going through the frame; setter below goes through the
  // frame instead.
  std::function<void(VUNIVizVisualizationSettingAtt*, float)> store;
  std::function<void(VUNDlgFrame*, float)> setter;
  // Locks this one attribute and hands back the result, so the test can stop if locking fails.
  std::function<HRESULT(VUNIVizVisualizationSettingAtt*)> lockIt;
};
// Printed by its name in test lists.
void PrintTo(const QualitySlider& c, std::ostream* os) {
  *os << c.name;
}

// Returns the base type, as does NewCull, so that both fit the make field of the table.
VUNDlgFrame* NewLOD(VUNDialog* parent) {
  return new VUNLODFrame(parent, "PerfoLOD", 0xC0001);
}
VUNDlgFrame* NewCull(VUNDialog* parent) {
  return new VUNCullFrame(parent, "PerfoCull", 0xC0001);
}

// Starts from -1, which is below the range of the sliders, so a getter that sets nothing is
// noticed.
float StoredReal(HRESULT (VUNIVizVisualizationSettingAtt::*get)(float&),
                 VUNIVizVisualizationSettingAtt* core) {
  float v = -1;
  (core->*get)(v);
  return v;
}
// The integer counterpart of StoredReal. The cast to float is exact for the small whole numbers
// used here.
float StoredInt(HRESULT (VUNIVizVisualizationSettingAtt::*get)(int&), VUNIVizVisualizationSettingAtt* core) {
  int v = -1;
  (core->*get)(v);
  return static_cast<float>(v);
}

// Static sliders have their lock in column 0, dynamic ones in column 2. The values to drag to must
// fall on a step, or they could not be expected back unchanged: 12.5 is step 125 and 7.3 is step
// 73 of 0.1, while 12 and 27 are whole steps of 1.
const QualitySlider kSliders[] = {
    {"StaticLOD", NewLOD, "StaticLabel", "StaticSlider", "StaticLock", 0, 40.0f, 400, 1, 0.0f,
     Att::kStaticLOD + 1, 12.5f,
     [](auto* c) { return StoredReal(&VUNIVizVisualizationSettingAtt::GetStaticLOD, c); },
     [](auto* c, float v) { c->SetStaticLOD(v); },
     [](VUNDlgFrame* f, float v) { static_cast<VUNLODFrame*>(f)->SetStaticLOD(v); },
     [](auto* c) { return c->SetStaticLODLock(1); }},
    {"DynamicLOD", NewLOD, "DynamicLabel", "DynamicSlider", "DynamicLock", 2, 40.0f, 400, 1, 0.0f,
     Att::kDynamicLOD + 1, 7.3f,
     [](auto* c) { return StoredReal(&VUNIVizVisualizationSettingAtt::GetDynamicLOD, c); },
     [](auto* c, float v) { c->SetDynamicLOD(v); },
     [](VUNDlgFrame* f, float v) { static_cast<VUNLODFrame*>(f)->SetDynamicLOD(v); },
     [](auto* c) { return c->SetDynamicLODLock(1); }},
    {"StaticCull", NewCull, "StaticCullLabel", "StaticCullSlider", "StaticCullLock", 0, 40.0f, 40, 0, 2.0f,
     Att::kStaticCull + 1, 12.0f,
     [](auto* c) { return StoredInt(&VUNIVizVisualizationSettingAtt::GetStaticCull, c); },
     [](auto* c, float v) { c->SetStaticCull(static_cast<int>(v)); },
     [](VUNDlgFrame* f, float v) { static_cast<VUNCullFrame*>(f)->SetStaticCull(static_cast<int>(v)); },
     [](auto* c) { return c->SetStaticCullLock(1); }},
    {"DynamicCull", NewCull, "DynamicCullLabel", "DynamicCullSlider", "DynamicCullLock", 2, 40.0f, 40, 0,
     3.0f, Att::kDynamicCull + 1, 27.0f,
     [](auto* c) { return StoredInt(&VUNIVizVisualizationSettingAtt::GetDynamicCull, c); },
     [](auto* c, float v) { c->SetDynamicCull(static_cast<int>(v)); },
     [](VUNDlgFrame* f, float v) { static_cast<VUNCullFrame*>(f)->SetDynamicCull(static_cast<int>(v)); },
     [](auto* c) { return c->SetDynamicCullLock(1); }},
};

// Runs each of its tests once for every row of kSliders; GetParam() is the current row.
class QualitySliderTest : public VUNFrameTest, public ::testing::WithParamInterface<QualitySlider> {
 protected:
  VUNDlgSlider* Slider(const VUNDialog* frame) { return Find<VUNDlgSlider>(frame, GetParam().slider); }
};

TEST_P(QualitySliderTest, HasItsKeysPlacesRangeAndInitialValue) {
  const QualitySlider& s = GetParam();
  VUNDlgFrame* frame = s.make(Parent());
  auto* label = Find<VUNDlgLabel>(frame, s.label);
  auto* slider = Slider(frame);
  auto* lock = Find<VUNDlgLock>(frame, s.lock);
  ASSERT_TRUE(label && slider && lock);
  // The first two numbers are row and column. For a lock in column 2 the label is expected at row
  // 0, column 3, and the slider below it at row 1, column 3.
  EXPECT_EQ(lock->GetGridConstraints(), (VUNGridConstraints{0, s.column, 1, 1, 30}));
  EXPECT_EQ(label->GetGridConstraints(), (VUNGridConstraints{0, s.column + 1, 1, 1, 126}));
  EXPECT_EQ(slider->GetGridConstraints(), (VUNGridConstraints{1, s.column + 1, 1, 1, 30}));
  EXPECT_EQ(slider->GetStyle(), 0u);
  EXPECT_EQ(slider->GetMinimum(), 0.0f);
  EXPECT_EQ(slider->GetMaximum(), s.maximum);
  EXPECT_EQ(slider->GetSteps(), s.steps);
  EXPECT_EQ(slider->GetDecimalPoint(), s.decimals);
  // The frame's own neutral value, whatever the store holds, until the page loads it.
  EXPECT_EQ(slider->GetCurrentValue(), s.initial);
  // The order counts, because vectors compare element by element: the label comes before the
  // slider.
  EXPECT_EQ(lock->GetAssociatedDialogs(), (std::vector<VUNDialog*>{label, slider}));
}

TEST_P(QualitySliderTest, EveryDragStepAndTheReleaseWriteTheValue) {
  const QualitySlider& s = GetParam();
  VUNDlgFrame* frame = s.make(Parent());
  auto* slider = Slider(frame);
  VUNCallJournalScope journal;
  // 1.0 is on the grid of both kinds of slider and differs from the initial values 0, 2 and 3, so
  // the drag is a real change.
  ASSERT_TRUE(slider->UserDrag(1.0f));
  EXPECT_FLOAT_EQ(s.stored(Core()), 1.0f);
  ASSERT_TRUE(slider->UserDrag(s.dragTo));
  EXPECT_FLOAT_EQ(s.stored(Core()), s.dragTo);
  // The release goes to a new value, so its own write can be told from that of the last drag.
  ASSERT_TRUE(slider->UserRelease(s.maximum));
  EXPECT_FLOAT_EQ(s.stored(Core()), s.maximum);
  // Two drags and one release make three puts. A slider that wrote on release alone would count 1.
  EXPECT_EQ(VUNCallJournalScope::Count(s.putMethod), 3);
}

TEST_P(QualitySliderTest, TheSetterShowsTheValueAndWritesNothing) {
  const QualitySlider& s = GetParam();
  VUNDlgFrame* frame = s.make(Parent());
  auto* slider = Slider(frame);
  // 5 is neither a drag value nor a bound, so a write from any of the three setter calls would
  // show at the end.
  s.store(Core(), 5.0f);
  VUNCallJournalScope journal;
  s.setter(frame, s.dragTo);
  EXPECT_FLOAT_EQ(slider->GetCurrentValue(), s.dragTo);
  s.setter(frame, 55.0f);  // outside the range: passed on unchanged, the slider keeps its bound
  EXPECT_EQ(slider->GetCurrentValue(), s.maximum);
  // The lower end holds in the same way: -3 is shown as 0.
  s.setter(frame, -3.0f);
  EXPECT_EQ(slider->GetCurrentValue(), 0.0f);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  EXPECT_FLOAT_EQ(s.stored(Core()), 5.0f);
}

TEST_P(QualitySliderTest, ALockedValueKeepsItsSliderAndLabelInsensitive) {
  const QualitySlider& s = GetParam();
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  // Locks one attribute of the two in the frame, which lets the end of the test compare the locked
  // slider with its neighbour.
  ASSERT_EQ(s.lockIt(admin.Core()), S_OK);
  VUNDlgFrame* frame = s.make(admin.Parent());
  auto* slider = Slider(frame);
  ASSERT_TRUE(slider && slider->IsEffectivelyVisible());
  EXPECT_TRUE(Find<VUNDlgLock>(frame, s.lock)->IsLocked());
  EXPECT_EQ(slider->GetEffectiveSensitivity(), VUNDlgInsensitive);
  EXPECT_EQ(Find(frame, s.label)->GetEffectiveSensitivity(), VUNDlgInsensitive);
  EXPECT_FALSE(slider->UserDrag(s.dragTo));
  // The refused drag has not moved the slider from its initial value.
  EXPECT_EQ(slider->GetCurrentValue(), s.initial);
  // The other slider of the frame stays live.
  int live = 0;
  // The list has the keys of both frames. Those of the other frame are not found, and the slider
  // under test is left out, so one remains: for StaticLOD that is DynamicSlider. It adds 1 if it
  // takes input.
  for (const char* key : {"StaticSlider", "DynamicSlider", "StaticCullSlider", "DynamicCullSlider"})
    if (auto* other = Find<VUNDlgSlider>(frame, key); other && other != slider)
      live += other->AcceptsUserInput();
  EXPECT_EQ(live, 1);
}

// GoogleTest needs these names to be unique and made of letters, digits or underscores, so a new
// row must choose its name accordingly.
INSTANTIATE_TEST_SUITE_P(LODCull, QualitySliderTest, ::testing::ValuesIn(kSliders),
                         [](const ::testing::TestParamInfo<QualitySlider>& info) { return info.param.name; });

// Holds the tests that look at a whole frame and would gain nothing from running once per slider.
class LODCullFramesTest : public VUNFrameTest {};

TEST_F(LODCullFramesTest, TheLevelOfDetailFramePrintsItsTree) {
  auto* frame = new VUNLODFrame(Parent(), "PerfoLOD", 0xC0001);
  const char* expected = R"tree(VUNLODFrame "PerfoLOD" @- resizableColumns=0 sensitive shown "PerfoLOD"
  VUNDlgToolsOptionsFrame "LODFrame" @0,0 span 1x1 j30 resizableColumns=0 sensitive shown "Level of Detail"
    VUNDlgFrame "OptionsFrame" @0,0 span 1x1 j30 sensitive shown "OptionsFrame"
      VUNDlgLabel "StaticLabel" @0,1 span 1x1 j126 sensitive shown "While still:"
      VUNDlgSlider "StaticSlider" @1,1 span 1x1 j30 value=0 range=0..40 steps=400 decimals=1 sensitive shown "StaticSlider"
      VUNDlgLock "StaticLock" @0,0 span 1x1 j30 unlocked help="Unlocked\nDefault value" sensitive shown "StaticLock"
      VUNDlgLabel "DynamicLabel" @0,3 span 1x1 j126 sensitive shown "While moving:"
      VUNDlgSlider "DynamicSlider" @1,3 span 1x1 j30 value=0 range=0..40 steps=400 decimals=1 sensitive shown "DynamicSlider"
      VUNDlgLock "DynamicLock" @0,2 span 1x1 j30 unlocked help="Unlocked\nDefault value" sensitive shown "DynamicLock"
)tree";
  // The comparison is exact, so a change in key, title, place or order of the children fails here
  // and the expected text must follow it.
  EXPECT_EQ(Tree(frame), expected);
  EXPECT_STREQ(frame->GetResourceFilename(0), "VUNLODFrame");
  EXPECT_STREQ(frame->GetResourceFilename(1), "VUNDlgFrame");
  EXPECT_STREQ(frame->IsA(), "VUNLODFrame");
}

TEST_F(LODCullFramesTest, TheCullingFrameHasItsOwnBoxAndCatalogue) {
  auto* frame = new VUNCullFrame(Parent(), "PerfoCull", 0xC0001);
  auto* box = Find(frame, "CullFrame");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetGridConstraints(), (VUNGridConstraints{0, 0, 1, 1, 30}));
  EXPECT_EQ(frame->GetGridColumnResizable(0), 1);
  EXPECT_EQ(box->GetDisplayedTitle().str(), "Pixel Culling");
  EXPECT_STREQ(frame->GetResourceFilename(0), "VUNCullFrame");
  EXPECT_STREQ(frame->GetResourceFilename(1), "VUNDlgFrame");
  EXPECT_STREQ(frame->IsA(), "VUNCullFrame");
}

TEST_F(LODCullFramesTest, WithoutAControllerBothFramesAreEmptyAndTheirSettersDoNothing) {
  VUNLODFrame* lod = nullptr;
  VUNCullFrame* cull = nullptr;
  {
    // Both frames are built inside this scope and used after it, so what makes their setters do
    // nothing is the way they were built.
    VUNWithoutSettingsController noController;
    lod = new VUNLODFrame(Parent(), "PerfoLOD", 0xC0001);
    cull = new VUNCullFrame(Parent(), "PerfoCull", 0xC0001);
  }
  EXPECT_EQ(lod->GetChildCount(), 0);
  EXPECT_EQ(cull->GetChildCount(), 0);
  VUNCallJournalScope journal;
  // 12 differs from the static culling default of 2 read back below, so a write by SetStaticCull
  // would be visible there.
  lod->SetStaticLOD(12.0f);
  lod->SetDynamicLOD(12.0f);
  cull->SetStaticCull(12);
  cull->SetDynamicCull(12);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  int stored = -1;
  Core()->GetStaticCull(stored);
  EXPECT_EQ(stored, 2);  // the store's default
}
}  // namespace
