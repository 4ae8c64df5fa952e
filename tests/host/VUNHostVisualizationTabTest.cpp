// End-to-end runs of `vunhost options --page Visualization`: a colour chosen as a user would
// and OK reach the settings file and the windows and viewers, Cancel leaves the file, and a
// colour, dashed or weight combo refuses a value of the wrong kind.
#include <filesystem>
#include <string>

#include "VUNHostRunTest.h"

namespace {
namespace fs = std::filesystem;

// Plays the Visualization page through --do steps followed by a --press, then compares the exit
// status, the printed window and viewer lines, and Visualization.toml in the fixture's user
// folder. Each Host call is a run of its own, so what one run hands to the next goes through the
// saved settings. That is why several tests finish with a `settings get` or a fresh read of the
// file. Refused input has to leave no settings file behind.
class HostVisualizationTabTest : public VUNHostRunTest {
 protected:
  fs::path SettingsFile() const { return user_ / "Visualization.toml"; }
};

TEST_F(HostVisualizationTabTest, TheTabIsPrintedBesidePerformance) {
  VUNHostRun r = Host("options --text");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out, {"tab \"Visualization\" (VUNVisualizationToolsEditor)"}), 1) << r.out;
  EXPECT_EQ(Lines(r.out, {"VUNAAliasingFrame \"AAlFrame\" @2,0"}), 1) << r.out;
  // At look level 1 the AAlFrame frame is gone from the page, while VDOFrame is still expected, at
  // 4,0.
  VUNHostRun small = Host("options --page Visualization --look 1");
  ASSERT_EQ(small.status, 0) << small.err;
  EXPECT_EQ(Lines(small.out, {"\"AAlFrame\""}), 0) << small.out;
  EXPECT_EQ(Lines(small.out, {"VUNVisuDisplayOptionsFrame \"VDOFrame\" @4,0"}), 1) << small.out;
}

TEST_F(HostVisualizationTabTest, AColourAndOKReachTheSettingsFileAndTheViewers) {
  VUNHostRun ok = Host(
      "options --page Visualization --do ColorBackground=10,20,30 "
      "--do ColorSelectedElement=255,0,0 --do DashedPreSelectedElement=7 --press ok");
  ASSERT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(Lines(ok.out, {"options dialog closed (OK)"}), 1) << ok.out;
  // Components are entered as 0 to 255 and printed as fractions of 255: 10/255 = 0.039, 20/255 =
  // 0.078 and 30/255 = 0.118.
  for (const char* window :
       {"window 1: background 0.039 0.078 0.118", "window 2: background 0.039 0.078 0.118"})
    EXPECT_EQ(Lines(ok.out, {window}), 1) << ok.out;
  EXPECT_EQ(Lines(ok.out, {"viewer 1 (3D with navigation): colour 251 1 0 0"}), 1) << ok.out;
  EXPECT_EQ(Lines(ok.out, {"viewer 2 (2D with navigation): colour 251 1 0 0"}), 1) << ok.out;
  EXPECT_EQ(Lines(ok.out, {"jittering samples 0"}), 2) << ok.out;
  const std::string file = Slurp(SettingsFile());
  EXPECT_NE(file.find("BackgroundRGB = [10, 20, 30]"), std::string::npos) << file;
  EXPECT_NE(file.find("SelectedElementRGB = [255, 0, 0]"), std::string::npos) << file;
  EXPECT_NE(file.find("PreselectedElementLinetype = 7"), std::string::npos) << file;
  EXPECT_EQ(Host("settings get BackgroundRGB").out, "BackgroundRGB=10,20,30\n");
}

TEST_F(HostVisualizationTabTest, TheBorderEdgesThicknessAloneRedrawsButLeavesTheWindows) {
  // The box must be switched on before the thickness is set, because the thickness combo is
  // insensitive while the box is unchecked.
  VUNHostRun ok = Host(
      "options --page Visualization --do BorderEdgesMode=on --do BorderEdgesThickness=4 "
      "--press ok");
  ASSERT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(Lines(ok.out, {"window "}), 0) << ok.out;
  // The text stops after the first digit, so it matches every colour number that begins with 2;
  // five such lines are expected for this viewer.
  EXPECT_EQ(Lines(ok.out, {"viewer 1 (3D with navigation): colour 2"}), 5) << ok.out;
  EXPECT_NE(Slurp(SettingsFile()).find("BorderEdgesThickness = 4"), std::string::npos);
}

TEST_F(HostVisualizationTabTest, CancelLeavesTheFileAsItWas) {
  // A saved colour gives the later comparison real content: a Cancel that wrote 10,20,30 would
  // differ from the stored 1,2,3.
  ASSERT_EQ(Host("settings set BackgroundRGB=1,2,3 --save").status, 0);
  const std::string before = Slurp(SettingsFile());
  VUNHostRun cancel = Host("options --page Visualization --do ColorBackground=10,20,30 --press cancel");
  ASSERT_EQ(cancel.status, 0) << cancel.err;
  EXPECT_EQ(Lines(cancel.out, {"options dialog closed (Cancel)"}), 1) << cancel.out;
  EXPECT_EQ(Lines(cancel.out, {"window "}), 0) << cancel.out;
  EXPECT_EQ(Slurp(SettingsFile()), before);
}

// The scale display reaches the 3D viewer as the radio is clicked; Cancel gives it back the
// stored value.
TEST_F(HostVisualizationTabTest, CancelGivesTheViewersTheStoredScaleDisplayBack) {
  VUNHostRun cancel = Host("options --page Visualization --do VDOFrame/Off=on --press cancel");
  ASSERT_EQ(cancel.status, 0) << cancel.err;
  const std::size_t off = cancel.out.find("viewer 1 (3D with navigation): current scale display 0");
  // Searching from the end finds the last report of 1, which must come after the first report of
  // 0. A 1 printed only before the click would not pass.
  const std::size_t on = cancel.out.rfind("viewer 1 (3D with navigation): current scale display 1");
  ASSERT_NE(off, std::string::npos) << cancel.out;
  EXPECT_TRUE(on != std::string::npos && on > off) << cancel.out;
  EXPECT_EQ(Host("settings get DisplayCurrentScale").out, "DisplayCurrentScale=true\n");
}

TEST_F(HostVisualizationTabTest, AValueOfTheWrongKindIsRefusedAndNothingIsCommitted) {
  struct Case {
    const char* action;
    const char* message;
  } cases[] = {
      {"ColorBackground=10,20,256", "expected R,G,B with each component from 0 to 255"},
      {"ColorBackground=-1,20,30", "expected R,G,B"},
      {"ColorBackground=10,20", "expected R,G,B"},
      {"ColorBackground=10,20,30,40", "expected R,G,B"},
      {"ColorBackground=red", "expected R,G,B"},
      {"DashedPreSelectedElement=64", "expected an index from 1 to 63"},
      {"BorderEdgesThickness=x", "expected an index from 1 to 8"},
      // The thickness follows the border edges box, unchecked by default.
      {"BorderEdgesThickness=3", "is insensitive"},
      {"On=on", "ambiguous key On"},
  };
  for (const Case& c : cases) {
    // The valid ColorHandle change comes first, so a run that committed its steps one by one would
    // leave a settings file and fail the check below.
    VUNHostRun r = Host(std::string("options --page Visualization --do ColorHandle=1,2,3 --do ") + c.action +
                        " --press ok");
    EXPECT_EQ(r.status, 2) << c.action << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.action << "\n" << r.err;
    // Both fragments together pick out the viewer report lines, such as "viewer 1 (3D with
    // navigation): ...", none of which may appear after a refusal.
    EXPECT_EQ(Lines(r.out, {"viewer ", "): "}), 0) << c.action << "\n" << r.out;
    EXPECT_FALSE(fs::exists(SettingsFile())) << c.action;
  }
}

#ifdef VUN_HAVE_QT
TEST_F(HostVisualizationTabTest, APictureOfTheTabNeedsNoDisplay) {
  const fs::path dir = root_ / "png";
  // The environment setting turns off leak detection in the child run, which matters only when it
  // is built with AddressSanitizer.
  VUNHostRun r =
      Host("options --png '" + dir.string() + "' --page Visualization", "ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(r.status, 0) << r.err;
  // file_size throws when the picture is missing, so this fails on an absent file as well as on
  // one of 1000 bytes or fewer.
  EXPECT_GT(fs::file_size(dir / "Visualization.png"), 1000u);
}
#endif
}  // namespace
