// End-to-end runs of `vunhost options` on the Navigation tab: typed input along the user's
// path, OK saving and pushing gravity and ground into the session's 3D viewer, Reset, and
// refused input that commits nothing.
#include <filesystem>
#include <string>

#include "VUNHostRunTest.h"

namespace {
namespace fs = std::filesystem;

using HostRun = VUNHostRun;

// Runs the host program with a command line and checks its exit status, its printed output and the
// settings file in the user's directory. The --do inputs are played in the order given, and the
// presses then commit, reset or cancel them. Settings saved by one run are read by the next run of
// the same test, which is how persistence is checked. Changes pushed to the viewers are seen
// through the journal lines that the run prints.
class HostNavigationTest : public VUNHostRunTest {
 protected:
  fs::path SettingsFile() const { return user_ / "Visualization.toml"; }
  // A plain substring search: a bare key matches whatever its value, and "GravityAxis = 1" would
  // also match a longer number that begins with 1.
  bool FileHas(const char* line) const { return Slurp(SettingsFile()).find(line) != std::string::npos; }
};

TEST_F(HostNavigationTest, PrintsTheTabWithItsFiveFramesAndTheSmallerNavigationFrameBelowLookTwo) {
  HostRun full = Host("options --page Navigation");
  ASSERT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(Lines(full.out, {"tab \"Navigation\" (VUNNavigationToolsEditor)"}), 1) << full.out;
  for (const char* frame :
       {"VUNSelectionFrame \"SelFrame\" @0,0", "VUNNavigationFrame \"NavFrame\" @1,0",
        "VUNFlyAndWalkFrame \"FWFrame\" @2,0", "VUNMouseSpeedFrame \"MouseSpeedFrame\" @3,0",
        "VUNRotationAngleFrame \"RotationAngleFrame\" @4,0"})
    EXPECT_EQ(Lines(full.out, {frame}), 1) << frame << "\n" << full.out;
  // The height is shown with its value 1.7 but is grey, since gravity and ground following are off
  // at the start.
  EXPECT_EQ(Lines(full.out, {"\"HeightEditor\"", "numeric text=\"1.7\"", "insensitive"}), 1) << full.out;
  EXPECT_EQ(Lines(Host("options").out, {"tab \"Navigation\""}), 1);

  HostRun small = Host("options --page Navigation --look 1");
  ASSERT_EQ(small.status, 0) << small.err;
  // At look level 1 the gravity button remains, while the height editor is absent rather than
  // grey.
  EXPECT_EQ(Lines(small.out, {"\"GravityCheckButton\""}), 1) << small.out;
  EXPECT_EQ(Lines(small.out, {"\"HeightEditor\""}), 0) << small.out;
  EXPECT_EQ(Lines(small.out, {"\"AVCheckButton\""}), 0) << small.out;
}

TEST_F(HostNavigationTest, TypedInputAndOKReachTheSettingsFileAndThe3DViewer) {
  HostRun ok = Host(
      "options --page Navigation --do GravityCheckButton=on --do FollowGroundButton=on "
      "--do HeightEditor=-12.5 --do GravityRadioButtonX=on --do FlyCheckButton=on "
      "--do SphereCollisionButton=on --do SphereRadiusEditor=0 --do CustomSpeed=on --do CustomSlider=640 "
      "--do MaxSpinner=12.9 --do RotationAngleSlider=360 --press ok");
  ASSERT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(Lines(ok.out, {"options dialog closed (OK)"}), 1) << ok.out;
  EXPECT_EQ(Lines(ok.out, {"viewer 1 (3D with navigation): gravity 1"}), 1) << ok.out;
  EXPECT_EQ(Lines(ok.out, {"viewer 1 (3D with navigation): ground (1 0 0) (0 1 0)"}), 1) << ok.out;
  EXPECT_EQ(Lines(ok.out, {"viewer 2 ", "gravity"}), 0) << "a 2D viewer has no gravity\n" << ok.out;
  EXPECT_EQ(Lines(ok.out, {"command header MoreSpeed: available"}), 1) << ok.out;
  for (const char* line : {"Gravity = true", "GravityAxis = 1", "FollowGroundMode = true",
                           "FollowGroundAltitude = 12.5", "FlyCollisionType = 1", "FlySpeedMode = 1",
                           "FlySpeed = 640", "MaxSelectionMove = 12", "KeyboardRotationAngleValue = 360"})
    EXPECT_TRUE(FileHas(line)) << line << "\n" << Slurp(SettingsFile());
  // A radius typed as 0 is 1, the built-in value: nothing of it is saved.
  EXPECT_FALSE(FileHas("FlyCollisionSphereRadius")) << Slurp(SettingsFile());
  EXPECT_EQ(Host("settings get FollowGroundAltitude GravityAxis").out,
            "FollowGroundAltitude=12.5\nGravityAxis=1\n");

  // Nothing changed: only the save, no gravity or ground for the viewers.
  HostRun again = Host("options --page Navigation --press ok");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Lines(again.out, {"gravity"}) + Lines(again.out, {"ground"}), 0) << again.out;
}

// A value past a widget's ends is refused with the widget's range, never kept at the nearer end
// in silence: nothing is committed.
TEST_F(HostNavigationTest, AValuePastAWidgetsEndsIsRefusedWithItsRange) {
  const struct {
    const char* page;
    const char* input;
    const char* words;
  } rows[] = {
      {"Performance", "StaticSlider=99", "a number from 0 to 40"},
      {"Navigation", "RotationAngleSlider=400", "a number from 0 to 360"},
      {"Navigation", "RotationAngleSlider=-1", "a number from 0 to 360"},
  };
  for (const auto& row : rows) {
    const HostRun run =
        Host(std::string("options --page ") + row.page + " --do " + row.input + " --press ok");
    EXPECT_EQ(run.status, 2) << row.input;
    EXPECT_NE(run.err.find(row.words), std::string::npos) << row.input << ": " << run.err;
    EXPECT_FALSE(fs::exists(SettingsFile())) << row.input << "\n" << Slurp(SettingsFile());
  }
}

// The speed commands follow the speed mode in force: Cancel, like Reset, puts them back.
TEST_F(HostNavigationTest, CancelAndResetGiveTheSpeedCommandsBackTheirAvailability) {
  // The text is appended after "--press ", so the second entry becomes two presses, reset and then
  // ok.
  for (const char* press : {"cancel", "reset --press ok"}) {
    HostRun r = Host(std::string("options --page Navigation --do CustomSpeed=on --press ") + press);
    ASSERT_EQ(r.status, 0) << press << "\n" << r.err;
    // The last message of each kind decides: unavailable must come after available. The colon and
    // blank before the word keep the search for "available" from matching "unavailable".
    const std::size_t on = r.out.rfind("command header MoreSpeed: available");
    const std::size_t off = r.out.rfind("command header MoreSpeed: unavailable");
    ASSERT_NE(on, std::string::npos) << press << "\n" << r.out;
    EXPECT_TRUE(off != std::string::npos && off > on) << press << "\n" << r.out;
    EXPECT_GT(Lines(r.out, {"command header LessSpeed: unavailable"}), 0) << press << "\n" << r.out;
  }
}

TEST_F(HostNavigationTest, ResetAndOKPushGravityAndGroundEvenWhenTheyDidNotChange) {
  std::ofstream(admin_ / "Visualization.toml") << "GravityAxis = 2\n";
  HostRun reset = Host("options --page Navigation --do MouseSpeedSlider=35 --press reset --press ok");
  ASSERT_EQ(reset.status, 0) << reset.err;
  EXPECT_EQ(Lines(reset.out, {"viewer 1 (3D with navigation): gravity 0"}), 1) << reset.out;
  EXPECT_EQ(Lines(reset.out, {"viewer 1 (3D with navigation): ground (0 1 0) (0 0 1)"}), 1) << reset.out;
  EXPECT_FALSE(fs::exists(SettingsFile()) && FileHas("MouseSpeedValue")) << Slurp(SettingsFile());
}

TEST_F(HostNavigationTest, BadInputIsRefusedAndNothingIsCommitted) {
  ASSERT_EQ(Host("settings set FollowGroundAltitude=3 --save").status, 0);
  const std::string saved = Slurp(SettingsFile());
  struct Case {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--do GravityCheckButton=on --do NoSuchEditor=1", "unknown key NoSuchEditor"},
      {"--do GravityCheckButton=on --do FollowGroundButton=on --do HeightEditor=12,5",
       "bad value \"12,5\" for HeightEditor: expected a number"},
      {"--do GravityCheckButton=on --do FollowGroundButton=on --do HeightEditor=",
       "bad value \"\" for HeightEditor"},
      {"--do GravityCheckButton=on --do FollowGroundButton=on --do HeightEditor=1e39", "expected a number"},
      {"--do FlyCheckButton=on --do SphereCollisionButton=on --do SphereRadiusEditor=two",
       "expected a number"},
      // Gravity is off: the ground following and its height are grey.
      {"--do HeightEditor=5", "HeightEditor is insensitive"},
      {"--do CustomSlider=500", "CustomSlider is insensitive"},
      {"--do GravityRadioButtonX=off", "choose GravityRadioButtonY or GravityRadioButtonZ instead"},
      {"--do MouseSpeedFrame=1", "ambiguous key MouseSpeedFrame"},
  };
  for (const Case& c : cases) {
    HostRun r = Host(std::string("options --page Navigation ") + c.arguments + " --press ok");
    EXPECT_EQ(r.status, 2) << c.arguments << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
    EXPECT_NE(r.err.find("nothing was committed"), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.out, {"viewer ", "): "}), 0) << c.arguments << "\n" << r.out;
    EXPECT_EQ(Slurp(SettingsFile()), saved) << c.arguments;
  }
}
#ifdef VUN_HAVE_QT
TEST_F(HostNavigationTest, ThePictureOfTheTabNeedsNoDisplay) {
  const fs::path dir = root_ / "png";
  // The system's font library keeps caches it never frees; that is not ours to report.
  HostRun r = Host("options --png '" + dir.string() + "' --page Navigation", "ASAN_OPTIONS=detect_leaks=0");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_GT(fs::file_size(dir / "Navigation.png"), 1000u);
}
#endif
}  // namespace
