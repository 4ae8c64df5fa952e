// Atomic, durable replacement of files, and failure injection at every file operation of
// a save: the previous file stays intact and no temporary file is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "VUNAtomicFile.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNSettingTestSupport.h"
#include "VUNStandardRepositories.h"

namespace {
using namespace vuntest;

TEST(AtomicFile, CreatesAndReplaces) {
  TempDir tmp;
  const fs::path target = tmp.path() / "file.toml";
  std::string error;
  VUNAtomicWriteOptions options;
  ASSERT_TRUE(VUNWriteFileAtomically(target, "first\n", options, error)) << error;
  EXPECT_EQ(ReadBytes(target), "first\n");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(VUNWriteFileAtomically(target, "second\n", options, error)) << error;
  EXPECT_EQ(ReadBytes(target), "second\n");
  EXPECT_TRUE(HiddenEntries(tmp.path()).empty());
}

TEST(AtomicFile, RefusesToReplaceAFolder) {
  TempDir tmp;
  const fs::path target = tmp.path() / "file.toml";
  fs::create_directories(target / "inside");
  std::string error;
  EXPECT_FALSE(VUNWriteFileAtomically(target, "x", VUNAtomicWriteOptions{}, error));
  EXPECT_NE(error.find(target.string()), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_TRUE(HiddenEntries(tmp.path()).empty());
}

TEST(AtomicFile, AMissingFolderFails) {
  TempDir tmp;
  std::string error;
  EXPECT_FALSE(
      VUNWriteFileAtomically(tmp.path() / "missing" / "file.toml", "x", VUNAtomicWriteOptions{}, error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

// Every operation of a write fails once in turn; with small write calls there are many.
void FailEveryOperation(bool previousFileExists) {
  TempDir tmp;
  const fs::path target = tmp.path() / "file.toml";
  const std::string previous = "previous contents\n";
  if (previousFileExists) WriteBytes(target, previous);
  const std::string next(100, 'n');
  VUNFileFaults faults;
  VUNAtomicWriteOptions options;
  options.maxWriteChunk = 7;  // 15 write calls
  options.faults = &faults;
  int n = 1;
  for (;; ++n) {
    ASSERT_LT(n, 100) << "the write never succeeded";
    faults.FailNth(n);
    std::string error;
    if (VUNWriteFileAtomically(target, next, options, error)) break;
    EXPECT_NE(error.find("injected"), std::string::npos) << error;
    EXPECT_NE(error.find(tmp.path().string()), std::string::npos) << error;
    if (previousFileExists) {
      EXPECT_EQ(ReadBytes(target), previous) << "operation " << n;
    } else {
      EXPECT_FALSE(fs::exists(target)) << "operation " << n;
    }
    EXPECT_TRUE(HiddenEntries(tmp.path()).empty()) << "operation " << n;
  }
  // create, 15 writes, fsync, rename, fsync of the folder
  EXPECT_EQ(n, 1 + 15 + 1 + 1 + 1 + 1);
  EXPECT_EQ(ReadBytes(target), next);
  EXPECT_TRUE(HiddenEntries(tmp.path()).empty());
}

TEST(AtomicFile, FailureAtEveryOperationKeepsThePreviousFile) {
  FailEveryOperation(true);
}
TEST(AtomicFile, FailureAtEveryOperationLeavesNoNewFile) {
  FailEveryOperation(false);
}

TEST(AtomicFile, FaultsAreOneShot) {
  VUNFileFaults faults;
  EXPECT_FALSE(faults.Next());
  faults.FailNth(2);
  EXPECT_FALSE(faults.Next());
  EXPECT_TRUE(faults.Next());
  EXPECT_FALSE(faults.Next());
  faults.FailNth(1);
  faults.FailNth(0);
  EXPECT_FALSE(faults.Next());
}

TEST(AtomicFile, KeepCopyNeverReplacesAnOlderCopy) {
  TempDir tmp;
  const fs::path file = tmp.path() / "a.toml";
  WriteBytes(file, "one");
  fs::path copy;
  std::string error;
  ASSERT_TRUE(VUNKeepCopy(file, copy, error)) << error;
  EXPECT_EQ(copy, tmp.path() / "a.toml.unreadable");
  WriteBytes(file, "two");  // rewrites the same inode: the copy must not follow
  ASSERT_TRUE(VUNKeepCopy(file, copy, error)) << error;
  EXPECT_EQ(copy, tmp.path() / "a.toml.unreadable.1");
  EXPECT_EQ(ReadBytes(tmp.path() / "a.toml.unreadable"), "one");
  EXPECT_EQ(ReadBytes(tmp.path() / "a.toml.unreadable.1"), "two");
  EXPECT_FALSE(VUNKeepCopy(tmp.path() / "missing.toml", copy, error));
}

TEST(AtomicFile, ReadLimits) {
  TempDir tmp;
  std::string bytes, error;
  VUNFileIdentity id;
  EXPECT_EQ(VUNReadFileLimited(tmp.path() / "none", 100, bytes, id, error), VUNReadStatus::Missing);
  EXPECT_FALSE(id.exists);
  WriteBytes(tmp.path() / "ok", "12345");
  EXPECT_EQ(VUNReadFileLimited(tmp.path() / "ok", 5, bytes, id, error), VUNReadStatus::Ok);
  EXPECT_EQ(bytes, "12345");
  EXPECT_TRUE(id.exists);
  EXPECT_EQ(id, VUNStatFile(tmp.path() / "ok"));
  EXPECT_EQ(VUNReadFileLimited(tmp.path() / "ok", 4, bytes, id, error), VUNReadStatus::Failed);
  EXPECT_NE(error.find("too large"), std::string::npos);
  EXPECT_EQ(VUNReadFileLimited(tmp.path(), 100, bytes, id, error), VUNReadStatus::Failed);
  EXPECT_NE(error.find("folder"), std::string::npos);
  EXPECT_EQ(VUNReadFileLimited(tmp.path() / "ok" / "below", 100, bytes, id, error), VUNReadStatus::Failed);
}

TEST(AtomicFile, CreateDirectories) {
  TempDir tmp;
  std::string error;
  ASSERT_TRUE(VUNCreateDirectories(tmp.path() / "a" / "b", 0700, error)) << error;
  EXPECT_TRUE(fs::is_directory(tmp.path() / "a" / "b"));
  ASSERT_TRUE(VUNCreateDirectories(tmp.path() / "a" / "b", 0700, error)) << error;
  WriteBytes(tmp.path() / "file", "x");
  EXPECT_FALSE(VUNCreateDirectories(tmp.path() / "file" / "sub", 0700, error));
}

// ---------------------------------------------------------------------------------------
class SaveFailureTest : public StoreTest {};

// FailNthFileOperation for every N from 1 until a save succeeds.
TEST_F(SaveFailureTest, EveryOperationOfASave) {
  VUNSettingStore& store = NewStore();
  VUNSettingRepository* viz = store.Get(VUNRepVisualization, false);
  ASSERT_NE(viz, nullptr);
  const int halo = 1;
  ASSERT_EQ(viz->WriteSetting("HaloMode", &halo, 1), S_OK);
  ASSERT_EQ(viz->SaveRepository(), S_OK);
  const fs::path file = UserFile(VUNRepVisualization);
  const std::string previous = ReadBytes(file);
  const FileStamp stamp = Stamp(file);

  const double lod = 32.5;
  ASSERT_EQ(viz->WriteAt(VUNVizSlot_StaticLOD, &lod, 1), S_OK);
  int n = 1;
  for (;; ++n) {
    ASSERT_LT(n, 50) << "the save never succeeded";
    reports_.clear();
    store.FailNthFileOperation(n);
    const HRESULT hr = viz->SaveRepository();
    if (SUCCEEDED(hr)) break;
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(ReadBytes(file), previous) << "operation " << n;
    EXPECT_EQ(Stamp(file), stamp) << "operation " << n;
    EXPECT_TRUE(HiddenEntries(UserDir()).empty()) << "operation " << n;
    ASSERT_EQ(reports_.size(), 1u) << AllReports();
    EXPECT_NE(reports_[0].find(file.string()), std::string::npos) << reports_[0];
    EXPECT_NE(reports_[0].find("Input/output error"), std::string::npos) << reports_[0];
    double now = 0;
    EXPECT_EQ(viz->ReadAt(VUNVizSlot_StaticLOD, &now, 1), S_OK);  // the values stay as they were
    EXPECT_EQ(now, lod);
  }
  store.FailNthFileOperation(0);
  EXPECT_EQ(n, 6);  // create, one write, fsync, rename, fsync of the folder; the 6th is never reached
  EXPECT_NE(ReadBytes(file).find("StaticLOD = 32.5"), std::string::npos);
  EXPECT_TRUE(HiddenEntries(UserDir()).empty());
  EXPECT_TRUE(reports_.empty()) << AllReports();
}

TEST_F(SaveFailureTest, AProblemFileIsCopiedOnceAcrossFailedSaves) {
  WriteBytes(UserFile(), "Count = \"bad\"\n");
  VUNSettingStore& store = NewStore();
  VUNSettingRepository* rep = store.Get("Test", false);
  const int value = 11;
  ASSERT_EQ(rep->WriteSetting("Count", &value, 1), S_OK);
  for (int n = 1; n <= 5; ++n) {
    store.FailNthFileOperation(n);
    EXPECT_LT(rep->SaveRepository(), 0);
    EXPECT_EQ(ReadBytes(UserFile()), "Count = \"bad\"\n");
  }
  store.FailNthFileOperation(0);
  ASSERT_EQ(rep->SaveRepository(), S_OK);
  EXPECT_EQ(ReadBytes(UserFile().string() + ".unreadable"), "Count = \"bad\"\n");
  EXPECT_FALSE(fs::exists(UserFile().string() + ".unreadable.1"));
  EXPECT_TRUE(HiddenEntries(UserDir()).empty());
}

TEST_F(SaveFailureTest, ARealFailureIsReportedWithTheSystemError) {
  WriteBytes(tmp_.path() / "plainfile", "x");
  VUNSettingStoreConfig config = Config();
  config.userDirs = {tmp_.path() / "plainfile" / "vun"};  // cannot become a folder
  VUNSettingRepository* rep = NewStore(config).Get("Test", false);
  const int value = 11;
  ASSERT_EQ(rep->WriteSetting("Count", &value, 1), S_OK);
  EXPECT_EQ(rep->SaveRepository(), E_FAIL);
  ASSERT_FALSE(reports_.empty());
  EXPECT_NE(reports_.back().find("cannot save the Test settings"), std::string::npos) << AllReports();
  EXPECT_NE(reports_.back().find("Not a directory"), std::string::npos) << AllReports();
  EXPECT_EQ(ReadInt(*rep, "Count"), 11);
}

TEST_F(SaveFailureTest, AReadOnlyFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
  VUNSettingRepository& rep = Repo();
  const int value = 11;
  ASSERT_EQ(rep.WriteSetting("Count", &value, 1), S_OK);
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  const std::string previous = ReadBytes(UserFile());
  fs::permissions(UserDir(), fs::perms::owner_read | fs::perms::owner_exec);
  const int other = 12;
  ASSERT_EQ(rep.WriteSetting("Count", &other, 1), S_OK);
  EXPECT_EQ(rep.SaveRepository(), E_FAIL);
  EXPECT_EQ(ReportsMentioning("Permission denied"), 1) << AllReports();
  fs::permissions(UserDir(), fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(UserFile()), previous);
}
}  // namespace
