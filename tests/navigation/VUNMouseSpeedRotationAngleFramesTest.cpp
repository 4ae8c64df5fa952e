// The mouse speed and rotation angle frames: one lock and one value widget each, silent
// clamping setters, and writes on a drag (mouse speed) or on a modify only (rotation angle).
#include <algorithm>
#include <functional>
#include <ostream>

#include "VUNDlgLock.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNFrameTestSupport.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNMouseSpeedFrame.h"
#include "VUNRotationAngleFrame.h"

namespace {
using Core = VUNIVizVisualizationSettingAtt;

// One row of the table that runs the same tests on both frames. The functions hide the concrete
// frame and widget types, and the two member pointers reach the matching kernel setting. The parts
// of a row belong together: set casts down to the type that make created, and shown casts to the
// type of the widget named in the row.
struct OneValueCase {
  const char* name;
  const char* className;
  const char* widget;
  const char* lock;
  int maximum;
  std::function<VUNDlgFrame*(VUNDialog*)> make;
  std::function<void(VUNDlgFrame*, int)> set;
  std::function<float(const VUNDialog*)> shown;
  HRESULT (Core::*get)(int&);
  HRESULT (Core::*store)(int);
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it, a
// failure would show the parameter as raw bytes.
void PrintTo(const OneValueCase& c, std::ostream* os) {
  *os << c.name;
}

// The rows differ in the upper bound, 100 against 360, and in the widget type. Despite its key,
// RotationAngleSlider is a spinner, so the cast in shown has to go by the type and not by the
// name.
const OneValueCase kFrames[] = {
    {"MouseSpeed", "VUNMouseSpeedFrame", "MouseSpeedSlider", "LockMouseSpeedValue", 100,
     [](VUNDialog* p) { return new VUNMouseSpeedFrame(p, "MouseSpeedFrame", 0xC0001); },
     [](VUNDlgFrame* f, int v) { static_cast<VUNMouseSpeedFrame*>(f)->SetMouseSpeedValue(v); },
     [](const VUNDialog* w) { return dynamic_cast<const VUNDlgSlider*>(w)->GetCurrentValue(); },
     &Core::GetMouseSpeedValue, &Core::SetMouseSpeedValue},
    {"RotationAngle", "VUNRotationAngleFrame", "RotationAngleSlider", "LockRotationAngle", 360,
     [](VUNDialog* p) { return new VUNRotationAngleFrame(p, "RotationAngleFrame", 0xC0001); },
     [](VUNDlgFrame* f, int v) { static_cast<VUNRotationAngleFrame*>(f)->SetKeyboardRotationAngleValue(v); },
     [](const VUNDialog* w) { return dynamic_cast<const VUNDlgSpinner*>(w)->GetCurrentValue(); },
     &Core::GetKeyboardRotationAngleValue, &Core::SetKeyboardRotationAngleValue},
};

class OneValueFrameTest : public VUNFrameTest, public ::testing::WithParamInterface<OneValueCase> {
 protected:
  // -1 lies outside both ranges, so a read that delivers nothing cannot pass for a stored value.
  int Stored() {
    int v = -1;
    (Core()->*GetParam().get)(v);
    return v;
  }
};

TEST_P(OneValueFrameTest, StartsFromTheKernelsValueWithItsLock) {
  const OneValueCase& c = GetParam();
  (Core()->*c.store)(35);
  // Built after the 35 has been stored, because the frame takes its start value during
  // construction. 35 fits both ranges and also falls on the mouse speed's steps of five, so both
  // widgets can show it exactly.
  VUNDlgFrame* frame = c.make(Parent());
  const VUNDialog* widget = Find(frame, c.widget);
  auto* lock = Find<VUNDlgLock>(frame, c.lock);
  ASSERT_TRUE(widget && lock);
  EXPECT_EQ(c.shown(widget), 35.0f);
  EXPECT_EQ(lock->GetGridConstraints(), (VUNGridConstraints{0, 0, 1, 1, 94}));
  EXPECT_EQ(widget->GetGridConstraints(), (VUNGridConstraints{0, 1, 1, 1, 30}));
  // The comparison is exact: the lock governs this one widget and nothing else. The const_cast is
  // needed because the lock's list holds non-const pointers.
  EXPECT_EQ(lock->GetAssociatedDialogs(), std::vector<VUNDialog*>{const_cast<VUNDialog*>(widget)});
  EXPECT_STREQ(frame->GetResourceFilename(0), c.className);
  const std::string box = std::string(c.name) + "Frame";  // the options box, titled by the catalogue
  ASSERT_NE(Find(frame, box.c_str()), nullptr);
  // Comparing against the key, and not against a fixed text, keeps the test independent of the
  // catalogue's wording.
  EXPECT_NE(Find(frame, box.c_str())->GetDisplayedTitle().str(), box);
}

TEST_P(OneValueFrameTest, TheSetterClampsToTheRangeAndWritesNothing) {
  const OneValueCase& c = GetParam();
  VUNDlgFrame* frame = c.make(Parent());
  (Core()->*c.store)(20);
  // Mouse speed: 150 shows 100; rotation angle: 400 shows 360; both: below 0 shows 0.
  for (int given : {150, 400, -3, 0, 100, 360, 45}) {
    VUNCallJournalScope journal;
    c.set(frame, given);
    // The expected value is worked out from the row's own maximum, so one list serves both frames:
    // 150 becomes 100 for the mouse speed but stays 150 for the angle.
    EXPECT_EQ(c.shown(Find(frame, c.widget)), static_cast<float>(std::clamp(given, 0, c.maximum))) << given;
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0) << given;
  }
  // 20 is not among the values given, so a write made by the setter would be visible here.
  EXPECT_EQ(Stored(), 20);
}

TEST_P(OneValueFrameTest, WithoutAControllerTheFrameIsEmpty) {
  VUNDlgFrame* frame = nullptr;
  {
    VUNWithoutSettingsController missing;
    frame = GetParam().make(Parent());
  }
  // The cast inside set is still valid, since the frame has its concrete type even when it is
  // empty; the setter just finds no widget to fill.
  GetParam().set(frame, 50);
  EXPECT_EQ(frame->GetChildCount(), 0);
}

// The name becomes the test's suffix, as in /MouseSpeed, so it has to be unique and made of
// characters GoogleTest accepts in test names.
INSTANTIATE_TEST_SUITE_P(Frames, OneValueFrameTest, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

// A fixture without a parameter, for behaviour that belongs to one of the two frames and cannot be
// put in the shared table.
class OneValueWidgetTest : public VUNFrameTest {};

TEST_F(OneValueWidgetTest, TheMouseSpeedSliderStepsByFiveAndWritesAtEveryDragStep) {
  auto* frame = new VUNMouseSpeedFrame(Parent(), "MouseSpeedFrame", 0xC0001);
  auto* slider = Find<VUNDlgSlider>(frame, "MouseSpeedSlider");
  // Twenty steps over a range of 100 make each step 5.
  EXPECT_EQ(slider->GetSteps(), 20);
  int stored = -1;
  // The values are multiples of five, so the slider has nothing to round and the stored number can
  // be compared directly.
  for (float step : {15.0f, 40.0f, 100.0f}) {
    ASSERT_TRUE(slider->UserDrag(step));
    Core()->GetMouseSpeedValue(stored);
    EXPECT_EQ(stored, static_cast<int>(step));
  }
  // 52 lies between 50 and 55 and goes to the nearer one, 50.
  ASSERT_TRUE(slider->UserRelease(52.0f));  // onto the grid of fives
  Core()->GetMouseSpeedValue(stored);
  EXPECT_EQ(stored, 50);
}

TEST_F(OneValueWidgetTest, TheRotationAngleIsShownWithoutDecimalsAndWrittenOnModifyOnly) {
  auto* frame = new VUNRotationAngleFrame(Parent(), "RotationAngleFrame", 0xC0001);
  auto* spinner = Find<VUNDlgSpinner>(frame, "RotationAngleSlider");
  EXPECT_EQ(spinner->GetStyle(), 0x40000u);
  EXPECT_EQ(spinner->GetFormat(), "%.0f");
  // Three characters are enough for the largest value, 360.
  EXPECT_EQ(spinner->GetVisibleTextWidth(), 3);
  EXPECT_EQ(spinner->GetMinimum(), 0.0f);
  EXPECT_EQ(spinner->GetMaximum(), 360.0f);
  EXPECT_EQ(spinner->GetRangeFlag(), 1);
  // Loads 90 into the widget as the starting point for the arrow steps below, which move it by
  // one.
  frame->SetKeyboardRotationAngleValue(90);
  EXPECT_EQ(spinner->GetDisplayedText(), "90");

  int stored = -1;
  // An arrow step is a change of value: it reaches the frame through the modify notification.
  ASSERT_TRUE(spinner->UserUp());
  Core()->GetKeyboardRotationAngleValue(stored);
  EXPECT_EQ(stored, 91);
  ASSERT_TRUE(spinner->UserDown());
  Core()->GetKeyboardRotationAngleValue(stored);
  EXPECT_EQ(stored, 90);
  // The button notifications alone write nothing: the frame listens to modify only.
  Core()->SetKeyboardRotationAngleValue(15);
  // Sent by hand, without a change of value. 15 differs from the 90 shown, so a frame that reacted
  // to these notifications would overwrite it.
  spinner->SendNotification(spinner, VUNDlgSpinner::GetSpinnerBtnUpNotification());
  spinner->SendNotification(spinner, VUNDlgSpinner::GetSpinnerBtnDownNotification());
  Core()->GetKeyboardRotationAngleValue(stored);
  EXPECT_EQ(stored, 15);
  ASSERT_TRUE(spinner->UserType(47.8f));
  Core()->GetKeyboardRotationAngleValue(stored);
  EXPECT_EQ(stored, 47);  // truncated toward zero
  // Display and storage part ways here: the "%.0f" format rounds 47.8 to 48, while the conversion
  // to int drops the fraction and stores 47.
  EXPECT_EQ(spinner->GetDisplayedText(), "48");
}
}  // namespace
