// Atomic, durable replacement of files, and failure injection at every file operation of
// a save: the previous file stays intact and no temporary file is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "VUNAtomicFile.h"
#include "VUNFileCallRecorder.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNSettingTestSupport.h"
#include "VUNStandardRepositories.h"

namespace {
using namespace vuntest;

// The umask of the process while it lives.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(previous_); }

 private:
  mode_t previous_;
};

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(AtomicFile, CreatesAndReplaces) {
  TempDir tmp;
  const fs::path target = tmp.path() / "file.toml";
  std::string error;
  VUNAtomicWriteOptions options;
  ASSERT_TRUE(VUNWriteFileAtomically(target, "first\n", options, error)) << error;
  EXPECT_EQ(ReadBytes(target), "first\n");
  ASSERT_TRUE(VUNWriteFileAtomically(target, "second\n", options, error)) << error;
  EXPECT_EQ(ReadBytes(target), "second\n");
  EXPECT_TRUE(HiddenEntries(tmp.path()).empty());
}

// A new file gets what the umask leaves of 0666; a replaced file keeps its permissions.
struct ModeCase {
  const char* name;
  mode_t umask;
  mode_t existing;  // 0: no file yet
  mode_t expected;
};

class AtomicFileModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(AtomicFileModeTest, NewFilesFollowTheUmaskReplacedOnesKeepTheirMode) {
  const ModeCase& c = GetParam();
  TempDir tmp;
  const fs::path target = tmp.path() / "file.toml";
  if (c.existing != 0) {
    WriteBytes(target, "old\n");
    ASSERT_EQ(::chmod(target.c_str(), c.existing), 0);
  }
  ScopedUmask mask(c.umask);
  std::string error;
  ASSERT_TRUE(VUNWriteFileAtomically(target, "new\n", VUNAtomicWriteOptions{}, error)) << error;
  EXPECT_EQ(ModeOf(target), c.expected) << std::oct << ModeOf(target);
}

INSTANTIATE_TEST_SUITE_P(Modes, AtomicFileModeTest,
                         ::testing::Values(ModeCase{"NewUnderUmask022", 022, 0, 0644},
                                           ModeCase{"NewUnderUmask077", 077, 0, 0600},
                                           ModeCase{"NewUnderUmask002", 002, 0, 0664},
                                           ModeCase{"Replaced0600Under022", 022, 0600, 0600},
                                           ModeCase{"Replaced0664Under077", 077, 0664, 0664}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                           return std::string(info.param.name);
                         });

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

// What stands at the file's name: a link that leads to a file is written through and stays a
// link; anything else is reported and left as it is.
struct NameCase {
  const char* name;
  const char* linkTo;  // relative to the folder; null: no link
  bool writes;
  const char* message;
};

class AtomicFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(AtomicFileNameTest, LinksAtTheName) {
  const NameCase& c = GetParam();
  TempDir tmp;
  const fs::path target = tmp.path() / "file.toml";
  WriteBytes(tmp.path() / "real.toml", "real\n");
  fs::create_symlink(c.linkTo, target);
  const std::string before = fs::read_symlink(target).string();
  std::string error;
  EXPECT_EQ(VUNWriteFileAtomically(target, "new\n", VUNAtomicWriteOptions{}, error), c.writes) << error;
  ASSERT_TRUE(fs::is_symlink(target));
  EXPECT_EQ(fs::read_symlink(target).string(), before);
  EXPECT_EQ(ReadBytes(tmp.path() / "real.toml"), c.writes ? "new\n" : "real\n");
  if (!c.writes) {
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
  }
  EXPECT_TRUE(HiddenEntries(tmp.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Links, AtomicFileNameTest,
                         ::testing::Values(NameCase{"ToAFile", "real.toml", true, ""},
                                           NameCase{"Dangling", "nowhere.toml", false,
                                                    "symbolic link to nowhere.toml, which does not exist"},
                                           NameCase{"Loop", "file.toml", false, "loop of symbolic links"},
                                           NameCase{"ToADevice", "/dev/null", false, "not a regular file"}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------
// The calls of a save, as the file-operation layer sees them: the temporary file is synced
// after its last write and before the rename, the folder after the rename, and the previous
// contents go only once the folder is durable.
TEST(AtomicFileCalls, ReplacingAFile) {
  TempDir tmp;
  const fs::path target = tmp.path() / "file.toml";
  WriteBytes(target, "previous\n");
  VUNFileCallRecorder recorder;
  VUNAtomicWriteOptions options;
  options.maxWriteChunk = 4;
  std::string error;
  ASSERT_TRUE(VUNWriteFileAtomically(target, "new contents", options, error)) << error;
  EXPECT_EQ(recorder.Journal(tmp.path().string()),
            "open .file.toml.tmp\n"
            "fchmod .file.toml.tmp\n"
            "write .file.toml.tmp\n"
            "write .file.toml.tmp\n"
            "write .file.toml.tmp\n"
            "fsync .file.toml.tmp\n"
            "close .file.toml.tmp\n"
            "exchange .file.toml.tmp -> file.toml\n"
            "open .\n"
            "fsync .\n"
            "close .\n"
            "unlink .file.toml.tmp\n");
  EXPECT_EQ(recorder.OpenDescriptors(), 0u);
  for (const VUNFileCall& call : recorder.calls) EXPECT_GE(call.result, 0) << call.op << " " << call.path;
  EXPECT_EQ(ReadBytes(target), "new contents");
}

TEST(AtomicFileCalls, CreatingAFile) {
  TempDir tmp;
  const fs::path target = tmp.path() / "file.toml";
  VUNFileCallRecorder recorder;
  std::string error;
  ASSERT_TRUE(VUNWriteFileAtomically(target, "new", VUNAtomicWriteOptions{}, error)) << error;
  EXPECT_EQ(recorder.Journal(tmp.path().string()),
            "open .file.toml.tmp\n"
            "write .file.toml.tmp\n"
            "fsync .file.toml.tmp\n"
            "close .file.toml.tmp\n"
            "rename .file.toml.tmp -> file.toml\n"
            "open .\n"
            "fsync .\n"
            "close .\n");
  EXPECT_EQ(recorder.OpenDescriptors(), 0u);
}

// Each counted call of a save fails once in turn. Every failure is reported with the
// system's error and leaves the previous file (or no file) and no temporary file; the close
// of the folder after its sync is the one call whose failure loses nothing.
struct FaultStep {
  const char* call;
  bool saveFails;
};

void FailEachCall(bool previousFileExists, const std::vector<FaultStep>& steps) {
  TempDir tmp;
  const fs::path target = tmp.path() / "file.toml";
  const std::string previous = "previous contents\n";
  if (previousFileExists) WriteBytes(target, previous);
  const std::string next(10, 'n');
  VUNFileFaults faults;
  VUNAtomicWriteOptions options;
  options.maxWriteChunk = 4;  // 3 write calls
  options.files = &faults;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(std::string("failing call ") + std::to_string(k + 1) + ": " + steps[k].call);
    const FileStamp stamp = Stamp(target);
    VUNFileCallRecorder recorder;
    faults.FailNth(static_cast<int>(k + 1));
    std::string error;
    const bool ok = VUNWriteFileAtomically(target, next, options, error);
    EXPECT_EQ(ok, !steps[k].saveFails) << error;
    EXPECT_EQ(recorder.OpenDescriptors(), 0u);
    if (!ok) {
      EXPECT_NE(error.find(std::strerror(EIO)), std::string::npos) << error;
      EXPECT_NE(error.find(tmp.path().string()), std::string::npos) << error;
      if (previousFileExists) {
        EXPECT_EQ(ReadBytes(target), previous);
        EXPECT_EQ(Stamp(target), stamp);
      } else {
        EXPECT_FALSE(fs::exists(target));
      }
    } else {
      EXPECT_EQ(ReadBytes(target), next);
      if (previousFileExists)
        WriteBytes(target, previous);
      else
        fs::remove(target);
    }
    EXPECT_TRUE(HiddenEntries(tmp.path()).empty())
        << "left: " << ::testing::PrintToString(HiddenEntries(tmp.path()));
  }
  // One more than the steps: no call fails any more, and the save goes through.
  faults.FailNth(static_cast<int>(steps.size() + 1));
  std::string error;
  EXPECT_TRUE(VUNWriteFileAtomically(target, next, options, error)) << error;
  EXPECT_TRUE(faults.Next()) << "the save made more calls than the table lists";
  faults.FailNth(0);
  EXPECT_EQ(ReadBytes(target), next);
}

TEST(AtomicFileFaults, EachCallOfAReplacementFails) {
  FailEachCall(true, {{"open of the temporary file", true},
                      {"fchmod", true},
                      {"first write", true},
                      {"second write", true},
                      {"last write", true},
                      {"fsync of the file", true},
                      {"close of the file", true},
                      {"exchange", true},
                      {"open of the folder", true},
                      {"fsync of the folder", true},
                      {"close of the folder", false},
                      {"unlink of the previous contents", true}});
}

TEST(AtomicFileFaults, EachCallOfACreationFails) {
  FailEachCall(false, {{"open of the temporary file", true},
                       {"first write", true},
                       {"second write", true},
                       {"last write", true},
                       {"fsync of the file", true},
                       {"close of the file", true},
                       {"rename", true},
                       {"open of the folder", true},
                       {"fsync of the folder", true},
                       {"close of the folder", false}});
}

TEST(AtomicFileFaults, AFailedRemovalOfThePreviousContentsIsReported) {
  TempDir tmp;
  const fs::path target = tmp.path() / "file.toml";
  WriteBytes(target, "previous\n");
  VUNFileFaults faults;
  faults.FailNth(10);  // open, fchmod, write, fsync, close, exchange, open, fsync, close, unlink
  VUNAtomicWriteOptions options;
  options.files = &faults;
  std::string error;
  EXPECT_FALSE(VUNWriteFileAtomically(target, "new\n", options, error));
  EXPECT_NE(error.find("cannot remove the previous contents"), std::string::npos) << error;
  EXPECT_NE(error.find("the previous file is back in place"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(target), "previous\n");
  EXPECT_TRUE(HiddenEntries(tmp.path()).empty());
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

// ---------------------------------------------------------------------------------------
// Temporary files that killed saves left are removed by the next save of the same file:
// those of processes that are gone, and any older than a save can take. Others stay.
TEST(AtomicFile, TheNextSaveRemovesStaleTemporaryFiles) {
  TempDir tmp;
  const fs::path dir = tmp.path();
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string self = std::to_string(::getpid());
  const std::string dead = std::to_string(gone);
  auto make = [&](const std::string& name, bool old) {
    WriteBytes(dir / name, "partial");
    if (old) {
      const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
      fs::last_write_time(dir / name, past);
    }
  };
  const std::vector<std::string> stale = {
      ".file.toml.tmp." + dead + ".Ab12Cd",  // its process is gone
      ".file.toml.tmp." + self + ".Ab12Ce",  // running, but older than any save
      ".file.toml.tmpAb12Cf",                // an earlier version's name, old
  };
  const std::vector<std::string> kept = {
      ".file.toml.tmp." + self + ".Ab12Cg",   // a save of a running process, just made
      ".file.toml.tmpAb12Ch",                 // an earlier version's name, just made
      ".other.toml.tmp." + dead + ".Ab12Ci",  // another file's
      ".file.toml.tmp." + dead + ".Ab1",      // not the pattern
      ".file.toml.tmp.x" + dead + ".Ab12Cj",  // not the pattern
      "file.toml.tmp." + dead + ".Ab12Ck",    // not hidden
  };
  make(stale[0], false);
  make(stale[1], true);
  make(stale[2], true);
  make(kept[0], false);
  make(kept[1], false);
  for (std::size_t k = 2; k < kept.size(); ++k) make(kept[k], true);
  fs::create_symlink("file.toml", dir / (".file.toml.tmp." + dead + ".Ab12Cl"));  // not a regular file
  std::string error;
  ASSERT_TRUE(VUNWriteFileAtomically(dir / "file.toml", "new\n", VUNAtomicWriteOptions{}, error)) << error;
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(fs::symlink_status(dir / name))) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::is_symlink(dir / (".file.toml.tmp." + dead + ".Ab12Cl")));
}

// ---------------------------------------------------------------------------------------
TEST(AtomicFile, KeepCopyNeverReplacesAnOlderCopy) {
  TempDir tmp;
  const fs::path file = tmp.path() / "a.toml";
  WriteBytes(file, "one");
  fs::path copy;
  std::string error;
  ASSERT_TRUE(VUNKeepCopy(file, 100, copy, error)) << error;
  EXPECT_EQ(copy, tmp.path() / "a.toml.unreadable");
  WriteBytes(file, "two");  // rewrites the same inode: the copy must not follow
  ASSERT_TRUE(VUNKeepCopy(file, 100, copy, error)) << error;
  EXPECT_EQ(copy, tmp.path() / "a.toml.unreadable.1");
  EXPECT_EQ(ReadBytes(tmp.path() / "a.toml.unreadable"), "one");
  EXPECT_EQ(ReadBytes(tmp.path() / "a.toml.unreadable.1"), "two");
  EXPECT_FALSE(VUNKeepCopy(tmp.path() / "missing.toml", 100, copy, error));
  EXPECT_TRUE(HiddenEntries(tmp.path()).empty());
}

TEST(AtomicFile, KeepCopyKeepsGivenContentsOnce) {
  TempDir tmp;
  const fs::path file = tmp.path() / "a.toml";
  WriteBytes(file, "one");
  fs::path copy;
  std::string error;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(VUNKeepCopy(file, 100, copy, error)) << error;
    EXPECT_EQ(copy, tmp.path() / "a.toml.unreadable");
  }
  WriteBytes(file, "two");
  ASSERT_TRUE(VUNKeepCopy(file, 100, copy, error)) << error;
  WriteBytes(file, "one");  // back to the first contents: their copy exists
  ASSERT_TRUE(VUNKeepCopy(file, 100, copy, error)) << error;
  EXPECT_EQ(copy, tmp.path() / "a.toml.unreadable");
  EXPECT_FALSE(fs::exists(tmp.path() / "a.toml.unreadable.2"));
}

// Only a regular file within the limit is copied; nothing is created for anything else.
struct CopyCase {
  const char* name;
  void (*make)(const fs::path& file);
  const char* message;
};

class KeepCopyRefusalTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(KeepCopyRefusalTest, NothingIsCopied) {
  const CopyCase& c = GetParam();
  TempDir tmp;
  const fs::path file = tmp.path() / "a.toml";
  c.make(file);
  fs::path copy;
  std::string error;
  EXPECT_FALSE(VUNKeepCopy(file, 100, copy, error));
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(fs::symlink_status(tmp.path() / "a.toml.unreadable")));
  EXPECT_TRUE(HiddenEntries(tmp.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeepCopyRefusalTest,
    ::testing::Values(CopyCase{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                               "not a regular file"},
                      CopyCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                               "not a regular file"},
                      CopyCase{"OverTheLimit",
                               [](const fs::path& f) { WriteBytes(f, std::string(101, 'x')); }, "too large"},
                      CopyCase{"Folder", [](const fs::path& f) { fs::create_directories(f); },
                               "not a regular file"},
                      CopyCase{"DanglingLink", [](const fs::path& f) { fs::create_symlink("nowhere", f); },
                               "No such file or directory"}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// A copy is made like a save: whichever of its calls fails, no copy (empty or partial) is
// left under the name, and no temporary file.
TEST(AtomicFileFaults, EachCallOfACopyFails) {
  TempDir tmp;
  const fs::path file = tmp.path() / "a.toml";
  WriteBytes(file, "damaged = [\n");
  VUNFileFaults faults;
  int n = 1;
  for (;; ++n) {
    ASSERT_LT(n, 20) << "the copy never succeeded";
    faults.FailNth(n);
    fs::path copy;
    std::string error;
    if (VUNKeepCopy(file, 100, copy, error, &faults)) break;
    EXPECT_NE(error.find(std::strerror(EIO)), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(tmp.path() / "a.toml.unreadable")) << "call " << n;
    EXPECT_TRUE(HiddenEntries(tmp.path()).empty()) << "call " << n;
  }
  faults.FailNth(0);
  // open, write, fsync, close, rename; open, fsync of the folder (its close loses nothing)
  EXPECT_EQ(n, 8);
  EXPECT_EQ(ReadBytes(tmp.path() / "a.toml.unreadable"), "damaged = [\n");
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

// Each counted call of a save of the store fails in turn: the save fails with a report
// naming the file and the system's error, the file and the values in memory stay as they
// were. The 9th call, the close of the folder after its sync, loses nothing: that save
// succeeds.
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
  // open, fchmod, write, fsync, close of the file; exchange; open, fsync, close of the
  // folder; unlink of the previous contents
  for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 10}) {
    SCOPED_TRACE("call " + std::to_string(n));
    reports_.clear();
    store.FailNthFileOperation(n);
    EXPECT_EQ(viz->SaveRepository(), E_FAIL);
    EXPECT_EQ(ReadBytes(file), previous);
    EXPECT_EQ(Stamp(file), stamp);
    EXPECT_TRUE(HiddenEntries(UserDir()).empty());
    ASSERT_EQ(reports_.size(), 1u) << AllReports();
    EXPECT_NE(reports_[0].find(file.string()), std::string::npos) << reports_[0];
    EXPECT_NE(reports_[0].find("Input/output error"), std::string::npos) << reports_[0];
    double now = 0;
    EXPECT_EQ(viz->ReadAt(VUNVizSlot_StaticLOD, &now, 1), S_OK);  // the values stay as they were
    EXPECT_EQ(now, lod);
  }
  reports_.clear();
  store.FailNthFileOperation(9);
  EXPECT_EQ(viz->SaveRepository(), S_OK);
  store.FailNthFileOperation(0);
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
