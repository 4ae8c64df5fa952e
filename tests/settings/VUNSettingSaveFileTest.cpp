// What a save of the store does to the user's file and what stands at its name: the calls it
// makes, the permissions it gives, links and other things at the name, and the copies it
// keeps of a damaged file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "VUNFileCallRecorder.h"
#include "VUNSettingTestSupport.h"

namespace {
using namespace vuntest;

class SettingSaveFileTest : public StoreTest {
 protected:
  // Writes Count and saves; the result of the save.
  HRESULT SaveCount(VUNSettingRepository& rep, int value) {
    EXPECT_EQ(rep.WriteSetting("Count", &value, 1), S_OK);
    return rep.SaveRepository();
  }
};

TEST_F(SettingSaveFileTest, TheFileIsSyncedBeforeTheRenameAndTheFolderAfter) {
  VUNSettingRepository& rep = Repo();
  ASSERT_EQ(SaveCount(rep, 11), S_OK);
  VUNFileCallRecorder recorder;
  ASSERT_EQ(SaveCount(rep, 12), S_OK) << AllReports();
  EXPECT_EQ(recorder.Journal(UserDir().string()),
            "open .Test.toml.tmp\n"
            "fchmod .Test.toml.tmp\n"
            "write .Test.toml.tmp\n"
            "fsync .Test.toml.tmp\n"
            "close .Test.toml.tmp\n"
            "exchange .Test.toml.tmp -> Test.toml\n"
            "open .\n"
            "fsync .\n"
            "close .\n"
            "unlink .Test.toml.tmp\n");
  EXPECT_EQ(recorder.OpenDescriptors(), 0u);
}

TEST_F(SettingSaveFileTest, ANewFileFollowsTheUmask) {
  const mode_t previous = ::umask(077);
  const HRESULT hr = SaveCount(Repo(), 11);
  ::umask(previous);
  ASSERT_EQ(hr, S_OK) << AllReports();
  struct stat st {};
  ASSERT_EQ(::stat(UserFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingSaveFileTest, AReplacedFileKeepsItsMode) {
  WriteBytes(UserFile(), "Count = 7\n");
  ASSERT_EQ(::chmod(UserFile().c_str(), 0640), 0);
  ASSERT_EQ(SaveCount(Repo(), 11), S_OK) << AllReports();
  struct stat st {};
  ASSERT_EQ(::stat(UserFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Things at the file's name that a save must not replace by a plain file: the save fails
// with a report saying what is there, and leaves it.
struct InTheWayCase {
  const char* name;
  void (*make)(const fs::path& file);
  const char* message;
};

class SettingSaveInTheWayTest : public SettingSaveFileTest,
                                public ::testing::WithParamInterface<InTheWayCase> {};

TEST_P(SettingSaveInTheWayTest, ReportedAndLeftAlone) {
  const InTheWayCase& c = GetParam();
  fs::create_directories(UserDir());
  c.make(UserFile());
  const fs::file_status before = fs::symlink_status(UserFile());
  VUNSettingRepository& rep = Repo();
  reports_.clear();
  EXPECT_LT(SaveCount(rep, 11), 0);
  EXPECT_EQ(ReportsMentioning(c.message), 1) << AllReports();
  EXPECT_EQ(ReportsMentioning(UserFile().string()), static_cast<int>(reports_.size())) << AllReports();
  EXPECT_EQ(fs::symlink_status(UserFile()).type(), before.type());
  EXPECT_FALSE(fs::exists(fs::symlink_status(UserFile().string() + ".unreadable")));
  EXPECT_TRUE(HiddenEntries(UserDir()).empty());
  EXPECT_EQ(ReadInt(rep, "Count"), 11);  // the value stays in force
}

INSTANTIATE_TEST_SUITE_P(
    Names, SettingSaveInTheWayTest,
    ::testing::Values(InTheWayCase{"DanglingLink",
                                   [](const fs::path& f) { fs::create_symlink("nowhere.toml", f); },
                                   "a symbolic link to nowhere.toml, which does not exist"},
                      InTheWayCase{"LinkLoop", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
                                   "a loop of symbolic links"},
                      InTheWayCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                                   "not a regular file"},
                      InTheWayCase{"LinkToADevice",
                                   [](const fs::path& f) { fs::create_symlink("/dev/null", f); },
                                   "not a regular file"}),
    [](const ::testing::TestParamInfo<InTheWayCase>& info) { return std::string(info.param.name); });

// Replaces of a file by a save fail (the copies of a damaged file use another rename).
class FailingExchange : public VUNFileSystem {
 public:
  FailingExchange() : previous_(VUNFileSystem::Replace(this)) {}
  ~FailingExchange() override { VUNFileSystem::Replace(previous_); }
  int Rename(const char* from, const char* to, unsigned int flags) override {
    if (flags == RENAME_EXCHANGE) {
      errno = EIO;
      return -1;
    }
    return VUNFileSystem::Rename(from, to, flags);
  }

 private:
  VUNFileSystem* previous_;
};

// Sessions that each fail to save a damaged file keep one copy of it between them.
TEST_F(SettingSaveFileTest, ADamagedFileIsCopiedOnceAcrossSessions) {
  const std::string damaged = "Count = \"bad\"\n";
  WriteBytes(UserFile(), damaged);
  const fs::path copy = UserFile().string() + ".unreadable";
  for (int session = 1; session <= 5; ++session) {
    SCOPED_TRACE("session " + std::to_string(session));
    FailingExchange failing;
    EXPECT_LT(SaveCount(Repo(), 10 + session), 0);
    EXPECT_EQ(ReadBytes(UserFile()), damaged);
    EXPECT_EQ(ReadBytes(copy), damaged);
    EXPECT_FALSE(fs::exists(copy.string() + ".1"));
    EXPECT_TRUE(HiddenEntries(UserDir()).empty());
  }
  ASSERT_EQ(SaveCount(Repo(), 11), S_OK) << AllReports();
  EXPECT_EQ(ReadBytes(copy), damaged);
  EXPECT_FALSE(fs::exists(copy.string() + ".1"));
  EXPECT_EQ(ReadInt(Repo(), "Count"), 11);
}
}  // namespace
