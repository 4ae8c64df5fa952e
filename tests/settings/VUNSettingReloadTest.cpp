// Following what other sessions save: a repository reloaded from its files merges them with
// this session's changes, keeps conflicts to decide, takes new administrator locks, waits for
// a writer holding the lock and keeps its values when a file turns out damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUNFileLock.h"
#include "VUNSettingTestSupport.h"

namespace {
using namespace vuntest;
using Result = VUNSettingRepository::ReloadResult;

class SettingReloadTest : public StoreTest {
 protected:
  static void Write(VUNSettingRepository& rep, const char* name, double value) {
    ASSERT_EQ(rep.WriteSetting(name, &value, 1), S_OK) << name;
  }
  // A second session on the same folders saves `name` = `value`.
  void SaveElsewhere(const char* name, double value) {
    VUNSettingStore store(Config());
    store.Define("Test", TestSchema());
    VUNSettingRepository* rep = store.Get("Test", false);
    ASSERT_NE(rep, nullptr);
    Write(*rep, name, value);
    ASSERT_EQ(rep->SaveRepository(), S_OK) << AllReports();
  }

  static std::vector<std::string> told;
  static void Listen(const char* repository, VUNSettingChange how, const std::vector<std::string>& names) {
    if (how != VUNSettingChange::Reload) return;
    for (const std::string& n : names) told.push_back(std::string(repository) + "." + n);
  }
};
std::vector<std::string> SettingReloadTest::told;

TEST_F(SettingReloadTest, UntouchedSettingsTakeTheSavedValuesAndEditsStay) {
  VUNSettingRepository& rep = Repo();
  EXPECT_EQ(rep.Reload(), Result::Unchanged);  // nothing happened to its files
  Write(rep, "Ratio", 2.5);                    // this session's edit, not saved yet
  SaveElsewhere("Count", 42);
  SaveElsewhere("Flag", 0);
  EXPECT_TRUE(rep.FilesChanged());

  told.clear();
  const VUNSettingChangeListener previous = VUNSettingRepository::SetChangeListener(&Listen);
  VUNSettingReload reload;
  EXPECT_EQ(rep.Reload(&reload), Result::Reloaded);
  VUNSettingRepository::SetChangeListener(previous);

  EXPECT_EQ(ReadInt(rep, "Count"), 42);
  EXPECT_EQ(ReadInt(rep, "Flag"), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(rep, "Ratio"), 2.5);
  EXPECT_EQ(reload.repository, "Test");
  EXPECT_EQ(reload.names, (std::vector<std::string>{"Flag", "Count"}));
  EXPECT_EQ(told, (std::vector<std::string>{"Test.Flag", "Test.Count"}));  // the viewers follow
  EXPECT_TRUE(rep.Conflicts().empty());
  EXPECT_FALSE(rep.FilesChanged());
  // Cancel returns to the saved values, not to those read at the start.
  ASSERT_EQ(rep.Rollback(), S_OK);
  EXPECT_EQ(ReadInt(rep, "Count"), 42);
  EXPECT_DOUBLE_EQ(ReadDouble(rep, "Ratio"), 0.5);

  // Both sessions' edits reach the file.
  Write(rep, "Ratio", 2.5);
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  VUNSettingRepository& later = Repo();
  EXPECT_EQ(ReadInt(later, "Count"), 42);
  EXPECT_EQ(ReadInt(later, "Flag"), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(later, "Ratio"), 2.5);
  EXPECT_TRUE(reports_.empty()) << AllReports();
}

struct ConflictCase {
  const char* name;
  bool keepTheirs;
  int saved;  // what the file holds after this session's save
};

class SettingConflictTest : public SettingReloadTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(SettingConflictTest, BothValuesStayUntilOneIsChosen) {
  const ConflictCase& c = GetParam();
  VUNSettingRepository& rep = Repo();
  Write(rep, "Count", 7);
  SaveElsewhere("Count", 9);
  ASSERT_EQ(rep.Reload(), Result::Reloaded);
  EXPECT_EQ(ReadInt(rep, "Count"), 7);  // the user's edit is kept
  const std::vector<VUNSettingConflict> conflicts = rep.Conflicts();
  ASSERT_EQ(conflicts.size(), 1u);
  EXPECT_EQ(conflicts[0].repository, "Test");
  EXPECT_EQ(conflicts[0].name, "Count");
  EXPECT_EQ(conflicts[0].mine, "7");
  EXPECT_EQ(conflicts[0].theirs, "9");
  EXPECT_EQ(rep.KeepMine("Flag"), E_INVALIDARG);  // in no conflict

  ASSERT_EQ(c.keepTheirs ? rep.KeepTheirs("Count") : rep.KeepMine("Count"), S_OK);
  EXPECT_TRUE(rep.Conflicts().empty());
  EXPECT_EQ(ReadInt(rep, "Count"), c.saved);
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  EXPECT_EQ(ReadInt(Repo(), "Count"), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Choices, SettingConflictTest,
                         ::testing::Values(ConflictCase{"KeepMine", false, 7},
                                           ConflictCase{"KeepTheirs", true, 9}),
                         [](const ::testing::TestParamInfo<ConflictCase>& info) { return info.param.name; });

TEST_F(SettingReloadTest, TheSameValueSavedElsewhereIsNoConflict) {
  VUNSettingRepository& rep = Repo();
  Write(rep, "Count", 9);
  SaveElsewhere("Count", 9);
  ASSERT_EQ(rep.Reload(), Result::Reloaded);
  EXPECT_TRUE(rep.Conflicts().empty());
  EXPECT_EQ(ReadInt(rep, "Count"), 9);
}

TEST_F(SettingReloadTest, ANewAdministratorLockTakesTheLockedValueAndRefusesTheEdit) {
  VUNSettingRepository& rep = Repo();
  Write(rep, "Count", 7);    // edited here: refused by the lock
  Write(rep, "Ratio", 4.0);  // edited here, not locked: stays
  WriteBytes(AdminFile(1), "Count = 30\nFlag = false\n\n[locks]\nCount = true\nFlag = true\n");
  VUNSettingReload reload;
  ASSERT_EQ(rep.Reload(&reload), Result::Reloaded);
  EXPECT_EQ(reload.names, (std::vector<std::string>{"Flag", "Count"}));
  EXPECT_EQ(ReadInt(rep, "Count"), 30);
  EXPECT_EQ(ReadInt(rep, "Flag"), 0);
  EXPECT_DOUBLE_EQ(ReadDouble(rep, "Ratio"), 4.0);
  EXPECT_TRUE(InfoOf(rep, "Count").IsLocked());
  const int value = 8;
  EXPECT_EQ(rep.WriteSetting("Count", &value, 1), E_ACCESSDENIED);

  // Only the edit is a refusal: Flag took the administrator's value untouched.
  const std::vector<VUNSettingRefusal> refusals = rep.TakeRefusals();
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0].name, "Count");
  EXPECT_EQ(refusals[0].mine, "7");
  EXPECT_NE(refusals[0].reason.find(AdminFile(1).string()), std::string::npos) << refusals[0].reason;
  EXPECT_TRUE(rep.TakeRefusals().empty());  // told once

  ASSERT_EQ(rep.SaveRepository(), S_OK);
  EXPECT_EQ(ReadBytes(UserFile()).find("Count"), std::string::npos);  // nothing of the refused edit
}

TEST_F(SettingReloadTest, NoReloadWhileTheWriterHoldsTheLock) {
  VUNSettingRepository& rep = Repo();
  fs::create_directories(UserDir());
  {
    VUNFileLock writer;
    std::string error;
    ASSERT_TRUE(writer.Acquire(UserFile().string() + ".lock", 0600, 1000, error)) << error;
    WriteBytes(UserFile(), "Count = 3\n");  // the writer's file, maybe not whole yet
    EXPECT_EQ(rep.Reload(), Result::WriterBusy);
    EXPECT_EQ(ReadInt(rep, "Count"), 5);
    WriteBytes(UserFile(), "Count = 31\n");  // done, then the lock goes
  }
  EXPECT_EQ(rep.Reload(), Result::Reloaded);
  EXPECT_EQ(ReadInt(rep, "Count"), 31);
}

TEST_F(SettingReloadTest, AFileReplacedWithGarbageIsReportedAndNothingIsLost) {
  WriteBytes(UserFile(), "Count = 12\nRatio = 3.5\n");
  VUNSettingRepository& rep = Repo();
  Write(rep, "Flag", 0);  // an edit of this session
  const std::string garbage = "Count = = =\n\x01\x02 not toml [[[\n";
  WriteBytes(UserFile(), garbage);
  ASSERT_EQ(rep.Reload(), Result::Reloaded);
  EXPECT_GE(ReportsMentioning(UserFile().string()), 1) << AllReports();
  // The values read before stand: none is lost to the damaged file.
  EXPECT_EQ(ReadInt(rep, "Count"), 12);
  EXPECT_DOUBLE_EQ(ReadDouble(rep, "Ratio"), 3.5);
  EXPECT_EQ(ReadInt(rep, "Flag"), 0);
  EXPECT_TRUE(rep.Conflicts().empty());
  const std::size_t reports = reports_.size();
  EXPECT_EQ(rep.Reload(), Result::Unchanged);  // reported once, not at every look
  EXPECT_EQ(reports_.size(), reports);

  // The save keeps the damaged file's copy and writes the session's values.
  ASSERT_EQ(rep.SaveRepository(), S_OK) << AllReports();
  EXPECT_EQ(ReadBytes(UserFile().string() + ".unreadable"), garbage);
  VUNSettingRepository& later = Repo();
  EXPECT_EQ(ReadInt(later, "Count"), 12);
  EXPECT_DOUBLE_EQ(ReadDouble(later, "Ratio"), 3.5);
  EXPECT_EQ(ReadInt(later, "Flag"), 0);
}

TEST_F(SettingReloadTest, AnOpenRepositoryTakesTheSettingsAddedElsewhere) {
  VUNSettingRepository* rep = NewStore().Get("Scratch", true);
  ASSERT_NE(rep, nullptr);
  {
    VUNSettingStore other(Config());
    VUNSettingRepository* writer = other.Get("Scratch", true);
    const int value = 4;
    ASSERT_EQ(writer->WriteSetting("Added", &value, 1), S_OK);
    ASSERT_EQ(writer->SaveRepository(), S_OK);
  }
  VUNSettingReload reload;
  ASSERT_EQ(rep->Reload(&reload), Result::Reloaded);
  EXPECT_EQ(reload.names, (std::vector<std::string>{"Added"}));
  EXPECT_EQ(ReadInt(*rep, "Added"), 4);
}

TEST_F(SettingReloadTest, AFollowingStoreReloadsWhatTheWatchReports) {
  VUNSettingStore& store = NewStore();
  store.Follow();
  EXPECT_TRUE(store.Following());
  VUNSettingRepository* rep = store.Get("Test", false);
  ASSERT_NE(rep, nullptr);
  EXPECT_TRUE(store.ApplyOutsideChanges().empty());

  // Its own save is no outside change.
  Write(*rep, "Ratio", 1.5);
  ASSERT_EQ(rep->SaveRepository(), S_OK);
  EXPECT_TRUE(store.ApplyOutsideChanges().empty());

  SaveElsewhere("Count", 77);
  const std::vector<VUNSettingReload> reloads = store.ApplyOutsideChanges();
  ASSERT_EQ(reloads.size(), 1u);
  EXPECT_EQ(reloads[0].repository, "Test");
  EXPECT_EQ(reloads[0].names, (std::vector<std::string>{"Count"}));
  EXPECT_EQ(ReadInt(*rep, "Count"), 77);
  EXPECT_TRUE(store.ApplyOutsideChanges().empty());

  // A lock held by the writer: the store waits, then reloads once the writer is done.
  {
    VUNFileLock writer;
    std::string error;
    ASSERT_TRUE(writer.Acquire(UserFile().string() + ".lock", 0600, 1000, error)) << error;
    WriteBytes(UserFile(), "Count = 78\n");
    EXPECT_TRUE(store.ApplyOutsideChanges().empty());
    EXPECT_TRUE(store.WaitsForWriter());
  }
  EXPECT_EQ(store.ApplyOutsideChanges().size(), 1u);
  EXPECT_FALSE(store.WaitsForWriter());
  EXPECT_EQ(ReadInt(*rep, "Count"), 78);
}

TEST_F(SettingReloadTest, AStoreFollowsAUserFolderCreatedLater) {
  VUNSettingStoreConfig config = Config();
  config.userDirs = {UserDir() / "not" / "yet"};
  VUNSettingStore& store = NewStore(config);
  store.Follow();
  VUNSettingRepository* rep = store.Get("Test", false);
  ASSERT_NE(rep, nullptr);
  WriteBytes(UserDir() / "not" / "yet" / "Test.toml", "Count = 64\n");
  // The folder's creation shows first; the file in it is found on that look.
  std::vector<VUNSettingReload> reloads;
  for (int look = 0; look < 3 && reloads.empty(); ++look) reloads = store.ApplyOutsideChanges();
  ASSERT_EQ(reloads.size(), 1u);
  EXPECT_EQ(ReadInt(*rep, "Count"), 64);
}
}  // namespace
