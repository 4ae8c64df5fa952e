// An OK without input writes no settings file: a new user who opens any tab of the options
// dialog and presses OK finds his settings folder as empty as before. The tabs are those the
// host prints, so a new tab joins without a new line here.
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "VUNHostRunTest.h"

namespace {

class HostNoInputNoWriteTest : public VUNHostRunTest {
 protected:
  // The titles of the tabs, as `vunhost options` prints them.
  std::vector<std::string> Tabs() {
    const VUNHostRun run = Host("options --text");
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> tabs;
    const std::regex tab("^tab \"([^\"]+)\"");
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, tab)) tabs.push_back(m[1]);
    }
    return tabs;
  }
  // The settings files of the user's folder; save locks ("<file>.lock") are none.
  std::vector<std::string> UserFiles() const {
    std::vector<std::string> files;
    for (const auto& f : std::filesystem::directory_iterator(user_)) {
      const std::string name = f.path().filename().string();
      if (f.path().extension() == ".lock") continue;
      files.push_back(name);
    }
    return files;
  }
};

TEST_F(HostNoInputNoWriteTest, AnOkOnEveryTabOfANewUserWritesNoSettingsFile) {
  const std::vector<std::string> tabs = Tabs();
  ASSERT_GE(tabs.size(), 7u);
  for (const std::string& tab : tabs) {
    SCOPED_TRACE(tab);
    std::filesystem::remove_all(user_);
    std::filesystem::create_directories(user_);
    const VUNHostRun run = Host("options --page '" + tab + "' --press ok");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(UserFiles(), std::vector<std::string>{});
  }
}

// OK and Cancel without input print no change: the viewers, windows and commands already show
// what the store holds, stored values of the user's own included.
TEST_F(HostNoInputNoWriteTest, OKAndCancelWithoutInputPrintNoChangeOnAnyTab) {
  ASSERT_EQ(
      Host("settings set StaticLOD=2 TransparencyMode=0 BackgroundRGB=10,20,30 FlySpeedMode=1 --save").status,
      0);
  const std::vector<std::string> tabs = Tabs();
  ASSERT_GE(tabs.size(), 7u);
  for (const std::string& tab : tabs)
    for (const char* press : {"ok", "cancel"}) {
      SCOPED_TRACE(tab + " " + press);
      const VUNHostRun run = Host("options --page '" + tab + "' --press " + press);
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out,
                std::string("options dialog closed (") + (press[0] == 'o' ? "OK" : "Cancel") + ")\n");
    }
}

// A stored ground following at 12.5 is shown as the default again after the page's Reset, and
// an OK then saves the default: the user's file no longer names them.
TEST_F(HostNoInputNoWriteTest, TheNavigationResetShowsAndSavesTheDefaultGroundFollowing) {
  ASSERT_EQ(Host("settings set FollowGroundMode=true FollowGroundAltitude=12.5 --save").status, 0);
  VUNHostRun run = Host("options --page Navigation --press reset --text");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, {"\"FollowGroundButton\"", "unchecked"}), 1) << run.out;
  EXPECT_EQ(Lines(run.out, {"\"HeightEditor\"", "text=\"1.7\""}), 1) << run.out;
  EXPECT_EQ(Lines(run.out, {"\"FollowGroundLock\"", "Height above the ground: Default value"}), 1) << run.out;
  run = Host("options --page Navigation --press reset --press ok");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string saved = Slurp(user_ / "Visualization.toml");
  EXPECT_EQ(saved.find("FollowGround"), std::string::npos) << saved;
}

}  // namespace
