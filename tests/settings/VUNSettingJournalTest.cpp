// The rollback journal of saves that span several settings files: its records survive being
// cut anywhere, a program killed at any file operation of an import leaves every file old
// or every file new once the next store has started, and a transaction that another program
// is still running is never undone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "VUNAtomicFile.h"
#include "VUNSettingDocument.h"
#include "VUNSettingJournal.h"
#include "VUNSettingTestSupport.h"
#include "VUNSettingTransaction.h"
#include "VUNStandardRepositories.h"
#include "VUNTestStore.h"

namespace {
namespace fs = std::filesystem;
using vuntest::ReadBytes;
using vuntest::WriteBytes;

constexpr int kKilled = 77;

// Ends the process at its Nth call, before the call is made, as a SIGKILL there would: no
// destructor and nothing after it runs.
class KillAt : public VUNFileSystem {
 public:
  explicit KillAt(int n) : n_(n) {}
  int Open(const char* path, int flags, mode_t mode) override {
    Tick();
    return VUNFileSystem::Open(path, flags, mode);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    Tick();
    return VUNFileSystem::Write(fd, data, size);
  }
  int Fsync(int fd) override {
    Tick();
    return VUNFileSystem::Fsync(fd);
  }
  int Fchmod(int fd, mode_t mode) override {
    Tick();
    return VUNFileSystem::Fchmod(fd, mode);
  }
  int Close(int fd) override {
    Tick();
    return VUNFileSystem::Close(fd);
  }
  int Rename(const char* from, const char* to, unsigned int flags) override {
    Tick();
    return VUNFileSystem::Rename(from, to, flags);
  }
  int Link(const char* from, const char* to) override {
    Tick();
    return VUNFileSystem::Link(from, to);
  }
  int Unlink(const char* path) override {
    Tick();
    return VUNFileSystem::Unlink(path);
  }

 private:
  void Tick() {
    if (++count_ == n_) ::_exit(kKilled);
  }
  int n_;
  int count_ = 0;
};

// Runs `body` in a child process; its exit status (kKilled when a KillAt ended it).
template <class Body>
int InChild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SettingJournalRecords, AJournalCutAnywhereGivesOnlyItsWholeRecords) {
  const std::vector<VUNSettingJournal::Record> records = {
      {"/home/me/.config/vun/Visualization.toml", true, 0640, "StaticLOD = 2.5\n"},
      {"/home/me/.config/vun/New.toml", false, 0, ""},
      {"/home/me/.config/vun/Bytes.toml", true, 0600, std::string("a\0\nfile 3 1 600 0 0\n\xff", 22)},
  };
  std::string text(VUNSettingJournal::kHeader);
  std::vector<std::size_t> ends;
  for (const auto& r : records) {
    text += VUNSettingJournal::Format(r);
    ends.push_back(text.size());
  }
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    const std::vector<VUNSettingJournal::Record> read = VUNSettingJournal::Parse(text.substr(0, cut));
    std::size_t whole = 0;
    while (whole < ends.size() && ends[whole] <= cut) ++whole;
    ASSERT_EQ(read.size(), whole);
    for (std::size_t k = 0; k < whole; ++k) {
      EXPECT_EQ(read[k].path, records[k].path);
      EXPECT_EQ(read[k].existed, records[k].existed);
      EXPECT_EQ(read[k].mode, records[k].mode);
      EXPECT_TRUE(read[k].contents == records[k].contents);
    }
  }
  // A byte changed inside a record's contents ends the journal before it.
  std::string changed = text;
  changed[ends[0] + 60] ^= 1;
  EXPECT_EQ(VUNSettingJournal::Parse(changed).size(), 1u);
}

class SettingJournalTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void Reset() {
    WriteBytes(Visualization(), kVisualization);
    WriteBytes(NamedViews(), kNamedViews);
    fs::remove(Journal());
    store_.Reopen();
    store_.reports.clear();
  }
  fs::path Visualization() const { return store_.userDir / "Visualization.toml"; }
  fs::path NamedViews() const { return store_.userDir / "NamedViews.toml"; }
  fs::path Journal() const { return store_.userDir / VUNSettingJournal::kFileName; }
  // The values a new session reads: both old, both new, or a mix.
  std::pair<double, double> Values() {
    double lod = 0, axis = 0;
    store_.Repository(VUNRepVisualization)->ReadSetting("StaticLOD", &lod, 1);
    store_.Repository(VUNRepNamedViews)->ReadSetting("X_FirstAxis", &axis, 1);
    return {lod, axis};
  }
  int Import() {
    VUNSettingDocument document(store_.Store());
    document.Read(kDocument);
    if (document.Changes().size() != 2) return 3;
    std::string error;
    return SUCCEEDED(document.Apply(true, error)) ? 0 : 2;
  }

  static constexpr const char* kVisualization = "StaticLOD = 2.5\n";
  static constexpr const char* kNamedViews = "X_FirstAxis = 0.5\n";
  static constexpr const char* kDocument =
      "[Visualization]\nStaticLOD = 3.5\n\n[NamedViews]\nX_FirstAxis = -0.5\n";
  VUNTestStore store_;
};

TEST_F(SettingJournalTest, AnImportKilledAtAnyFileOperationIsUndoneByTheNextStore) {
  int kills = 0, undone = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed at file operation " + std::to_string(n));
    ASSERT_LT(n, 400);
    Reset();
    const int status = InChild([&] {
      KillAt kill(n);
      VUNFileSystem::Replace(&kill);
      return Import();
    });
    ASSERT_TRUE(status == kKilled || status == 0) << status;
    store_.Reopen();  // the next program
    const auto values = Values();
    EXPECT_FALSE(fs::exists(Journal()));
    if (status == 0) {
      EXPECT_EQ(values, std::make_pair(3.5, -0.5));
      EXPECT_TRUE(store_.reports.empty());
      break;
    }
    ++kills;
    EXPECT_TRUE(values == std::make_pair(2.5, 0.5) || values == std::make_pair(3.5, -0.5))
        << values.first << " " << values.second;
    if (values == std::make_pair(2.5, 0.5)) {
      EXPECT_EQ(ReadBytes(Visualization()), kVisualization);
      EXPECT_EQ(ReadBytes(NamedViews()), kNamedViews);
    }
    for (const std::string& r : store_.reports) {
      EXPECT_NE(r.find(Journal().string() + ": a save of several settings files was interrupted"),
                std::string::npos)
          << r;
      ++undone;
    }
  }
  EXPECT_GT(kills, 20);
  EXPECT_GT(undone, 3);  // kills after the first file was replaced
}

TEST_F(SettingJournalTest, ATransactionLeftWithoutACommitPutsTheFilesBack) {
  const double lod = 9.5, axis = 0.25;
  {
    VUNSettingTransaction transaction(store_.Store());
    ASSERT_EQ(store_.Repository(VUNRepVisualization)->WriteSetting("StaticLOD", &lod, 1), S_OK);
    ASSERT_EQ(store_.Repository(VUNRepVisualization)->SaveRepository(), S_OK);
    ASSERT_EQ(store_.Repository(VUNRepNamedViews)->WriteSetting("X_FirstAxis", &axis, 1), S_OK);
    ASSERT_EQ(store_.Repository(VUNRepNamedViews)->SaveRepository(), S_OK);
    EXPECT_TRUE(fs::exists(Journal()));
    EXPECT_EQ(transaction.Files(),
              (std::vector<std::string>{Visualization().string(), NamedViews().string()}));
  }
  EXPECT_EQ(ReadBytes(Visualization()), kVisualization);
  EXPECT_EQ(ReadBytes(NamedViews()), kNamedViews);
  EXPECT_FALSE(fs::exists(Journal()));
  // A committed one keeps them, and leaves no journal.
  {
    VUNSettingTransaction transaction(store_.Store());
    ASSERT_EQ(store_.Repository(VUNRepNamedViews)->WriteSetting("X_FirstAxis", &axis, 1), S_OK);
    ASSERT_EQ(store_.Repository(VUNRepNamedViews)->SaveRepository(), S_OK);
    std::string error;
    EXPECT_TRUE(transaction.Commit(error)) << error;
  }
  EXPECT_FALSE(fs::exists(Journal()));
  store_.Reopen();
  EXPECT_EQ(Values().second, 0.25);
  EXPECT_TRUE(store_.reports.empty());
}

// While the program that writes them holds its transaction open, another program's store
// leaves the journal and the files alone.
TEST_F(SettingJournalTest, ATransactionStillRunningIsNotUndone) {
  int started[2], finish[2];
  ASSERT_EQ(::pipe(started), 0);
  ASSERT_EQ(::pipe(finish), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    VUNSettingTransaction transaction(store_.Store());
    const double lod = 9.5;
    store_.Repository(VUNRepVisualization)->WriteSetting("StaticLOD", &lod, 1);
    store_.Repository(VUNRepVisualization)->SaveRepository();
    char c = 1;
    if (::write(started[1], &c, 1) != 1 || ::read(finish[0], &c, 1) != 1) ::_exit(2);
    std::string error;
    ::_exit(transaction.Commit(error) ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(::read(started[0], &c, 1), 1);
  {
    VUNSettingStoreConfig config = store_.Store().Config();
    std::vector<std::string> reports;
    config.report = [&](const std::string& m) { reports.push_back(m); };
    config.saveLockTimeoutMs = 20;
    VUNSettingStore other(config);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("an unfinished save of several settings files is left as it is"),
              std::string::npos)
        << reports[0];
    EXPECT_TRUE(fs::exists(Journal()));
    EXPECT_NE(ReadBytes(Visualization()), kVisualization);
  }
  ASSERT_EQ(::write(finish[1], &c, 1), 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  store_.Reopen();
  EXPECT_EQ(Values().first, 9.5);
  EXPECT_FALSE(fs::exists(Journal()));
  EXPECT_TRUE(store_.reports.empty());
  for (int fd : {started[0], started[1], finish[0], finish[1]}) ::close(fd);
}

// Each file operation of the undo failing in turn: the files are put back, or the journal
// stays and the next store finishes the undo.
TEST_F(SettingJournalTest, AnUndoThatFailsIsFinishedByTheNextStore) {
  int failures = 0;
  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE("file operation " + std::to_string(n) + " of the undo fails");
    Reset();
    VUNFileFaults faults;
    bool failed = false;
    {
      VUNSettingTransaction transaction(store_.Store());
      const double lod = 9.5, axis = 0.25;
      store_.Repository(VUNRepVisualization)->WriteSetting("StaticLOD", &lod, 1);
      ASSERT_EQ(store_.Repository(VUNRepVisualization)->SaveRepository(), S_OK);
      store_.Repository(VUNRepNamedViews)->WriteSetting("X_FirstAxis", &axis, 1);
      ASSERT_EQ(store_.Repository(VUNRepNamedViews)->SaveRepository(), S_OK);
      VUNFileSystem* previous = VUNFileSystem::Replace(&faults);
      faults.FailNth(n);
      std::string error;
      failed = !transaction.Undo(error);
      faults.FailNth(0);
      VUNFileSystem::Replace(previous);
      if (failed) {
        ++failures;
        EXPECT_NE(error, "");
      }
    }
    store_.Reopen();
    EXPECT_EQ(Values(), std::make_pair(2.5, 0.5));
    EXPECT_FALSE(fs::exists(Journal()));
  }
  EXPECT_GT(failures, 5);
}
}  // namespace
