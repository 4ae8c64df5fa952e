// The VR tab through vunhost: the configuration manager's route (add a file, choose it, OK),
// the cluster overrides and the frequency reach the settings files on OK and not on Cancel;
// a cluster engine given on the command line shows its state; bad input stops the run with
// exit status 2 and nothing written.
#include <string>
#include <vector>

#include "VUNHostRunTest.h"

namespace {
// Gives each test two files below root_: cave.xml, which the file dialog accepts, and notes.txt,
// which exists but is refused because it does not match *.xml.
class HostVRTabTest : public VUNHostRunTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the lines after it write below root_.
    VUNHostRunTest::SetUp();
    config_ = root_ / "cave.xml";
    std::ofstream(config_) << "<vr/>\n";
    std::ofstream(root_ / "notes.txt") << "x\n";
  }
  // The manager opened, `config_` added and chosen, the manager's OK, then `more`.
  std::string ChooseConfig(const std::string& more) const {
    return "options --page VR --do ManageConfigBtn=click --do AddBtn=click --do 'FileDialog=" +
           config_.string() + "' --do SelectorList=1 --do SelectBtn=click --do VUNVRManageConfigDlg=ok " +
           more;
  }
  std::filesystem::path config_;
};

TEST_F(HostVRTabTest, ChangesAndOkReachTheSettingsFilesAndTheNextSessionShowsThem) {
  VUNHostRun run =
      Host(ChooseConfig("--do ClusterLODModeOverride_cmb=5 --do ClusterPixelCullingOverride_cmb=2 "
                        "--do MaxFreq=60 --do VRCursorLook=on --press ok"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "options dialog closed (OK)"), 1) << run.out;
  const std::string vr = Slurp(user_ / "VirtualReality.toml");
  EXPECT_EQ(Lines(vr, "MaxFrequency = 60"), 1) << vr;
  EXPECT_EQ(Lines(vr, "VRCursorLook = true"), 1) << vr;
  EXPECT_EQ(Lines(vr, "ActiveVRConfig = \"" + config_.string() + "\""), 1) << vr;
  // A single configuration is written as a plain string; a list of several is written as an array,
  // as the test with two hundred configurations expects.
  EXPECT_EQ(Lines(vr, "VRConfigs = \"" + config_.string() + "\""), 1) << vr;
  const std::string cluster = Slurp(user_ / "VisualizationCluster.toml");
  // The match is on part of a line: the key in the file is ClusterLODMode, which contains this
  // text. The exact names are checked in ClusterSettingsAreStoredUnderTheirLockNames.
  EXPECT_EQ(Lines(cluster, "LODMode = 5"), 1) << cluster;
  EXPECT_EQ(Lines(cluster, "PixelCulling = 2"), 1) << cluster;

  // A new process with no input prints the page as it loads from the files, so these values have
  // made the full way through saving and reading.
  run = Host("options --page VR");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, {"\"VRConfigEdt\"", ("text=\"" + config_.string() + "\"").c_str()}), 1) << run.out;
  EXPECT_EQ(Lines(run.out, {"\"ClusterLODModeOverride_cmb\"", "select=5"}), 1) << run.out;
  EXPECT_EQ(Lines(run.out, {"\"MaxFreq\"", "text=\"60\""}), 1) << run.out;
  // The blank before "checked" matters: without it the text would also match "unchecked".
  EXPECT_EQ(Lines(run.out, {"\"VRCursorLook\"", " checked"}), 1) << run.out;

  // The manager lists the configuration kept.
  run = Host("options --page VR --do ManageConfigBtn=click");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, {"\"SelectorList\"", config_.c_str(), "No configuration"}), 1) << run.out;
}

// The cluster overrides are stored under the names their locks carry: an administrator's lock
// of one greys its combo; a user's file under the names of earlier versions shows its values
// and the OK writes them under the names.
TEST_F(HostVRTabTest, ClusterSettingsAreStoredUnderTheirLockNames) {
  // The administrator's file supplies both the value 2 and the lock, and the user's file has no
  // entry for frustum culling. So select=2 together with "insensitive" can come only from the
  // administrator.
  std::ofstream(admin_ / "VisualizationCluster.toml")
      << "ClusterFrustumCulling = 2\n[locks]\nClusterFrustumCulling = true\n";
  std::ofstream(user_ / "VisualizationCluster.toml") << "# tuned\nLODMode = 4\nPixelCulling = 3\n";
  VUNHostRun run = Host("options --page VR");
  ASSERT_EQ(run.status, 0) << run.err;
  // Reading the earlier names is silent: the user gets no warning about them.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Lines(run.out, {"\"ClusterFrustumCullingOverride_cmb\"", "select=2", "insensitive"}), 1)
      << run.out;
  EXPECT_EQ(Lines(run.out, {"\"ClusterLODModeOverride_cmb\"", "select=4"}), 1) << run.out;
  EXPECT_EQ(Lines(run.out, {"\"ClusterPixelCullingOverride_cmb\"", "select=3"}), 1) << run.out;

  // Input to the locked combo stops the run with status 2 and does not skip to the OK.
  run = Host("options --page VR --do ClusterFrustumCullingOverride_cmb=1 --press ok");
  EXPECT_EQ(run.status, 2) << run.out;
  // Only the frequency is changed here, which is kept in another file. The OK still moves the
  // cluster values to their new names.
  run = Host("options --page VR --do MaxFreq=30 --press ok");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string cluster = Slurp(user_ / "VisualizationCluster.toml");
  // The whole file is compared: the user's comment stays, the earlier names are gone, and the
  // locked administrator value has not been copied in.
  EXPECT_EQ(cluster, "# tuned\nClusterLODMode = 4\nClusterPixelCulling = 3\n");
}

// A list of configurations longer together than 16,384 bytes is kept through the manager's
// OK, the save and the next session.
TEST_F(HostVRTabTest, AListOfTwoHundredConfigurationsIsKept) {
  std::filesystem::create_directories(root_ / "cfg");
  std::string adds;
  std::vector<std::string> paths;
  for (int i = 0; i < 200; ++i) {
    std::string path = (root_ / "cfg" / (std::to_string(i) + "-")).string();
    // Pads each path to 103 characters before ".xml", so 107 in all: 200 paths make 21,400 bytes,
    // well over 16,384. With 60 characters so far, 43 are added. A root folder that is already too
    // long still gets one, so the total only grows. The number at the start of the file name keeps
    // the paths distinct.
    path += std::string(path.size() < 103 ? 103 - path.size() : 1, 'w') + ".xml";
    std::ofstream(path) << "<vr/>\n";
    paths.push_back(path);
    // Every file needs its own click on AddBtn followed by its own answer to the file dialog.
    adds += "--do AddBtn=click --do 'FileDialog=" + path + "' ";
  }
  VUNHostRun run = Host("options --page VR --do ManageConfigBtn=click " + adds +
                        "--do SelectorList=200 --do SelectBtn=click --do VUNVRManageConfigDlg=ok --press ok");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string vr = Slurp(user_ / "VirtualReality.toml");
  for (const std::string& path : paths)
    EXPECT_EQ(Lines(vr, {"VRConfigs = [", ("\"" + path + "\"").c_str()}), 1);
  EXPECT_EQ(Lines(vr, "ActiveVRConfig = \"" + paths.back() + "\""), 1) << vr;

  run = Host("options --page VR --do ManageConfigBtn=click");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, {"\"VRConfigEdt\"", ("text=\"" + paths.back() + "\"").c_str()}), 1) << run.out;
  EXPECT_EQ(Lines(run.out, {"\"SelectedConfigEdt\"", paths.back().c_str()}), 1) << run.out;
  EXPECT_EQ(Lines(run.out, {"\"SelectorList\"", paths.front().c_str(), paths.back().c_str()}), 1);
}

// The manager's window grows in its column 0, which holds the list and its buttons.
TEST_F(HostVRTabTest, TheManagersColumnZeroIsResizable) {
  const VUNHostRun run = Host("options --page VR --do ManageConfigBtn=click");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, {"VUNVRManageConfigDlg \"VUNVRManageConfigDlg\"", " resizableColumns=0 "}), 1)
      << run.out;
}

TEST_F(HostVRTabTest, CancelLeavesTheSettingsFilesAsTheyWere) {
  // Saves a known state first, so that the cancelled run has a chosen configuration and a
  // frequency of 60 that it could spoil.
  ASSERT_EQ(Host(ChooseConfig("--do MaxFreq=60 --press ok")).status, 0);
  const std::string before = Slurp(user_ / "VirtualReality.toml");
  // The manager is closed with its own OK after "No configuration" is chosen. That OK only hands
  // the choice to the page; the Cancel of the options dialog must still drop it along with the
  // other edits.
  const VUNHostRun run = Host(
      "options --page VR --do ManageConfigBtn=click --do SelectorList=0 --do SelectBtn=click "
      "--do VUNVRManageConfigDlg=ok --do MaxFreq=75 --do ClusterLODModeOverride_cmb=3 --press cancel");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "options dialog closed (Cancel)"), 1) << run.out;
  EXPECT_EQ(Slurp(user_ / "VirtualReality.toml"), before);
  // Neither run may create this file: the first changed no cluster value and the second was
  // cancelled.
  EXPECT_FALSE(std::filesystem::exists(user_ / "VisualizationCluster.toml"));
}

// Here the manager is cancelled but the page is accepted. The saved frequency proves that the OK
// did write the file, so the missing configuration entries are due to the manager's Cancel.
TEST_F(HostVRTabTest, TheManagersCancelWritesNothingOfIt) {
  const VUNHostRun run = Host(
      "options --page VR --do ManageConfigBtn=click --do AddBtn=click --do 'FileDialog=" + config_.string() +
      "' --do SelectorList=activate:1 --do VUNVRManageConfigDlg=cancel --do MaxFreq=20 --press ok");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string vr = Slurp(user_ / "VirtualReality.toml");
  EXPECT_EQ(Lines(vr, "MaxFrequency = 20"), 1) << vr;
  EXPECT_EQ(Lines(vr, "VRConfigs"), 0) << vr;
  // Checked separately because "ActiveVRConfig" does not contain "VRConfigs", so the line above
  // would not notice it.
  EXPECT_EQ(Lines(vr, "ActiveVRConfig"), 0) << vr;
}

// With VUNRecordReplay=1 the part of the path up to and including InputData is dropped:
// root_/InputData/vr/wall.xml is reported and saved as vr/wall.xml, which does not depend on where
// the test folder lies.
TEST_F(HostVRTabTest, AReplayedSessionKeepsThePathBelowItsInputData) {
  std::filesystem::create_directories(root_ / "InputData" / "vr");
  const std::filesystem::path recorded = root_ / "InputData" / "vr" / "wall.xml";
  std::ofstream(recorded) << "<vr/>\n";
  const VUNHostRun run = Host(
      "options --page VR --do ManageConfigBtn=click --do AddBtn=click --do 'FileDialog=" + recorded.string() +
          "' --do VUNVRManageConfigDlg=ok --press ok",
      "VUNRecordReplay=1");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, "VUNVRManageConfigDlg >> ODT"), 1) << run.out;
  EXPECT_EQ(Lines(run.out, "VUNVRManageConfigDlg >> selection vr/wall.xml"), 1) << run.out;
  EXPECT_EQ(Lines(Slurp(user_ / "VirtualReality.toml"), "VRConfigs = \"vr/wall.xml\""), 1);
}

// The states given with --cluster appear as words in the read-only default boxes: lod=5 as
// "Spherical", off as "Not active" and on as "Active".
TEST_F(HostVRTabTest, AClusterEngineOnTheCommandLineShowsItsState) {
  VUNHostRun run = Host("options --page VR --cluster lod=5,frustum=off,mouse=on");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out, {"\"ClusterLODModeDefault_Edt\"", "text=\"Spherical\""}), 1) << run.out;
  EXPECT_EQ(Lines(run.out, {"\"ClusterFrustumCullingDefault_Edt\"", "text=\"Not active\""}), 1) << run.out;
  // The blank before the closing quote is part of the widget's name as the page prints it; without
  // it the line is not found.
  EXPECT_EQ(Lines(run.out, {"\"ClusterMouseModeDefault_Edt \"", "text=\"Active\""}), 1) << run.out;
  // Without a cluster each state box says so.
  run = Host("options --page VR");
  EXPECT_EQ(Lines(run.out, {"\"ClusterLODModeDefault_Edt\"", "text=\"No cluster\""}), 1) << run.out;
}

TEST_F(HostVRTabTest, BadInputStopsTheRunWithNothingWritten) {
  // Leaves the file dialog open, so the FileDialog input that a row adds has a window to go to.
  const std::string manager = "--do ManageConfigBtn=click --do AddBtn=click ";
  // Several rows depend on what is open. With nothing added the manager's list holds only "No
  // configuration", so its valid range is 0 to 0. The last two rows use keys of windows that were
  // never opened, and these are refused as unknown.
  const struct {
    std::string input;
    const char* message;
  } rows[] = {
      {manager + "--do FileDialog=" + (root_ / "missing.xml").string(), "the path of an existing file"},
      {manager + "--do FileDialog=" + (root_ / "notes.txt").string(), "a file matching *.xml"},
      {"--do ManageConfigBtn=click --do SelectorList=3", "a line index from 0 to 0"},
      {"--do ManageConfigBtn=click --do SelectorList=activate:0,1", "activate:N"},
      {"--do MaxFreq=abc", "a whole number"},
      {"--do MaxFreq=12.5", "a whole number"},
      {"--do ClusterLODModeOverride_cmb=6", "a line index from 0 to 5"},
      {"--do VRConfigEdt=/x.xml", "refused the input"},
      {"--do FileDialog=/x.xml", "unknown key FileDialog"},
      {"--do VUNVRManageConfigDlg=ok", "unknown key VUNVRManageConfigDlg"},
  };
  for (const auto& row : rows) {
    // A valid frequency precedes the bad input and an OK follows it. If the run carried on past
    // the error, 33 would be saved and the folder would no longer be empty.
    const VUNHostRun run = Host("options --page VR --do MaxFreq=33 " + row.input + " --press ok");
    EXPECT_EQ(run.status, 2) << row.input << "\n" << run.out;
    EXPECT_NE(run.err.find(row.message), std::string::npos) << row.input << "\n" << run.err;
    EXPECT_NE(run.err.find("nothing was committed"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(user_)) << row.input;
  }
  // The cluster state is checked as an option of its own and takes 1 to 5, whereas the override
  // combo takes line indexes from 0 to 5.
  const VUNHostRun run = Host("options --page VR --cluster lod=9");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--cluster: bad value \"9\" for the cluster state lod: expected 1 to 5"),
            std::string::npos)
      << run.err;
}
}  // namespace
