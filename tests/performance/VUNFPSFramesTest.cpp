// The two frame-rate frames: a mode check button that makes the rate slider live, built
// from the kernel's values, silent clamping setters, writes from user input, locks.
#include <functional>

#include "VUNDlgCheckButton.h"
#include "VUNDlgLock.h"
#include "VUNDlgSlider.h"
#include "VUNFPSFrame.h"
#include "VUNFrameTestSupport.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNSpaceFPSFrame.h"

namespace {
using Att = VUNIAVisualizationSettingAtt;
using VizCore = VUNIVizVisualizationSettingAtt;

// One of the two frames: its keys, attributes and setters.
struct FrameRateCase {
  // Also becomes the suffix of the test names through the generator at the end of the file, so it
  // must be unique among the cases and made of letters, digits or underscores, as GoogleTest
  // requires.
  const char* name;
  // Expected both from IsA() and as the frame's first resource file name.
  const char* className;
  const char* frameKey;
  const char* box;
  const char* check;
  const char* slider;
  const char* modeLock;
  const char* rateLock;
  const char* boxTitle;
  // Returns the concrete frame as a VUNDlgFrame. The setters of the same case cast it back with
  // static_cast, which checks nothing at run time, so a frame must be handed to the setters of the
  // case that made it.
  std::function<VUNDlgFrame*(VUNDialog*, unsigned long long)> make;
  std::function<void(VUNDlgFrame*, int)> setMode;
  std::function<void(VUNDlgFrame*, int)> setRate;
  // Pointers to members of the settings interface, applied to Core() or, for the locks, to the
  // admin session's core. This lets one test body drive either pair of attributes.
  HRESULT (VizCore::*getMode)(unsigned char&);
  HRESULT (VizCore::*putMode)(unsigned char);
  HRESULT (VizCore::*getRate)(int&);
  HRESULT (VizCore::*putRate)(int);
  HRESULT (VizCore::*lockMode)(unsigned char);
  HRESULT (VizCore::*lockRate)(unsigned char);
  // Numbers by which the call journal counts the puts of this case: the attribute's own constant
  // plus 1.
  int putModeMethod;
  int putRateMethod;
};
// Printed by its name in test lists.
void PrintTo(const FrameRateCase& c, std::ostream* os) {
  *os << c.name;
}

// The entries are filled by position, so they must follow the field order of FrameRateCase. The
// compiler would not notice a swap among the strings, or among putMode, lockMode and lockRate,
// which share one type.
const FrameRateCase kFrames[] = {
    {"FPS",
     "VUNFPSFrame",
     "PerfoFPS",
     "FPSFrame",
     "FPSCheckButton",
     "FPSSlider",
     "LockFPSMode",
     "LockFPS",
     "Frame Rate",
     [](VUNDialog* p, unsigned long long s) { return new VUNFPSFrame(p, "PerfoFPS", s); },
     [](VUNDlgFrame* f, int v) { static_cast<VUNFPSFrame*>(f)->SetFPSMode(v); },
     [](VUNDlgFrame* f, int v) { static_cast<VUNFPSFrame*>(f)->SetFPSValue(v); },
     &VizCore::GetMinimumFPSMode,
     &VizCore::SetMinimumFPSMode,
     &VizCore::GetNumberOfMinimumFPS,
     &VizCore::SetNumberOfMinimumFPS,
     &VizCore::SetMinimumFPSModeLock,
     &VizCore::SetNumberOfMinimumFPSLock,
     Att::kMinimumFPSMode + 1,
     Att::kNumberOfMinimumFPS + 1},
    {"SpaceFPS",
     "VUNSpaceFPSFrame",
     "PerfoSpaceFPS",
     "SpaceFPSFrame",
     "SpaceFPSCheckButton",
     "SpaceFPSSlider",
     "LockSpaceFPSMode",
     "LockSpaceFPS",
     "Space Frame Rate",
     [](VUNDialog* p, unsigned long long s) { return new VUNSpaceFPSFrame(p, "PerfoSpaceFPS", s); },
     [](VUNDlgFrame* f, int v) { static_cast<VUNSpaceFPSFrame*>(f)->SetSpaceFPSMode(v); },
     [](VUNDlgFrame* f, int v) { static_cast<VUNSpaceFPSFrame*>(f)->SetSpaceFPSValue(v); },
     &VizCore::GetMinimumSpaceFPSMode,
     &VizCore::SetMinimumSpaceFPSMode,
     &VizCore::GetNumberOfMinimumSpaceFPS,
     &VizCore::SetNumberOfMinimumSpaceFPS,
     &VizCore::SetMinimumSpaceFPSModeLock,
     &VizCore::SetNumberOfMinimumSpaceFPSLock,
     Att::kMinimumSpaceFPSMode + 1,
     Att::kNumberOfMinimumSpaceFPS + 1},
};

// Each TEST_P below runs once for every entry of kFrames, and the helpers pick the keys and member
// pointers of the current entry through GetParam().
class FrameRateFrameTest : public VUNFrameTest, public ::testing::WithParamInterface<FrameRateCase> {
 protected:
  // Style 0xC0005 as the Performance page passes it: the frame starts hidden and the page
  // shows it, which user input needs.
  VUNDlgFrame* NewFrame(VUNDialog* parent = nullptr) {
    VUNDlgFrame* frame = GetParam().make(parent ? parent : Parent(), 0xC0005);
    frame->SetVisibility(VUNDlgShown);
    return frame;
  }
  // Writes straight to the settings, past the frame. Called before NewFrame() it decides what the
  // frame shows at first; called afterwards it gives a known stored value that silent setters must
  // leave alone.
  void Store(int mode, int rate) {
    (Core()->*GetParam().putMode)(static_cast<unsigned char>(mode));
    (Core()->*GetParam().putRate)(rate);
  }
  int StoredMode() {
    // 9 is neither 0 nor 1, so a get that failed to fill it in would not look like a valid mode.
    unsigned char v = 9;
    (Core()->*GetParam().getMode)(v);
    return v;
  }
  int StoredRate() {
    // -1 lies outside the slider's range of 1 to 30, so an unfilled value cannot pass for a rate.
    int v = -1;
    (Core()->*GetParam().getRate)(v);
    return v;
  }
  VUNDlgCheckButton* Check(const VUNDialog* frame) {
    return Find<VUNDlgCheckButton>(frame, GetParam().check);
  }
  VUNDlgSlider* Slider(const VUNDialog* frame) { return Find<VUNDlgSlider>(frame, GetParam().slider); }
};

TEST_P(FrameRateFrameTest, PlacesItsWidgetsInOneRow) {
  const FrameRateCase& c = GetParam();
  // Calls make directly because NewFrame() would show the frame and hide the initial state checked
  // next.
  VUNDlgFrame* frame = c.make(Parent(), 0xC0005);
  EXPECT_EQ(frame->GetVisibility(), VUNDlgHidden);  // until the page shows it
  auto* box = Find(frame, c.box);
  auto* modeLock = Find<VUNDlgLock>(frame, c.modeLock);
  auto* rateLock = Find<VUNDlgLock>(frame, c.rateLock);
  auto* check = Check(frame);
  auto* slider = Slider(frame);
  ASSERT_TRUE(box && modeLock && rateLock && check && slider);
  EXPECT_EQ(box->GetGridConstraints(), (VUNGridConstraints{0, 0, 1, 1, 30}));
  EXPECT_EQ(frame->GetGridColumnResizable(0), 1);
  EXPECT_EQ(modeLock->GetGridConstraints(), (VUNGridConstraints{0, 0, 1, 1, 94}));
  EXPECT_EQ(check->GetGridConstraints(), (VUNGridConstraints{0, 1, 1, 1, 22}));
  EXPECT_EQ(rateLock->GetGridConstraints(), (VUNGridConstraints{0, 2, 1, 1, 94}));
  EXPECT_EQ(slider->GetGridConstraints(), (VUNGridConstraints{0, 3, 1, 1, 30}));
  EXPECT_EQ(slider->GetMinimum(), 1.0f);
  EXPECT_EQ(slider->GetMaximum(), 30.0f);
  // 29 steps over the range 1 to 30 make each step (30 - 1) / 29 = 1, so the slider's positions
  // are whole rates.
  EXPECT_EQ(slider->GetSteps(), 29);
  // Each lock governs a single widget, which is why a locked rate can leave the mode usable, as a
  // later test checks.
  EXPECT_EQ(modeLock->GetAssociatedDialogs(), std::vector<VUNDialog*>{check});
  EXPECT_EQ(rateLock->GetAssociatedDialogs(), std::vector<VUNDialog*>{slider});
  EXPECT_EQ(box->GetDisplayedTitle().str(), c.boxTitle);
  EXPECT_STREQ(frame->GetResourceFilename(0), c.className);
  EXPECT_STREQ(frame->GetResourceFilename(1), "VUNDlgFrame");
  EXPECT_STREQ(frame->IsA(), c.className);
}

TEST_P(FrameRateFrameTest, ShowsTheKernelsValuesBeforeAnySetterRuns) {
  struct Stored {
    int mode;
    int rate;
    int state;
    int sensitivity;
  };
  for (const Stored& s :
       {Stored{1, 17, VUNDlgChecked, VUNDlgSensitive}, Stored{0, 30, VUNDlgUnchecked, VUNDlgInsensitive}}) {
    SCOPED_TRACE(s.rate);
    // Must come before NewFrame(), since the values are expected to be picked up while the frame
    // is built, with no setter called.
    Store(s.mode, s.rate);
    VUNCallJournalScope journal;
    VUNDlgFrame* frame = NewFrame();
    EXPECT_EQ(Check(frame)->GetState(), s.state);
    EXPECT_EQ(Slider(frame)->GetCurrentValue(), static_cast<float>(s.rate));
    EXPECT_EQ(Slider(frame)->GetSensitivity(), s.sensitivity);
    // The two puts are counted by number instead of asking for a total of 0, so that reading the
    // settings during construction is allowed while writing them back is not.
    EXPECT_EQ(VUNCallJournalScope::Count(GetParam().putModeMethod), 0);
    EXPECT_EQ(VUNCallJournalScope::Count(GetParam().putRateMethod), 0);
  }
}

TEST_P(FrameRateFrameTest, TheRateSetterClampsTo1Through30AndWritesNothing) {
  VUNDlgFrame* frame = NewFrame();
  // Stored after the frame is built. 5 is none of the rates shown below, so finding it unchanged
  // at the end means no shown rate was written.
  Store(0, 5);
  struct Case {
    int given;
    float shown;
  };
  // Covers both sides of the range, its two ends and a value inside: 0 and -7 become 1, 45 becomes
  // 30, while 1, 30 and 12 pass unchanged.
  for (const Case& c : {Case{0, 1}, Case{45, 30}, Case{-7, 1}, Case{1, 1}, Case{30, 30}, Case{12, 12}}) {
    VUNCallJournalScope journal;
    GetParam().setRate(frame, c.given);
    EXPECT_EQ(Slider(frame)->GetCurrentValue(), c.shown) << c.given;
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0) << c.given;
  }
  EXPECT_EQ(StoredRate(), 5);
}

TEST_P(FrameRateFrameTest, TheModeSetterChecksTheBoxAndFollowsWithTheSliderSilently) {
  VUNDlgFrame* frame = NewFrame();
  Store(0, 5);
  struct Case {
    int on;
    int state;
    int sensitivity;
  };
  // The order matters: -4 comes after 0 has cleared the box, so it has to check it again. This
  // shows that any non-zero value counts as on, negative ones included.
  for (const Case& c : {Case{1, VUNDlgChecked, VUNDlgSensitive}, Case{0, VUNDlgUnchecked, VUNDlgInsensitive},
                        Case{-4, VUNDlgChecked, VUNDlgSensitive}}) {
    VUNCallJournalScope journal;
    GetParam().setMode(frame, c.on);
    EXPECT_EQ(Check(frame)->GetState(), c.state) << c.on;
    EXPECT_EQ(Slider(frame)->GetSensitivity(), c.sensitivity) << c.on;
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0) << c.on;
  }
  // The last mode shown was on, yet the stored mode is still the 0 put there before the loop.
  EXPECT_EQ(StoredMode(), 0);
}

TEST_P(FrameRateFrameTest, UserInputWritesTheModeAndTheRate) {
  // Mode 0 is stored before the frame is built, so the box starts unchecked and the slider starts
  // insensitive, which the first drag depends on.
  Store(0, 5);
  VUNDlgFrame* frame = NewFrame();
  auto* check = Check(frame);
  auto* slider = Slider(frame);
  EXPECT_FALSE(slider->UserDrag(8.0f));  // insensitive while the box is unchecked

  // Checking the box both writes mode 1 and makes the slider sensitive; the drag that follows
  // would be refused without it.
  ASSERT_TRUE(check->UserClick());
  EXPECT_EQ(StoredMode(), 1);
  EXPECT_EQ(slider->GetSensitivity(), VUNDlgSensitive);
  {
    // The scope is limited to the two slider actions, so the clicks on the box stay outside the
    // count.
    VUNCallJournalScope journal;
    ASSERT_TRUE(slider->UserDrag(8.0f));
    EXPECT_EQ(StoredRate(), 8);
    // With steps of 1 starting from 1, 12.4 falls between 12 and 13 and settles on the nearer one,
    // 12.
    ASSERT_TRUE(slider->UserRelease(12.4f));  // onto the slider's whole steps
    EXPECT_EQ(StoredRate(), 12);
    // One put for the drag and one for the release, so the rate is stored during the movement as
    // well as at its end.
    EXPECT_EQ(VUNCallJournalScope::Count(GetParam().putRateMethod), 2);
  }
  // Unchecking greys the slider out and writes the mode; the rate keeps its value.
  ASSERT_TRUE(check->UserClick());
  EXPECT_EQ(StoredMode(), 0);
  EXPECT_EQ(slider->GetSensitivity(), VUNDlgInsensitive);
  EXPECT_EQ(slider->GetCurrentValue(), 12.0f);
  EXPECT_EQ(StoredRate(), 12);
}

// Two sensitivities are at work: the slider's own, which the frame sets from the mode, and the
// effective one, which also takes the lock into account. User input obeys the effective one.
TEST_P(FrameRateFrameTest, ALockedRateKeepsTheSliderInsensitiveWhileTheModeStaysLive) {
  const FrameRateCase& c = GetParam();
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  // The inner parentheses are required, because a call binds more tightly than the ->* operator.
  ASSERT_EQ((admin.Core()->*c.lockRate)(1), S_OK);
  VUNDlgFrame* frame = c.make(admin.Parent(), 0xC0005);
  frame->SetVisibility(VUNDlgShown);
  EXPECT_TRUE(Find<VUNDlgLock>(frame, c.rateLock)->IsLocked());
  EXPECT_FALSE(Find<VUNDlgLock>(frame, c.modeLock)->IsLocked());
  // Turning the mode on is essential here. With the box unchecked the slider would be insensitive
  // anyway, and the checks below would say nothing about the lock.
  ASSERT_TRUE(Check(frame)->UserClick());
  EXPECT_EQ(Slider(frame)->GetSensitivity(), VUNDlgSensitive);  // the frame does not ask the lock
  EXPECT_EQ(Slider(frame)->GetEffectiveSensitivity(), VUNDlgInsensitive);
  EXPECT_FALSE(Slider(frame)->UserDrag(9.0f));
}

TEST_P(FrameRateFrameTest, ALockedModeKeepsTheCheckButtonInsensitive) {
  const FrameRateCase& c = GetParam();
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  ASSERT_EQ((admin.Core()->*c.lockMode)(1), S_OK);
  VUNDlgFrame* frame = c.make(admin.Parent(), 0xC0005);
  // The frame is shown so that the refused click below is due to the lock and not to the frame
  // being hidden.
  frame->SetVisibility(VUNDlgShown);
  EXPECT_TRUE(Find<VUNDlgLock>(frame, c.modeLock)->IsLocked());
  EXPECT_EQ(Check(frame)->GetEffectiveSensitivity(), VUNDlgInsensitive);
  EXPECT_FALSE(Check(frame)->UserClick());
  // The refused click must not have toggled the box either.
  EXPECT_EQ(Check(frame)->GetState(), VUNDlgUnchecked);
}

TEST_P(FrameRateFrameTest, WithoutAControllerTheFrameIsEmptyAndItsSettersDoNothing) {
  VUNDlgFrame* frame = nullptr;
  {
    VUNWithoutSettingsController noController;
    // NewFrame() also shows the frame, so making an empty frame visible has to work as well.
    frame = NewFrame();
  }
  EXPECT_EQ(frame->GetChildCount(), 0);
  Store(0, 5);
  VUNCallJournalScope journal;
  // Mode 1 and rate 20 are both valid and both differ from the stored 0 and 5, so a write could
  // not go unnoticed, and the rate is not one that clamping would alter.
  GetParam().setMode(frame, 1);
  GetParam().setRate(frame, 20);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  EXPECT_EQ(StoredMode(), 0);
  EXPECT_EQ(StoredRate(), 5);
}

// The generator replaces GoogleTest's default numeric suffixes with the name of the case, so a
// failure tells which of the two frames it concerns.
INSTANTIATE_TEST_SUITE_P(FrameRates, FrameRateFrameTest, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<FrameRateCase>& info) { return info.param.name; });
}  // namespace
