// The child process that third-party readers run in: its answer comes back whole, and whatever
// the work does (crash, recurse without end, allocate without bound, never finish, exit) the
// caller gets a refusal with the reason and goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "VUNReaderProcess.h"

namespace {

VUNReaderLimits Limits(double seconds = 20) {
  VUNReaderLimits limits;
  limits.seconds = seconds;
  limits.memoryBytes = std::uint64_t{256} << 20;
  limits.stackBytes = std::size_t{8} << 20;
  return limits;
}

// Recursion without end: each level keeps a buffer so the compiler cannot make it a loop.
int Deeper(int level) {
  if (level == -1) return 0;  // never: keeps the compiler from calling it endless
  volatile char buffer[512];
  buffer[level % 512] = static_cast<char>(level);
  return Deeper(level + 1) + buffer[0];
}

TEST(ReaderProcessTest, TheAnswerComesBackWholeAcrossManyPipeBuffers) {
  std::string answer, error;
  const std::string big(3'000'000, 'x');
  ASSERT_TRUE(VUNReaderProcess::Run(
      Limits(), [&](int fd) { VUNReaderProcess::WriteAll(fd, big.data(), big.size()); }, answer, error))
      << error;
  EXPECT_EQ(answer, big);
  EXPECT_TRUE(VUNReaderProcess::Run(
      Limits(), [](int) {}, answer, error))
      << error;
  EXPECT_TRUE(answer.empty());
}

TEST(ReaderProcessTest, WhatTheWorkDoesWrongComesBackAsAReason) {
  const struct {
    const char* name;
    std::function<void(int)> work;
    double seconds;
    const char* reason;
  } cases[] = {
      {"crash", [](int) { std::raise(SIGSEGV); }, 20, "the reader crashed with signal 11"},
      {"abort", [](int) { std::abort(); }, 20, "the reader crashed with signal 6"},
      {"endless recursion", [](int) { Deeper(0); }, 20, "the reader crashed with signal 11"},
      {"memory without bound",
       [](int) {
         std::vector<std::vector<char>> kept;
         for (;;) kept.emplace_back(std::size_t{16} << 20, 'm');
       },
       20, "the reader ran out of memory (more than 256 MiB, VUNModelReadMemory)"},
      {"one huge allocation",
       [](int) {
         std::vector<char> v(std::size_t{1} << 36);
         volatile char touched = v[12345];
         (void)touched;
       },
       20, "the reader ran out of memory"},
      {"no end",
       [](int) {
         for (;;) ::pause();
       },
       0.3, "the reader did not finish within 0.3 s (VUNSceneReadSeconds)"},
      {"busy without end",
       [](int fd) {
         VUNReaderProcess::WriteAll(fd, "partial", 7);
         std::atomic<unsigned long> turns{0};
         for (;;) turns.fetch_add(1, std::memory_order_relaxed);
       },
       0.3, "the reader did not finish within 0.3 s"},
      {"exit", [](int) { ::_exit(5); }, 20, "the reader stopped with exit status 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string answer = "left over", error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(VUNReaderProcess::Run(Limits(c.seconds), c.work, answer, error));
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    EXPECT_TRUE(answer.empty()) << "no partial answer";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  }
}

TEST(ReaderProcessTest, TheCallerLivesOnAfterItsReaderDied) {
  std::string answer, error;
  EXPECT_FALSE(VUNReaderProcess::Run(
      Limits(), [](int) { std::raise(SIGKILL); }, answer, error));
  EXPECT_EQ(error.rfind("the reader crashed with signal 9", 0), 0u) << error;
  // The next reader runs as if nothing happened.
  ASSERT_TRUE(VUNReaderProcess::Run(
      Limits(), [](int fd) { VUNReaderProcess::WriteAll(fd, "fine", 4); }, answer, error))
      << error;
  EXPECT_EQ(answer, "fine");
}

}  // namespace
