// The fly and walk frame: collision with its type and sphere radius, the sensitivity and speed
// clamps (the speed also reaching the kernel), and the speed mode with the host's speed
// commands.
#include <sstream>
#include <string>
#include <vector>

#include "VUNCommandHeader.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgEditor.h"
#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSlider.h"
#include "VUNFlyAndWalkFrame.h"
#include "VUNFrameTestSupport.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNKernelSettingGetters.h"

namespace {
using Att = VUNIAVisualizationSettingAtt;
using Core = VUNIVizVisualizationSettingAtt;
// The call journal counts by identifier, and these tests take an attribute's put to be the
// attribute's own number plus one. If that numbering changes, the write counts below look at the
// wrong call.
constexpr int kPutSpeedMode = Att::kFlySpeedMode + 1;
constexpr int kPutRadius = Att::kFlyCollisionSphereRadius + 1;

// Fixture for the fly and walk frame. Frames are created with new under a parent dialog and are
// not deleted here. The tests compare three places that can differ: what a widget shows, what the
// kernel interface holds, and what the journal recorded as calls through the controller.
class FlyAndWalkFrameTest : public VUNFrameTest {
 protected:
  // A null parent means the fixture's own dialog. The lock tests pass the dialog of an
  // administrator session instead, because the locks are set in that session before the frame is
  // built.
  VUNFlyAndWalkFrame* NewFrame(VUNDialog* parent = nullptr) {
    return new VUNFlyAndWalkFrame(parent ? parent : Parent(), "FWFrame", 0xC0001);
  }
  // Looks a widget up by key, as a plain VUNDialog unless a class is named. The layout test relies
  // on a missing widget coming back as null.
  template <class T = VUNDialog>
  static T* W(const VUNDialog* f, const char* key) {
    return Find<T>(f, key);
  }
  // The lookup result is dereferenced directly, so the named command header has to be in the list
  // already when this is called.
  static int Available(const char* header) {
    return VUNCommandHeader::GetHeaderFromList(header, 1)->IsAvailable();
  }
  // Starts from -1, a radius the editor never keeps (a typed -2 is stored as 2), so a getter that
  // left its argument alone would be noticed.
  float StoredRadius() {
    float v = -1;
    Core()->GetFlyCollisionSphereRadius(v);
    return v;
  }
  // T is deduced from the reference parameter of the getter, so one helper reads settings of
  // different types. Core::* names the interface alias while Core() calls the inherited accessor:
  // a name in front of :: is looked up without considering functions.
  template <class T>
  T Stored(HRESULT (Core::*get)(T&)) {
    T v{};
    (Core()->*get)(v);
    return v;
  }
};

TEST_F(FlyAndWalkFrameTest, BuildsItsFourGroupsFromTheKernelsValues) {
  // The values go to the kernel before the frame exists, because the constructor is what loads
  // them into the widgets. None of the frame's setters is called in this test.
  Core()->SetFlyCollisionType(1);
  Core()->SetFlyCollisionSphereRadius(2.5f);
  Core()->SetFlySensitivity(40);
  Core()->SetFlySpeed(300);
  Core()->SetFlySpeedMode(1);
  auto* frame = NewFrame();
  EXPECT_FALSE(W<VUNDlgRadioButton>(frame, "PointCollisionButton")->IsChecked());
  EXPECT_TRUE(W<VUNDlgRadioButton>(frame, "SphereCollisionButton")->IsChecked());
  EXPECT_TRUE(W<VUNDlgEditor>(frame, "SphereRadiusEditor")->IsNumeric());
  EXPECT_EQ(W<VUNDlgEditor>(frame, "SphereRadiusEditor")->GetText().str(), "2.5");
  EXPECT_EQ(W<VUNDlgSlider>(frame, "FlySlider")->GetCurrentValue(), 40.0f);
  EXPECT_EQ(W<VUNDlgSlider>(frame, "CustomSlider")->GetCurrentValue(), 300.0f);
  EXPECT_TRUE(W<VUNDlgRadioButton>(frame, "CustomSpeed")->IsChecked());
  EXPECT_EQ(W(frame, "CustomSlider")->GetSensitivity(), VUNDlgSensitive);

  // The grid numbers are row, column, columns spanned, rows spanned and a justification code. Rows
  // and columns count from the widget's own container, which is why LockFlyCollisionMode,
  // SensitivityLabel and SpeedLabel can all stand at 0, 0.
  struct Place {
    const char* key;
    VUNGridConstraints grid;
  };
  for (const Place& p :
       {Place{"LockFlyCollisionMode", {0, 0, 1, 1, 94}}, Place{"FlyCheckButton", {0, 1, 1, 1, 30}},
        Place{"CollisionTypeFrame", {1, 1, 1, 1, 30}}, Place{"PointCollisionButton", {0, 1, 1, 1, 30}},
        Place{"SphereCollisionButton", {1, 1, 1, 1, 30}}, Place{"SphereRadiusEditor", {1, 2, 1, 1, 30}},
        Place{"LockFlySensitivity", {2, 0, 1, 1, 94}}, Place{"MouseFrame", {2, 1, 1, 1, 30}},
        Place{"SensitivityLabel", {0, 0, 1, 1, 126}}, Place{"FlySlider", {0, 1, 1, 1, 30}},
        Place{"PercentLabel", {0, 2, 1, 1, 126}}, Place{"LockFlySpeed", {3, 0, 1, 1, 94}},
        Place{"SpeedFrame", {3, 1, 1, 1, 30}}, Place{"SpeedLabel", {0, 0, 1, 1, 126}},
        Place{"AutomaticSpeed", {0, 1, 1, 1, 126}}, Place{"CustomSpeed", {0, 2, 1, 1, 126}},
        Place{"CustomSlider", {0, 3, 1, 1, 126}}}) {
    // Has to stop the test on a missing widget, since the next line dereferences it.
    ASSERT_NE(W(frame, p.key), nullptr) << p.key;
    EXPECT_EQ(W(frame, p.key)->GetGridConstraints(), p.grid) << p.key;
  }
  EXPECT_EQ(W<VUNDlgLock>(frame, "LockFlyCollisionMode")->GetSettingInfos().size(), 3u);
  EXPECT_EQ(W<VUNDlgLock>(frame, "LockFlyCollisionMode")->GetAssociatedDialogs().size(), 4u);
  EXPECT_STREQ(frame->GetResourceFilename(0), "VUNFlyAndWalkFrame");
}

TEST_F(FlyAndWalkFrameTest, TheSensitivityAndSpeedSettersClampAndTheSpeedReachesTheKernel) {
  auto* frame = NewFrame();
  auto* sensitivity = W<VUNDlgSlider>(frame, "FlySlider");
  auto* speed = W<VUNDlgSlider>(frame, "CustomSlider");
  // The same raw number goes to both setters, which have different limits: sensitivity is kept
  // within 1 to 255 and speed within 0 to 1000. So 5000 shows as 255 and 1000, and -5 shows as 1
  // and 0.
  struct Case {
    int given;
    float sensitivityShown;
    float speedShown;
  };
  // The speed goes down to 0, as the slider and the store do.
  for (const Case& c : {Case{0, 1, 0}, Case{300, 255, 300}, Case{-5, 1, 0}, Case{255, 255, 255},
                        Case{5000, 255, 1000}, Case{1000, 255, 1000}, Case{17, 17, 17}}) {
    SCOPED_TRACE(c.given);
    VUNCallJournalScope journal;
    frame->SetFlySensitivity(c.given);
    frame->SetFlySpeed(c.given);
    EXPECT_EQ(sensitivity->GetCurrentValue(), c.sensitivityShown);
    EXPECT_EQ(speed->GetCurrentValue(), c.speedShown);
    EXPECT_EQ(VUNGetFlySpeed(), static_cast<int>(c.speedShown));  // the kernel's, not the controller's
    // The speed has reached the kernel although no controller call was recorded, so the setters
    // take a direct way that the journal does not see.
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  }
  // The sliders write at every drag step; the speed slider itself goes down to 0.
  frame->SetFlySpeedMode(1);
  ASSERT_TRUE(sensitivity->UserDrag(120.0f));
  EXPECT_EQ(Stored(&Core::GetFlySensitivity), 120);
  // The drag needs the custom speed mode set just above, since the slider is insensitive in
  // automatic mode.
  ASSERT_TRUE(speed->UserDrag(0.0f));
  EXPECT_EQ(Stored(&Core::GetFlySpeed), 0);
  ASSERT_TRUE(speed->UserRelease(640.0f));
  EXPECT_EQ(Stored(&Core::GetFlySpeed), 640);
}

TEST_F(FlyAndWalkFrameTest, ATypedRadiusIsPositiveNeverZeroAndStoredOnlyWhenItDiffers) {
  // The radius editor is sensitive only with collision on and the sphere type chosen. The type
  // comes from the kernel when the frame is built, the collision mode from the setter below.
  Core()->SetFlyCollisionType(1);
  auto* frame = NewFrame();
  frame->SetFlyCollisionMode(1);
  auto* radius = W<VUNDlgEditor>(frame, "SphereRadiusEditor");
  ASSERT_TRUE(radius->IsEffectivelySensitive());
  struct Case {
    const char* typed;
    float stored;
    const char* shown;
    int writes;
  };
  // The rows run on one frame and build on each other, so their order matters. "-2" loses its sign
  // and replaces 1 by 2, one write; "2" then changes nothing, no write; "-0" becomes 1, which
  // differs from 2, so it is written.
  const Case cases[] = {
      {"0", 1.0f, "1", 0},  // 1 is the radius already stored
      {"-2", 2.0f, "2", 1}, {"2", 2.0f, "2", 0},
      {"-0", 1.0f, "1", 1}, {"2e6", 2e6f, "2e+06", 1},  // no limit of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    VUNCallJournalScope journal;
    ASSERT_TRUE(radius->UserType(c.typed));
    EXPECT_FLOAT_EQ(StoredRadius(), c.stored);
    // The text is rewritten from the accepted number: "-2" comes back as "2" and "2e6" as "2e+06".
    EXPECT_EQ(radius->GetText().str(), c.shown);
    EXPECT_EQ(VUNCallJournalScope::Count(kPutRadius), c.writes);
  }
}

TEST_F(FlyAndWalkFrameTest, TheCollisionSwitchAndTypeDriveTheRadiusEditor) {
  auto* frame = NewFrame();
  auto* collision = W<VUNDlgCheckButton>(frame, "FlyCheckButton");
  auto* point = W<VUNDlgRadioButton>(frame, "PointCollisionButton");
  auto* sphere = W<VUNDlgRadioButton>(frame, "SphereCollisionButton");
  auto* radius = W(frame, "SphereRadiusEditor");
  frame->SetFlyCollisionMode(1);
  EXPECT_EQ(point->GetSensitivity(), VUNDlgSensitive);
  EXPECT_EQ(radius->GetSensitivity(), VUNDlgInsensitive);  // a point collides
  ASSERT_TRUE(sphere->UserClick());
  EXPECT_EQ(Stored(&Core::GetFlyCollisionType), 1);
  EXPECT_EQ(radius->GetSensitivity(), VUNDlgSensitive);
  ASSERT_TRUE(point->UserClick());
  EXPECT_EQ(Stored(&Core::GetFlyCollisionType), 0);
  EXPECT_EQ(radius->GetSensitivity(), VUNDlgInsensitive);
  // Back to the sphere, so that the radius editor is sensitive before collision is switched off
  // and its greying can be seen.
  ASSERT_TRUE(sphere->UserClick());

  // Unchecking collision greys both types and the radius.
  ASSERT_TRUE(collision->UserClick());
  EXPECT_EQ(Stored(&Core::GetFlyCollisionMode), 0);
  // The casts give the list elements one common type, which the braced list needs for its type to
  // be deduced; radius is a VUNDialog pointer already.
  for (VUNDialog* w : {static_cast<VUNDialog*>(point), static_cast<VUNDialog*>(sphere), radius})
    EXPECT_EQ(w->GetSensitivity(), VUNDlgInsensitive) << w->GetKey().str();
  ASSERT_TRUE(collision->UserClick());
  EXPECT_EQ(Stored(&Core::GetFlyCollisionMode), 1);
  // The radius editor comes back by itself because switching collision off left the sphere type
  // chosen.
  EXPECT_EQ(radius->GetSensitivity(), VUNDlgSensitive);
}

TEST_F(FlyAndWalkFrameTest, SwitchingToCustomSpeedWritesTheModeOnceAndMakesTheSpeedCommandsAvailable) {
  Core()->SetFlySpeedMode(0);
  auto* frame = NewFrame();
  auto* automatic = W<VUNDlgRadioButton>(frame, "AutomaticSpeed");
  auto* custom = W<VUNDlgRadioButton>(frame, "CustomSpeed");
  auto* slider = W(frame, "CustomSlider");
  ASSERT_TRUE(automatic->IsChecked());
  EXPECT_EQ(slider->GetSensitivity(), VUNDlgInsensitive);
  {
    // The scope limits the count to this click. A click on one radio changes the state of both
    // buttons of the pair, yet the mode must be put just once.
    VUNCallJournalScope journal;
    ASSERT_TRUE(custom->UserClick());
    EXPECT_EQ(VUNCallJournalScope::Count(kPutSpeedMode), 1);
  }
  EXPECT_EQ(Stored(&Core::GetFlySpeedMode), 1);
  EXPECT_EQ(slider->GetSensitivity(), VUNDlgSensitive);
  EXPECT_EQ(Available("MoreSpeed"), 1);
  EXPECT_EQ(Available("LessSpeed"), 1);

  // The way back has to undo all of it: the stored mode, the slider and the availability of both
  // commands.
  ASSERT_TRUE(automatic->UserClick());
  EXPECT_EQ(Stored(&Core::GetFlySpeedMode), 0);
  EXPECT_EQ(slider->GetSensitivity(), VUNDlgInsensitive);
  EXPECT_EQ(Available("MoreSpeed"), 0);
  EXPECT_EQ(Available("LessSpeed"), 0);
}

TEST_F(FlyAndWalkFrameTest, TheSpeedModeSetterIsSilentOnTheWidgetsAndReachesTheKernel) {
  auto* frame = NewFrame();
  // Going through 1, 0, 1 exercises the change in both directions, whichever mode the frame was
  // built with.
  for (int mode : {1, 0, 1}) {
    SCOPED_TRACE(mode);
    VUNCallJournalScope journal;
    frame->SetFlySpeedMode(mode);
    EXPECT_EQ(W<VUNDlgRadioButton>(frame, "CustomSpeed")->IsChecked(), mode != 0);
    EXPECT_EQ(W<VUNDlgRadioButton>(frame, "AutomaticSpeed")->IsChecked(), mode == 0);
    EXPECT_EQ(W(frame, "CustomSlider")->GetSensitivity(), mode ? VUNDlgSensitive : VUNDlgInsensitive);
    EXPECT_EQ(VUNGetFlySpeedMode(), mode);
    EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
  }
}

TEST_F(FlyAndWalkFrameTest, ALockedSpeedModeKeepsItsRadiosAndSliderInsensitive) {
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  // The lock is set before the frame is built, and the frame is created in the administrator
  // session's dialog.
  ASSERT_EQ(admin.Core()->SetFlySpeedModeLock(1), S_OK);
  auto* frame = NewFrame(admin.Parent());
  // Custom mode asks for a sensitive slider, so the slider can only stay grey because the lock
  // prevails over the frame's own request.
  frame->SetFlySpeedMode(1);
  for (const char* key : {"AutomaticSpeed", "CustomSpeed", "CustomSlider"})
    EXPECT_FALSE(W(frame, key)->IsEffectivelySensitive()) << key;
  // The sensitivity slider belongs to another group with its own lock, so locking the speed mode
  // must not reach it.
  EXPECT_TRUE(W(frame, "FlySlider")->IsEffectivelySensitive());
  EXPECT_FALSE(W<VUNDlgRadioButton>(frame, "AutomaticSpeed")->UserClick());
}

// The speed lock covers the speed too: an administrator's lock on it alone greys the custom
// speed slider, and the lock says so.
TEST_F(FlyAndWalkFrameTest, ALockedSpeedAloneKeepsTheSliderInsensitiveAndTheLockSaysLocked) {
  VUNAdminFrameSession admin(Session().TemporaryFolder() / "admin");
  // Only the speed is locked, not the mode, yet both share the lock widget LockFlySpeed.
  ASSERT_EQ(admin.Core()->SetFlySpeedLock(1), S_OK);
  auto* frame = NewFrame(admin.Parent());
  frame->SetFlySpeedMode(1);
  auto* lock = W<VUNDlgLock>(frame, "LockFlySpeed");
  EXPECT_TRUE(lock->IsLocked());
  // rfind with position 0 tests for a prefix: the result is 0 only if the text begins with the
  // word.
  EXPECT_EQ(lock->GetLockText().rfind("Locked", 0), 0u) << lock->GetLockText();
  // Each line names its setting as the page shows it; only the speed's says it is locked.
  std::vector<std::string> lines;
  std::istringstream in(lock->GetLockText());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // One heading line, then one line for each of the two settings, mode first and speed second. The
  // indexes below depend on this count.
  ASSERT_EQ(lines.size(), 3u) << lock->GetLockText();
  EXPECT_EQ(lines[1].rfind("Speed: ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[1].find("locked"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].rfind("Custom speed: ", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find(", locked at administration level"), std::string::npos) << lines[2];
  auto* slider = W<VUNDlgSlider>(frame, "CustomSlider");
  EXPECT_FALSE(slider->IsEffectivelySensitive());
  // An insensitive slider refuses the drag and returns false; the kernel speed is then checked so
  // that the refused 300 has not slipped through.
  EXPECT_FALSE(slider->UserDrag(300.0f));
  EXPECT_NE(VUNGetFlySpeed(), 300);
}

TEST_F(FlyAndWalkFrameTest, WithoutAControllerTheFrameIsEmptyAndItsSettersDoNothing) {
  VUNFlyAndWalkFrame* frame = nullptr;
  {
    // The controller is absent only while the frame is built. It is back when the setters run, so
    // what they must cope with is a frame without widgets.
    VUNWithoutSettingsController missing;
    frame = NewFrame();
  }
  const int speed = VUNGetFlySpeed(), mode = VUNGetFlySpeedMode();
  frame->SetFlyCollisionMode(1);
  frame->SetFlySensitivity(9);
  frame->SetFlySpeed(77);
  // 1 - mode is the opposite of the current mode, so a setter that still reached the kernel would
  // show in the comparison below.
  frame->SetFlySpeedMode(1 - mode);
  EXPECT_EQ(frame->GetChildCount(), 0);
  EXPECT_EQ(VUNGetFlySpeed(), speed);
  EXPECT_EQ(VUNGetFlySpeedMode(), mode);
}
}  // namespace
