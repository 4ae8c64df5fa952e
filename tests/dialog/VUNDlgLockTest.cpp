// Locks keep their associated widgets insensitive while a setting is locked.
#include <gtest/gtest.h>

#include "VUNDialogObserver.h"
#include "VUNDialogTestSupport.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgSlider.h"
#include "VUNSettingRepository.h"
#include "VUNTestStore.h"

namespace {

// One level serves twice: a locked info is locked at the same level its value was set at, an
// unlocked one gets lock level 0. Info(true, 3) is thus set and locked at level 3. Tests that need
// the two levels to differ call Set themselves.
VUNSettingInfo Info(bool locked, int level = 2, const char* name = nullptr) {
  VUNSettingInfo info;
  info.Set(level, locked, locked ? level : 0, false, false);
  info.SetName(name);
  return info;
}

struct LockCase {
  const char* name;
  std::vector<VUNSettingInfo> infos;
  bool locked;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of the bytes of the struct.
void PrintTo(const LockCase& c, std::ostream* os) {
  *os << c.name;
}

class LockSensitivityTest : public ::testing::TestWithParam<LockCase> {
 protected:
  // A single info goes through the one-info constructor, any other number through the array and
  // count, so both constructors meet the same expectations.
  void SetUp() override {
    const auto& infos = GetParam().infos;
    lock = infos.size() == 1 ? new VUNDlgLock(inner, "Lock", 0, infos[0])
                             : new VUNDlgLock(inner, "Lock", 0, infos.data(), static_cast<int>(infos.size()));
  }
  // Declaration order matters here: each initializer below uses a parent declared above it, so
  // frame comes first, then inner, and group before slider.
  vuntest::RecorderFrame frame;
  VUNDlgFrame* inner = new VUNDlgFrame(&frame, "Inner");
  VUNDlgCheckButton* check = new VUNDlgCheckButton(inner, "Check");
  VUNDlgFrame* group = new VUNDlgFrame(inner, "Group");
  VUNDlgSlider* slider = new VUNDlgSlider(group, "Slider");
  VUNDlgLock* lock = nullptr;
};

// Both wishes are made after the association, so a lock that imposed its state only at the moment
// of AddAssociatedDialog would fail the locked cases.
TEST_P(LockSensitivityTest, LockedSettingOverridesWhatTheFrameAsks) {
  const bool locked = GetParam().locked;
  const int imposed = locked ? VUNDlgInsensitive : VUNDlgSensitive;
  lock->AddAssociatedDialog(check);
  lock->AddAssociatedDialog(group);
  check->SetSensitivity(VUNDlgSensitive);
  slider->SetSensitivity(VUNDlgSensitive);
  EXPECT_EQ(lock->IsLocked(), locked);
  EXPECT_EQ(lock->GetState(), locked ? VUNDlgChecked : VUNDlgUnchecked);
  // Starts as sensitive, so in the locked cases the expected value can only come from the call
  // writing its out parameter.
  int value = VUNDlgSensitive;
  EXPECT_EQ(lock->GetAssociatedDialogSensitivity(value), S_OK);
  EXPECT_EQ(value, imposed);
  EXPECT_EQ(check->GetEffectiveSensitivity(), imposed);
  EXPECT_EQ(slider->GetEffectiveSensitivity(), imposed);  // child of an associated frame
  EXPECT_EQ(check->GetSensitivity(), VUNDlgSensitive);    // the frame's own wish is kept
  EXPECT_EQ(check->UserClick(), !locked);
  // rfind with position 0 tests a prefix without scanning the rest of the text. The line break in
  // the prefix also proves that the state stands alone on the first line.
  EXPECT_EQ(lock->GetShortHelp().str().rfind(locked ? "Locked\n" : "Unlocked\n", 0), 0u);
}

// One locked setting out of three locks the whole lock. The names become part of the test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Infos, LockSensitivityTest,
    ::testing::Values(LockCase{"OneUnlocked", {Info(false)}, false},
                      LockCase{"OneLocked", {Info(true)}, true},
                      LockCase{"ArrayOneLocked", {Info(false), Info(true), Info(false)}, true},
                      LockCase{"ArrayNoneLocked", {Info(false), Info(false)}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With several settings, each line starts with the setting's name, and a locked one tells its lock
// level even if it equals the level of the value, since the first line cannot say which setting is
// locked. With one setting, the name is left out, and so is a lock level equal to the value's.
TEST(LockTest, TooltipSaysTheStateOnceThenWhereEachValueComesFrom) {
  const struct {
    const char* name;
    std::vector<VUNSettingInfo> infos;
    const char* text;
  } cases[] = {
      {"Several",
       {Info(true, 2, "Viz3DFixedAccuracy"), Info(false, VUNSettingLevelUser, "Viz3DCurveAccuracy"),
        Info(false, VUNSettingLevelDefault, "Viz3DAccuracyMode")},
       "Locked\n"
       "Viz3DFixedAccuracy: Set at administration level 2, locked at administration level 2\n"
       "Viz3DCurveAccuracy: Set by the user\n"
       "Viz3DAccuracyMode: Default value"},
      {"OneNeedsNoName", {Info(false, VUNSettingLevelUser, "StaticLOD")}, "Unlocked\nSet by the user"},
      {"OneLockedWhereItWasSet", {Info(true, 3, "StaticLOD")}, "Locked\nSet at administration level 3"},
      {"Unnamed",
       {Info(false), Info(false)},
       "Unlocked\nSet at administration level 2\nSet at administration level 2"},
  };
  // The array constructor is used even for a single info, so the shorter text for one setting
  // depends on the count and not on the constructor chosen.
  for (const auto& c : cases) {
    VUNDlgLock lock(nullptr, "AccLock", 0, c.infos.data(), static_cast<int>(c.infos.size()));
    EXPECT_EQ(lock.GetShortHelp(), c.text) << c.name;
  }
}

// The value is the default while the lock sits at level 1. As the two differ, the lock level is
// written out even for a single setting.
TEST(LockTest, OneSettingLockedAtAnotherLevelThanItsValueSaysWhere) {
  VUNSettingInfo info;
  info.Set(VUNSettingLevelDefault, true, 1, false, false);
  VUNDlgLock lock(nullptr, "Lock", 0, info);
  EXPECT_EQ(lock.GetLockText(), "Locked\nDefault value, locked at administration level 1");
}

// A frame names each setting of a lock over several by the title of the widget that shows it,
// read when the text is made, or by a text of its own; the stored name stays the last resort.
TEST(LockTest, SettingsAreNamedByTheirWidgetsTitlesOrLabels) {
  vuntest::RecorderFrame frame;
  auto* check = new VUNDlgCheckButton(&frame, "IsoparCheck", 0);
  auto* label = new VUNDlgLabel(&frame, "CountLabel", 0);
  new VUNDlgLabel(&frame, "Untitled", 0);
  const VUNSettingInfo infos[] = {
      Info(false, VUNSettingLevelDefault, "IsoparMode"), Info(false, VUNSettingLevelUser, "NbIsopars"),
      Info(false, VUNSettingLevelDefault, "Kind"), Info(false, VUNSettingLevelDefault, "Radius"),
      Info(false, VUNSettingLevelDefault, "Other")};
  auto* lock = new VUNDlgLock(&frame, "Lock", 0, infos, 5);
  // The tie is made by the widget's key and not by a pointer, which is why a key that no widget
  // has can be given below.
  lock->SetSettingWidget("IsoparMode", "IsoparCheck");
  lock->SetSettingWidget("NbIsopars", "CountLabel");
  lock->SetSettingWidget("Kind", "Untitled");   // no title: the stored name
  lock->SetSettingWidget("Radius", "Missing");  // no such widget: the stored name
  lock->SetSettingLabel("Other", "Sphere radius");
  check->SetTitle("Isoparametrics generation");
  label->SetTitle("Number of curves:");  // set after the tie: read when the text is made
  // The colon ending a label's title is not doubled: "Number of curves:" gives "Number of curves:
  // Set by the user".
  EXPECT_EQ(lock->GetLockText(),
            "Unlocked\n"
            "Isoparametrics generation: Default value\n"
            "Number of curves: Set by the user\n"
            "Kind: Default value\n"
            "Radius: Default value\n"
            "Sphere radius: Default value");
  EXPECT_EQ(lock->GetSettingLabel("Unknown"), "Unknown");
  delete label;  // a widget gone leaves the stored name
  EXPECT_EQ(lock->GetSettingLabel("NbIsopars"), "NbIsopars");
  // The check button still exists and still has its title, so only the order of the two ties
  // decides here.
  lock->SetSettingLabel("IsoparMode", "Isopars");  // the later tie wins
  EXPECT_EQ(lock->GetSettingLabel("IsoparMode"), "Isopars");
}

// Records the text changes the widgets report.
class TextObserver : public VUNDialogObserver {
 public:
  void OnChanged(const VUNDialog&, VUNDialogChange change) override {
    // The comparison adds 1 for a text change and 0 for any other kind, so other reports do not
    // disturb the count.
    texts += change == VUNDialogChange::kText;
  }
  int texts = 0;
};

TEST(LockTest, TextFollowsTheInfosOfARefreshAndThePresentationHearsOfIt) {
  VUNDlgLock lock(nullptr, "Lock", 0, Info(false));
  TextObserver observer;
  // Installed only after the lock is built, so whatever its construction reports is not counted.
  VUNDialogObserver* previous = VUNDialogObserver::SetCurrent(&observer);
  const VUNSettingInfo infos[] = {Info(true, 3)};
  lock.Refresh(infos, 1);
  // The observer is a local destroyed before the lock, so it must be taken out here, or the
  // toolkit would keep a pointer to a dead object.
  VUNDialogObserver::SetCurrent(previous);
  EXPECT_EQ(observer.texts, 1);
  const std::string text = "Locked\nSet at administration level 3";
  EXPECT_EQ(lock.GetLockText(), text);
  EXPECT_EQ(lock.GetShortHelp(), text);
  EXPECT_EQ(lock.GetDisplayedShortHelp(), text);
}

TEST(LockTest, LockNeverImposesOnItselfAndLetsGoWhenDestroyed) {
  vuntest::RecorderFrame frame;
  auto* inner = new VUNDlgFrame(&frame, "Inner");
  auto* lock = new VUNDlgLock(inner, "Lock", 0, Info(true));
  auto* check = new VUNDlgCheckButton(inner, "Check");
  lock->AddAssociatedDialog(inner);  // the whole inner frame, the lock among its children
  EXPECT_TRUE(lock->IsEffectivelySensitive());
  EXPECT_FALSE(check->IsEffectivelySensitive());
  // Deleting the lock must also take it out of the inner frame's list of locks. An entry left
  // there would keep the check button insensitive or point to freed memory.
  delete lock;
  EXPECT_TRUE(check->IsEffectivelySensitive());
  EXPECT_TRUE(inner->GetAssociatedLocks().empty());
}

TEST(LockTest, DestroyedWidgetLeavesTheLock) {
  VUNDlgLock lock(nullptr, "Lock", 0, Info(false));
  auto* check = new VUNDlgCheckButton(nullptr, "Check");
  lock.AddAssociatedDialog(check);
  // The second association of the same widget is ignored, so the list holds one entry and the
  // widget's destruction leaves nothing behind.
  lock.AddAssociatedDialog(check);
  EXPECT_EQ(lock.GetAssociatedDialogs().size(), 1u);
  delete check;
  EXPECT_TRUE(lock.GetAssociatedDialogs().empty());
}

// A lock built from an info has no repository to write a change to, so the click returns false and
// the state stays as it was.
TEST(LockTest, InfoLockRefusesTheUsersClick) {
  VUNDlgLock lock(nullptr, "Lock", 0, Info(false));
  EXPECT_FALSE(lock.UserClick());
  EXPECT_FALSE(lock.IsLocked());
}

class RepositoryLockTest : public ::testing::Test {
 protected:
  // Called by each test rather than from SetUp, because the kind of session differs. It returns
  // void since ASSERT macros need that.
  void Open(bool admin) {
    store = std::make_unique<VUNTestStore>(admin);
    VUNSettingSchema schema;
    schema.entries.push_back({"Pixel", VUNSettingType::Int, 1, {1}, 1, 16});
    store->Store().Define("DlgLockTest", schema);
    repository = store->Repository("DlgLockTest");
    ASSERT_NE(repository, nullptr);
    lock = new VUNDlgLock(&frame, "ThicknessLock", 0, repository, "Pixel");
    check = new VUNDlgCheckButton(&frame, "Check");
    lock->AddAssociatedDialog(check);
  }
  // Members are destroyed in reverse order, so the frame goes before the store that handed out the
  // repository.
  std::unique_ptr<VUNTestStore> store;
  VUNSettingRepository* repository = nullptr;
  vuntest::RecorderFrame frame;
  VUNDlgLock* lock = nullptr;
  VUNDlgCheckButton* check = nullptr;
};

TEST_F(RepositoryLockTest, FollowsTheRepositoryAndLocksThroughIt) {
  Open(/*admin=*/true);
  EXPECT_FALSE(lock->IsLocked());
  ASSERT_EQ(repository->SetLock("Pixel", true), S_OK);
  EXPECT_TRUE(lock->IsLocked());  // asked each time, no refresh needed
  EXPECT_EQ(lock->GetShortHelp().str().rfind("Locked\n", 0), 0u);
  EXPECT_FALSE(check->IsEffectivelySensitive());
  ASSERT_EQ(repository->SetLock("Pixel", false), S_OK);
  EXPECT_TRUE(check->IsEffectivelySensitive());

  // Listening starts only after the changes made through the repository, so the one event expected
  // below belongs to the click.
  frame.Listen(lock, VUNDlgCheckButton::GetChkBModifyNotification());
  ASSERT_TRUE(lock->UserClick());  // the administrator locks it from the page
  VUNSettingInfo info;
  // Read back from the repository and not from the lock, which proves that the click was written
  // through.
  ASSERT_EQ(repository->GetInfo("Pixel", info), S_OK);
  EXPECT_TRUE(info.IsLocked());
  EXPECT_EQ(lock->GetState(), VUNDlgChecked);
  EXPECT_EQ(frame.events.size(), 1u);
  EXPECT_NE(lock->GetShortHelp().str().find("locked at administration level 1"), std::string::npos);
}

// The refused click must leave the shown state alone too, so the widget may not flip to checked
// ahead of a write that fails.
TEST_F(RepositoryLockTest, UserSessionCannotChangeTheLock) {
  Open(/*admin=*/false);
  EXPECT_FALSE(lock->UserClick());
  EXPECT_EQ(lock->GetState(), VUNDlgUnchecked);
  EXPECT_FALSE(lock->IsLocked());
}

TEST_F(RepositoryLockTest, UnknownSettingIsNeverLocked) {
  Open(/*admin=*/true);
  VUNDlgLock unknown(nullptr, "Lock", 0, repository, "Nope");
  // The typed null picks the repository constructor. With no info to describe, the text is the
  // state alone, without a second line.
  VUNDlgLock none(nullptr, "Lock", 0, static_cast<VUNSettingRepository*>(nullptr), "Pixel");
  EXPECT_FALSE(unknown.IsLocked());
  EXPECT_FALSE(none.IsLocked());
  EXPECT_EQ(none.GetShortHelp(), "Unlocked");
}

}  // namespace
