// The places where the options dialog once showed something else than the store holds, each
// through the dialog as a user meets it: the page's Reset shows the values it gave, an OK
// without input leaves every stored value as it was, and the store takes only what the widget
// that shows a setting can show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "VUNDialog.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgDialog.h"
#include "VUNDlgEditor.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLock.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSpinner.h"
#include "VUNOptionsDialog.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"

namespace {
namespace fs = std::filesystem;

struct Stored {
  const char* repository;
  const char* setting;
  double value;
};

void Store(const std::vector<Stored>& values) {
  for (const Stored& s : values) {
    VUNSettingRepository* r = VUNSettingRepository::GetRepository(s.repository, 0, 0);
    ASSERT_NE(r, nullptr) << s.repository;
    ASSERT_EQ(r->WriteSetting(s.setting, &s.value, 1), S_OK) << s.setting;
    ASSERT_GE(r->SaveRepository(), 0) << s.setting;
  }
}

double Read(const char* repository, const char* setting) {
  double value = -12345;
  VUNSettingRepository* r = VUNSettingRepository::GetRepository(repository, 0, 0);
  if (r) r->ReadSetting(setting, &value, 1);
  return value;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The dialog open on the tab with this title.
class OpenDialog {
 public:
  explicit OpenDialog(const char* title) {
    dialog_.Open();
    tab_ = dialog_.FindTab(title);
    dialog_.SetCurrentTab(tab_);
  }
  ~OpenDialog() {
    if (dialog_.IsOpen()) dialog_.GetDialog()->UserPressCancel();
  }
  bool Found() const { return tab_ >= 0; }
  template <class W = VUNDialog>
  W* Find(const char* key) const {
    return dynamic_cast<W*>(dialog_.GetTabFrame(tab_)->FindDescendant(key));
  }
  bool Reset() { return dialog_.GetResetButton()->UserPush(); }
  bool OK() { return dialog_.GetDialog()->UserPressOK(); }

 private:
  VUNOptionsDialog dialog_;
  int tab_ = -1;
};

// --- The page's Reset shows what it gave ---------------------------------------------------

struct ResetCase {
  const char* name;
  const char* tab;
  std::vector<Stored> stored;
  // Each widget's expected state after Reset, through its kind.
  std::vector<std::pair<const char*, bool>> checked;           // check and radio buttons
  std::vector<std::pair<const char*, const char*>> texts;      // editors
  std::vector<std::pair<const char*, const char*>> lockHelps;  // a line of a lock's help
};
void PrintTo(const ResetCase& c, std::ostream* os) {
  *os << c.name;
}

class OptionsResetShowsTest : public ::testing::TestWithParam<ResetCase> {
 protected:
  VUNSession session_;
};

TEST_P(OptionsResetShowsTest, WhatTheResetGave) {
  const ResetCase& c = GetParam();
  Store(c.stored);
  OpenDialog dialog(c.tab);
  ASSERT_TRUE(dialog.Found());
  ASSERT_TRUE(dialog.Reset());
  for (const auto& [key, on] : c.checked) {
    const VUNDialog* w = dialog.Find(key);
    ASSERT_NE(w, nullptr) << key;
    if (const auto* radio = dynamic_cast<const VUNDlgRadioButton*>(w))
      EXPECT_EQ(radio->IsChecked(), on) << key;
    else if (const auto* check = dynamic_cast<const VUNDlgCheckButton*>(w))
      EXPECT_EQ(check->IsChecked(), on) << key;
    else
      ADD_FAILURE() << key << " is no button";
  }
  for (const auto& [key, text] : c.texts) {
    const auto* editor = dialog.Find<VUNDlgEditor>(key);
    ASSERT_NE(editor, nullptr) << key;
    EXPECT_EQ(editor->GetText().str(), text) << key;
  }
  for (const auto& [key, line] : c.lockHelps) {
    const auto* lock = dialog.Find<VUNDlgLock>(key);
    ASSERT_NE(lock, nullptr) << key;
    EXPECT_NE(lock->GetLockText().find(line), std::string::npos) << key << ": " << lock->GetLockText();
  }
}

const ResetCase kResetCases[] = {
    {"OpaqueFaces",
     "Visualization",
     {{"Visualization", "OpaqueFaces", 1}},
     {{"On", false}, {"Off", true}},
     {},
     {{"OpaqueFacesLock", "Unlocked\nDefault value"}}},
    {"FollowGround",
     "Navigation",
     {{"Visualization", "Gravity", 1},
      {"Visualization", "FollowGroundMode", 1},
      {"Visualization", "FollowGroundAltitude", 12.5}},
     {{"GravityCheckButton", false}, {"FollowGroundButton", false}},
     {{"HeightEditor", "1.7"}},
     {{"GravityLock", "Gravity along: Default value"},
      {"FollowGroundLock", "Height above the ground: Default value"}}},
    {"CollisionSphere",
     "Navigation",
     {{"Visualization", "FlyCollisionMode", 1},
      {"Visualization", "FlyCollisionType", 1},
      {"Visualization", "FlyCollisionSphereRadius", 3}},
     {{"FlyCheckButton", false}, {"PointCollisionButton", true}, {"SphereCollisionButton", false}},
     {{"SphereRadiusEditor", "1"}},
     {{"LockFlyCollisionMode", "Collision sphere radius: Default value"}}},
    {"VRGlider", "VR", {{"VirtualReality", "CompassWithVR", 1}}, {{"VRGlider", false}}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Pages, OptionsResetShowsTest, ::testing::ValuesIn(kResetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- An OK without input changes nothing ---------------------------------------------------

struct KeptCase {
  const char* name;
  Stored stored;  // a value at an end of its widget or between its steps
};
void PrintTo(const KeptCase& c, std::ostream* os) {
  *os << c.name;
}

class OptionsOkKeepsTest : public ::testing::TestWithParam<KeptCase> {
 protected:
  VUNSession session_;
};

TEST_P(OptionsOkKeepsTest, TheStoredValueAndItsFile) {
  const KeptCase& c = GetParam();
  Store({c.stored});
  const fs::path file = VUNSettingRepository::GetRepository(c.stored.repository, 0, 0)->FilePath();
  const std::string before = Bytes(file);
  {
    VUNOptionsDialog dialog;
    ASSERT_GT(dialog.Open(), 0);
    ASSERT_TRUE(dialog.GetDialog()->UserPressOK());
  }
  session_.RunEventLoop();
  EXPECT_DOUBLE_EQ(Read(c.stored.repository, c.stored.setting), static_cast<float>(c.stored.value));
  EXPECT_EQ(Bytes(file), before);
}

const KeptCase kKeptCases[] = {
    {"AntiAliasingOffsetAtOne", {"Visualization", "AntiAliasingOffset", 1.0}},
    {"FlySpeedZero", {"Visualization", "FlySpeed", 0}},
    {"MouseSpeedBetweenSteps", {"Visualization", "MouseSpeedValue", 37}},
    {"OneSampleFullSceneAntiAliasing", {"Visualization", "FullSceneAntiAliasingMode", 1}},
    {"TimeoutOfTwoDecimals", {"Visualization", "OtherSelectionTimeout", 3.25}},
};

INSTANTIATE_TEST_SUITE_P(Values, OptionsOkKeepsTest, ::testing::ValuesIn(kKeptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A typed value the spinner shows rounded is stored as typed, and kept by the next OK.
TEST(OptionsTypedValueTest, ATimeoutOfTwoDecimalsIsKeptThoughShownWithOne) {
  VUNSession session;
  {
    OpenDialog dialog("Navigation");
    auto* spinner = dialog.Find<VUNDlgSpinner>("TimeoutSpinner");
    ASSERT_NE(spinner, nullptr);
    ASSERT_TRUE(spinner->UserType(3.25f));
    EXPECT_EQ(spinner->GetDisplayedText(), " 3.2");
    ASSERT_TRUE(dialog.OK());
  }
  session.RunEventLoop();
  EXPECT_FLOAT_EQ(static_cast<float>(Read("Visualization", "OtherSelectionTimeout")), 3.25f);
  {
    OpenDialog dialog("Navigation");
    ASSERT_TRUE(dialog.OK());
  }
  session.RunEventLoop();
  EXPECT_FLOAT_EQ(static_cast<float>(Read("Visualization", "OtherSelectionTimeout")), 3.25f);
}

// --- The store takes what the widget can show ----------------------------------------------

struct RangeCase {
  const char* setting;
  double refused;    // beyond the widget's range
  double low, high;  // the widget's ends, both taken
};
void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.setting;
}

class OptionsStoreRangeTest : public ::testing::TestWithParam<RangeCase> {
 protected:
  VUNSession session_;
};

TEST_P(OptionsStoreRangeTest, IsTheWidgetsRange) {
  const RangeCase& c = GetParam();
  VUNSettingRepository* r = VUNSettingRepository::GetRepository("Visualization", 0, 0);
  const double before = Read("Visualization", c.setting);
  EXPECT_EQ(r->WriteSetting(c.setting, &c.refused, 1), E_INVALIDARG);
  EXPECT_EQ(Read("Visualization", c.setting), before);
  for (double v : {c.low, c.high}) {
    EXPECT_EQ(r->WriteSetting(c.setting, &v, 1), S_OK) << v;
    EXPECT_FLOAT_EQ(static_cast<float>(Read("Visualization", c.setting)), static_cast<float>(v));
  }
}

const RangeCase kRangeCases[] = {
    // The line type combo lists 1 to 63: no line for 0.
    {"PreselectedElementLinetype", 0, 1, 63},
    // The timeout spinner goes from 0.1 to 10 seconds.
    {"OtherSelectionTimeout", 30, 0.1, 10},
};

INSTANTIATE_TEST_SUITE_P(Widgets, OptionsStoreRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.setting); });

}  // namespace
