// Every input kept in tests/settings/corpus (seeds and findings of the settings fuzzer) is
// read as a user's and an administrator's file, in a child process so that a crash fails its
// own case only: the store reads it, reports what it must, and a save goes through or fails
// cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "VUNSettingTestSupport.h"
#include "VUNStandardRepositories.h"

namespace {
using namespace vuntest;

const fs::path kCorpus = fs::path(VUN_SOURCE_DIR) / "tests" / "settings" / "corpus";

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kCorpus, ec))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SettingCorpusTest : public StoreTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Loads the input in every role and saves; returns normally unless the store crashes.
  void LoadAndSave(const std::string& bytes) {
    WriteBytes(AdminFile(1, VUNRepVisualization), bytes);
    WriteBytes(UserFile(VUNRepVisualization), bytes);
    WriteBytes(UserFile("Open"), bytes);
    WriteBytes(UserFile(), bytes);
    VUNSettingStore& store = NewStore();
    for (VUNSettingRepository* rep :
         {store.Get(VUNRepVisualization, false), store.Get("Open", true), store.Get("Test", false)}) {
      ASSERT_NE(rep, nullptr);
      const int one = 1;
      rep->WriteSetting("HaloMode", &one, 1);
      rep->WriteSetting("Count", &one, 1);
      rep->SaveRepository();
    }
  }
};

TEST_P(SettingCorpusTest, ReadWithoutACrash) {
  const std::string bytes = ReadBytes(kCorpus / GetParam());
  ASSERT_FALSE(bytes.empty() && fs::file_size(kCorpus / GetParam()) != 0);
  EXPECT_EXIT(
      {
        LoadAndSave(bytes);
        std::exit(::testing::Test::HasFatalFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// What a save rewrote reads back without a problem: a save never makes a user's file worse.
TEST_P(SettingCorpusTest, ASavedFileReadsBackCleanly) {
  const std::string bytes = ReadBytes(kCorpus / GetParam());
  LoadAndSave(bytes);
  std::vector<fs::path> rewritten;
  for (const fs::path& file : {UserFile(VUNRepVisualization), UserFile("Open"), UserFile()})
    if (ReadBytes(file) != bytes) rewritten.push_back(file);
  reports_.clear();
  VUNSettingStore& again = NewStore();
  again.Get(VUNRepVisualization, false);
  again.Get("Open", true);
  again.Get("Test", false);
  for (const fs::path& file : rewritten)
    EXPECT_EQ(ReportsMentioning(file.string() + ":"), 0) << ReadBytes(file) << AllReports();
}

INSTANTIATE_TEST_SUITE_P(Inputs, SettingCorpusTest, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });
}  // namespace
