// The folder watch: a turn with nothing new reads nothing, and a change shows at the first
// look after it, whether this process, another thread or another process made it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "VUNSettingWatcher.h"

namespace {
namespace fs = std::filesystem;

// Each test gets a folder of its own, named by process id and test name, so tests running side by
// side don't see each other's changes.
class SettingWatcherTest : public ::testing::Test {
 protected:
  SettingWatcherTest()
      : folder_(fs::temp_directory_path() /
                ("vun-watch-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // Clears what an earlier run with the same process id may have left; the folder then exists
    // before a test builds its watcher.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~SettingWatcherTest() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(SettingWatcherTest, EachChangeShowsAtTheNextLookAndOnlyOnce) {
  VUNSettingWatcher watcher({folder_});
  ASSERT_TRUE(watcher.Active());
  // The folder was made before the watcher, so it must not count as a change.
  EXPECT_FALSE(watcher.Drain());
  const struct {
    const char* who;
    // A plain function pointer, so the lambdas capture nothing and get the folder as an argument.
    void (*change)(const fs::path& folder);
  } cases[] = {
      {"this thread", [](const fs::path& f) { std::ofstream(f / "a.toml") << "A = 1\n"; }},
      {"another thread",
       [](const fs::path& f) { std::thread([&] { std::ofstream(f / "b.toml") << "B = 1\n"; }).join(); }},
      {"another process",
       [](const fs::path& f) {
         const pid_t pid = ::fork();
         if (pid == 0) {
           // The temporary stream closes at the end of this statement; _exit runs no destructors
           // and would lose text still buffered.
           std::ofstream(f / "c.toml") << "C = 1\n";
           ::_exit(0);
         }
         // Waiting for the child makes sure that its file is written before the look that follows.
         int status = 0;
         ::waitpid(pid, &status, 0);
       }},
      {"a removal", [](const fs::path& f) { fs::remove(f / "a.toml"); }},
  };
  // The order matters: the removal needs the a.toml of the first case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    c.change(folder_);
    EXPECT_TRUE(watcher.Drain());
    EXPECT_FALSE(watcher.Drain());  // read: nothing new until the next change
  }
}

TEST_F(SettingWatcherTest, AFolderMadeLaterIsWatchedOnceItAppears) {
  const fs::path later = folder_ / "later";
  VUNSettingWatcher watcher({later});
  ASSERT_TRUE(watcher.Active());
  EXPECT_FALSE(watcher.Drain());
  fs::create_directories(later);
  // Taken before the file is written, so that the next true can come only from the file inside the
  // new folder.
  EXPECT_TRUE(watcher.Drain());
  std::ofstream(later / "a.toml") << "A = 1\n";
  EXPECT_TRUE(watcher.Drain());
  EXPECT_FALSE(watcher.Drain());
}
}  // namespace
