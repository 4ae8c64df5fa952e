// Saves that keep what is in the file: a hand-edited file changed line by line, two sessions
// (and two processes) saving the same file, damaged lines, and reals as people write them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "VUNFileLock.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNSettingFile.h"
#include "VUNSettingTestSupport.h"
#include "VUNStandardRepositories.h"

namespace {
using namespace vuntest;

// Checks what a save does to text that is already in a settings file: which lines it edits,
// inserts, drops or leaves byte for byte. A typical case writes raw bytes, opens a repository on
// them, changes settings through it, saves, and compares the file with the expected text. Other
// cases open several repositories on one folder, fork child processes or hold the lock file, to
// check how saves combine when they meet. Problems met on the way end up in reports_, so a case
// can count one message or require silence.
class SettingMergeTest : public StoreTest {
 protected:
  // The assertion ends this helper, not the test that calls it: a refused write is recorded as a
  // failure and the caller runs on. The count is fixed at 1, so arrays such as Tint go through
  // WriteSetting directly.
  static void Write(VUNSettingRepository& rep, const char* name, double value) {
    ASSERT_EQ(rep.WriteSetting(name, &value, 1), S_OK) << name;
  }
};

TEST_F(SettingMergeTest, ASaveChangesOnlyTheLinesOfItsSettings) {
  // The text mixes one CRLF line, an equals sign without spaces, an array spread over four lines
  // and several comments, so tidying up one of them would show as a difference.
  const std::string before =
      "# set for the big monitor\n"
      "Flag = false   # I like it off\n"
      "\n"
      "Count = 7  # seven\r\n"
      "Pair = [\n"
      "  3,  # first\n"
      "  4,\n"
      "]\n"
      "Ratio=2.5\n"
      "# the end of the values\n"
      "\n"
      "[locks]  # only read from administrator files\n";
  WriteBytes(UserFile(), before);
  VUNSettingRepository& rep = Repo();
  EXPECT_EQ(ReadAll(rep, "Pair", 2), (std::vector<double>{3, 4}));
  Write(rep, "Count", 8);  // changed: its line, comment and line ending kept
  const char* names[] = {"Ratio"};
  ASSERT_EQ(rep.ResetToAdminValues(names, 1), S_OK);  // back to the administrator value: removed
  const int tint[3] = {1, 2, 3};
  ASSERT_EQ(rep.WriteSetting("Tint", tint, 3), S_OK);  // new: after the last value
  ASSERT_EQ(rep.SaveRepository(), S_OK) << AllReports();
  // The [locks] table had problems (reported at the load): it goes, and is kept in the copy.
  EXPECT_EQ(ReadBytes(UserFile()),
            "# set for the big monitor\n"
            "Flag = false   # I like it off\n"
            "\n"
            "Count = 8  # seven\r\n"
            "Pair = [\n"
            "  3,  # first\n"
            "  4,\n"
            "]\n"
            "Tint = [1, 2, 3]\n"
            "# the end of the values\n"
            "\n");
  EXPECT_EQ(ReadBytes(UserFile().string() + ".unreadable"), before);
}

TEST_F(SettingMergeTest, AnAdministratorSaveEditsItsLocksInPlace) {
  WriteBytes(AdminFile(1), "Count = 9\n\n[locks]\n# keep these\nCount = true  # policy\nFlag = true\n");
  VUNSettingRepository& admin = Repo(/*admin=*/true);
  // Unlocking takes the Flag line out instead of writing false. The new Ratio lock goes after the
  // last lock, and Free goes after the last value, ahead of the blank line and the table.
  ASSERT_EQ(admin.SetLock("Flag", false), S_OK);
  ASSERT_EQ(admin.SetLock("Ratio", true), S_OK);
  Write(admin, "Free", 3);
  ASSERT_EQ(admin.SaveRepository(), S_OK) << AllReports();
  EXPECT_EQ(ReadBytes(AdminFile(1)),
            "Count = 9\nFree = 3\n\n[locks]\n# keep these\nCount = true  # policy\nRatio = true\n");
}

TEST_F(SettingMergeTest, ANewFileGetsALocksTableAtItsEnd) {
  // The save has to end this line before it adds another, or Ratio would be joined to the 9. The
  // expected text also gains a blank line before the new table.
  WriteBytes(AdminFile(1), "Count = 9");  // no line ending at the end
  VUNSettingRepository& admin = Repo(/*admin=*/true);
  ASSERT_EQ(admin.SetLock("Count", true), S_OK);
  Write(admin, "Ratio", 1.5);
  ASSERT_EQ(admin.SaveRepository(), S_OK) << AllReports();
  EXPECT_EQ(ReadBytes(AdminFile(1)), "Count = 9\nRatio = 1.5\n\n[locks]\nCount = true\n");
}

// The case: one bad byte in a comment, then a save of another setting.
TEST_F(SettingMergeTest, ABadByteCostsNoValue) {
  WriteBytes(UserFile(VUNRepVisualization), "HaloMode = true\n# \xff\n");
  NewStore();
  VUNSettingRepository* viz = VUNSettingRepository::GetRepository(VUNRepVisualization);
  EXPECT_EQ(ReadInt(*viz, "HaloMode"), 1);
  const int lod = 7;
  ASSERT_EQ(viz->WriteSetting("DynamicLOD", &lod, 1), S_OK);
  ASSERT_EQ(viz->SaveRepository(), S_OK) << AllReports();
  // DynamicLOD is a real, so the integer 7 is written as 7.0. The new line goes above the trailing
  // comment, whose bad byte stays as it was.
  EXPECT_EQ(ReadBytes(UserFile(VUNRepVisualization)), "HaloMode = true\nDynamicLOD = 7.0\n# \xff\n");
  NewStore();
  VUNSettingRepository* again = VUNSettingRepository::GetRepository(VUNRepVisualization);
  EXPECT_EQ(ReadInt(*again, "HaloMode"), 1);
  EXPECT_EQ(ReadInt(*again, "DynamicLOD"), 7);
  EXPECT_TRUE(reports_.empty()) << AllReports();
}

TEST_F(SettingMergeTest, DamagedLinesAreReportedWithTheirNumbersAndTheRestIsKept) {
  WriteBytes(UserFile(), "Count = 7\nFlag = tru\nRatio = 2.5\nTint = [1, 2, \xcd\xad]\nPair = [5, 6]\n");
  VUNSettingRepository& rep = Repo();
  EXPECT_EQ(ReportsMentioning("line 2: column"), 1) << AllReports();
  EXPECT_EQ(ReportsMentioning("line 4: a character outside ASCII"), 1) << AllReports();
  EXPECT_EQ(reports_.size(), 2u) << AllReports();
  EXPECT_EQ(ReadInt(rep, "Count"), 7);
  EXPECT_EQ(ReadDouble(rep, "Ratio"), 2.5);
  EXPECT_EQ(ReadAll(rep, "Pair", 2), (std::vector<double>{5, 6}));
  Write(rep, "Free", 1);
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  // The two lines that could not be read are gone from the file, which is why the copy checked
  // next has to exist.
  EXPECT_EQ(ReadBytes(UserFile()), "Count = 7\nRatio = 2.5\nPair = [5, 6]\nFree = 1\n");
  EXPECT_TRUE(fs::exists(UserFile().string() + ".unreadable"));
}

TEST_F(SettingMergeTest, TwoSessionsSavingDifferentSettingsKeepBoth) {
  // Both sessions load before either saves, so the second knows nothing of Count = 11 when it
  // writes Ratio; its save has to merge with the file as it stands at that moment.
  VUNSettingRepository& first = Repo();
  VUNSettingRepository& second = Repo();
  Write(first, "Count", 11);
  Write(second, "Ratio", 3.5);
  ASSERT_EQ(first.SaveRepository(), S_OK);
  ASSERT_EQ(second.SaveRepository(), S_OK);
  // The same setting changed by both: the later save wins; nothing else changes.
  Write(first, "Flag", 0);
  Write(second, "Count", 13);
  const char* ratio[] = {"Ratio"};
  ASSERT_EQ(second.ResetToAdminValues(ratio, 1), S_OK);  // its own change undone: the line goes
  ASSERT_EQ(first.SaveRepository(), S_OK);
  ASSERT_EQ(second.SaveRepository(), S_OK);
  // Traced: Count goes from 11 to 13 with the second session's later save, Ratio = 3.5 is taken
  // out by its reset, and Flag comes from the first session.
  EXPECT_EQ(
      ReadBytes(UserFile()),
      "# Test settings of the user, written by vun; values equal to the administrator settings are left out\n"
      "Count = 13\n"
      "Flag = false\n");
  EXPECT_TRUE(reports_.empty()) << AllReports();
}

TEST_F(SettingMergeTest, ProcessesSavingAtOnceLoseNothing) {
  constexpr int kWriters = 4, kRounds = 25;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      VUNSettingStoreConfig config = Config();
      // A forked child works on its own copy of memory, so reports collected there could not reach
      // the parent. The outcome travels in the exit status instead.
      config.report = [](const std::string&) {};
      VUNSettingStore store(std::move(config));
      VUNSettingRepository* rep = store.Get("Scratch", true);
      // Each process writes a key of its own, so an update lost in the 100 saves that compete for
      // the file can leave a writer's key missing or short of 25.
      const std::string key = "Writer" + std::to_string(w);
      bool ok = rep != nullptr;
      for (int round = 1; ok && round <= kRounds; ++round) {
        const int value = round;
        ok = rep->WriteSetting(key.c_str(), &value, 1) == S_OK && rep->SaveRepository() == S_OK;
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  VUNSettingRepository* rep = NewStore().Get("Scratch", true);
  for (int w = 0; w < kWriters; ++w)
    EXPECT_EQ(ReadInt(*rep, ("Writer" + std::to_string(w)).c_str()), kRounds)
        << ReadBytes(UserFile("Scratch"));
  EXPECT_TRUE(reports_.empty()) << AllReports();
}

TEST_F(SettingMergeTest, ASaveWaitsForTheLockAndGivesUp) {
  VUNSettingStoreConfig config = Config();
  // A short wait keeps the test quick, since the other holder does not let go until the first save
  // has failed.
  config.saveLockTimeoutMs = 50;
  VUNSettingRepository* rep = NewStore(config).Get("Test", false);
  Write(*rep, "Count", 12);
  // No save has run yet, so the folder has to be made here before a lock file can be created in
  // it.
  fs::create_directories(UserDir());
  VUNFileLock other;
  std::string error;
  ASSERT_TRUE(other.Acquire(UserFile().string() + ".lock", 0600, 0, error)) << error;
  EXPECT_LT(rep->SaveRepository(), 0);
  EXPECT_EQ(ReportsMentioning("another program is saving it"), 1) << AllReports();
  EXPECT_FALSE(fs::exists(UserFile()));
  other.Release();
  EXPECT_EQ(rep->SaveRepository(), S_OK);  // the change is still to be saved
  EXPECT_NE(ReadBytes(UserFile()).find("Count = 12\n"), std::string::npos);
}

TEST_F(SettingMergeTest, TheFirstUserFolderWinsAndASaveIsReadBack) {
  const fs::path second = tmp_.path() / "second";
  WriteBytes(UserFile(), "Count = 21\n");
  WriteBytes(second / "Test.toml", "Count = 22\nRatio = 4.5\n");
  VUNSettingStoreConfig config = Config();
  config.userDirs = {UserDir(), second};
  VUNSettingRepository* rep = NewStore(config).Get("Test", false);
  EXPECT_EQ(ReadInt(*rep, "Count"), 21);
  EXPECT_DOUBLE_EQ(ReadDouble(*rep, "Ratio"), 0.5);  // the second file is not read at all
  Write(*rep, "Count", 23);
  ASSERT_EQ(rep->SaveRepository(), S_OK);
  VUNSettingRepository* again = NewStore(config).Get("Test", false);
  EXPECT_EQ(ReadInt(*again, "Count"), 23);
  EXPECT_EQ(ReadBytes(second / "Test.toml"), "Count = 22\nRatio = 4.5\n");
}

TEST_F(SettingMergeTest, ValuesFromALaterUserFolderMoveWithTheFirstSave) {
  const fs::path second = tmp_.path() / "second";
  WriteBytes(second / "Test.toml", "Count = 22\nRatio = 4.5\n");
  VUNSettingStoreConfig config = Config();
  config.userDirs = {UserDir(), second};
  VUNSettingRepository* rep = NewStore(config).Get("Test", false);
  Write(*rep, "Flag", 0);
  ASSERT_EQ(rep->SaveRepository(), S_OK);
  // The first folder's file now hides the second one: it must hold all the values.
  VUNSettingRepository* again = NewStore(config).Get("Test", false);
  EXPECT_EQ(ReadInt(*again, "Count"), 22);
  EXPECT_DOUBLE_EQ(ReadDouble(*again, "Ratio"), 4.5);
  EXPECT_EQ(ReadInt(*again, "Flag"), 0);
}

TEST_F(SettingMergeTest, ASaveNeverWritesAFileItCouldNotReadBack) {
  VUNSettingRepository* rep = NewStore().Get("Scratch", true);
  // Each value takes 7 digits plus a comma and a space, about 9000 bytes a setting. Forty settings
  // make some 360000 bytes, well above the limit of 262144.
  const std::vector<int> values(1000, 1000000);
  for (int k = 0; k < 40; ++k)
    ASSERT_EQ(rep->WriteSetting(("Big" + std::to_string(k)).c_str(), values.data(), 1000), S_OK);
  EXPECT_LT(rep->SaveRepository(), 0);
  EXPECT_EQ(ReportsMentioning("would be larger than 256 KiB"), 1) << AllReports();
  EXPECT_FALSE(fs::exists(UserFile("Scratch")));
}

// Reals of the attribute tables are floats: their files hold the shortest float text.
TEST_F(SettingMergeTest, RealsAreWrittenAsPeopleTypeThem) {
  EXPECT_EQ(VUNFormatTomlSingle(0.9f), "0.9");
  EXPECT_EQ(VUNFormatTomlSingle(0.01f), "0.01");
  EXPECT_EQ(VUNFormatTomlSingle(40.0f), "40.0");
  EXPECT_EQ(VUNFormatTomlSingle(1e-7f), "1e-07");
  NewStore();
  VUNSettingRepository* viz = VUNSettingRepository::GetRepository(VUNRepVisualization);
  // Widened to double, 0.9f is 0.8999999761581421. StaticLOD must lose those extra digits in its
  // file, while X_FirstAxis must keep them, although both are given the same number.
  const double typed = static_cast<double>(0.9f);  // as a float attribute passes it on
  ASSERT_EQ(viz->WriteAt(VUNVizSlot_StaticLOD, &typed, 1), S_OK);
  ASSERT_EQ(viz->SaveRepository(), S_OK);
  EXPECT_NE(ReadBytes(UserFile(VUNRepVisualization)).find("\nStaticLOD = 0.9\n"), std::string::npos);
  // The axes of named views are doubles: every digit stays.
  VUNSettingRepository* views = VUNSettingRepository::GetRepository(VUNRepNamedViews);
  ASSERT_EQ(views->WriteSetting("X_FirstAxis", &typed, 1), S_OK);
  ASSERT_EQ(views->SaveRepository(), S_OK);
  EXPECT_NE(ReadBytes(UserFile(VUNRepNamedViews)).find("\nX_FirstAxis = 0.8999999761581421\n"),
            std::string::npos);

  NewStore();
  float lod = 0;
  EXPECT_EQ(VUNSettingRepository::GetRepository(VUNRepVisualization)->ReadSetting("StaticLOD", &lod, 1),
            S_OK);
  // Exact equality is meant: the short text 0.9 has to parse back to the very same float, so that
  // leaving digits out loses nothing.
  EXPECT_EQ(lod, 0.9f);
  EXPECT_TRUE(reports_.empty()) << AllReports();
}
}  // namespace
