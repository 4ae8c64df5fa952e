// Settings documents: the tables of several repositories read by the settings files' own
// splitter, checked as a whole, and written all or nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "VUNSettingDocument.h"
#include "VUNSettingFile.h"
#include "VUNSettingTestSupport.h"
#include "VUNStandardRepositories.h"
#include "VUNTestStore.h"

namespace {
namespace fs = std::filesystem;
using vuntest::ReadBytes;
using vuntest::WriteBytes;

TEST(SettingDocumentText, TablesHoldTheirSettingsAndEveryOtherHeaderIsLeftOutWithItsTable) {
  const VUNSettingDocumentData data = VUNParseSettingDocument(
      "Early = 1\n"             // 1: before any table
      "[Visualization]\n"       // 2
      "StaticLOD = 2.5\n"       // 3
      "[Visualization.Deep]\n"  // 4: not a repository table, with what follows it
      "HaloMode = true\n"       // 5
      "[[Many]]\n"              // 6: an array of tables
      "[NamedViews]\n"          // 7
      "X_FirstAxis = [0.5,\n"   // 8: an array over two lines
      "  ]  # closed here\n"    // 9
      "StaticLOD = 1\n"         // 10: a key of one table may appear in another
      "[Visualization]\n"       // 11: a second table of a name, left out
      "StaticLOD = 3\n");       // 12
  ASSERT_EQ(data.tables.size(), 2u);
  EXPECT_EQ(data.tables[0].name, "Visualization");
  ASSERT_EQ(data.tables[0].items.size(), 1u);
  EXPECT_EQ(data.tables[0].items[0].key, "StaticLOD");
  EXPECT_EQ(data.tables[0].items[0].line, 3);
  EXPECT_EQ(data.tables[1].name, "NamedViews");
  ASSERT_EQ(data.tables[1].items.size(), 2u);
  EXPECT_EQ(data.tables[1].items[0].values, std::vector<double>{0.5});
  EXPECT_EQ(data.tables[1].items[1].line, 10);
  EXPECT_TRUE(data.tables[1].items[1].problem.empty());
  ASSERT_EQ(data.outside.size(), 1u);
  EXPECT_EQ(data.outside[0].line, 1);
  std::vector<std::pair<int, int>> damaged;
  for (const VUNSettingFileDamage& d : data.damaged) damaged.emplace_back(d.line, d.lastLine);
  EXPECT_EQ(damaged, (std::vector<std::pair<int, int>>{{4, 5}, {6, 6}, {11, 12}}));
}

class SettingDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(store_.userDir / "Visualization.toml", "StaticLOD = 2.5\n");
    WriteBytes(store_.userDir / "NamedViews.toml", "X_FirstAxis = 0.5\n");
    store_.Reopen();
  }
  VUNTestStore store_;
  const std::string document_ = "[Visualization]\nStaticLOD = 3.5\n\n[NamedViews]\nX_FirstAxis = -0.5\n";
};

TEST_F(SettingDocumentTest, AFailedSaveOfAnyRepositoryLeavesEveryFileAsItWas) {
  const std::string visualization = ReadBytes(store_.userDir / "Visualization.toml");
  const std::string namedViews = ReadBytes(store_.userDir / "NamedViews.toml");
  // Every counted file operation of the two saves fails in turn; beyond the last, the import
  // succeeds (a failure the store tolerates succeeds too).
  int failures = 0;
  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE("file operation " + std::to_string(n) + " fails");
    WriteBytes(store_.userDir / "Visualization.toml", visualization);
    WriteBytes(store_.userDir / "NamedViews.toml", namedViews);
    store_.Reopen();
    VUNSettingDocument document(store_.Store());
    document.Read(document_);
    ASSERT_TRUE(document.Problems().empty());
    ASSERT_EQ(document.Changes().size(), 2u);
    store_.Store().FailNthFileOperation(n);
    std::string error;
    const bool imported = SUCCEEDED(document.Apply(true, error));
    store_.Store().FailNthFileOperation(0);
    double lod = 0, axis = 0;
    store_.Repository(VUNRepVisualization)->ReadSetting("StaticLOD", &lod, 1);
    store_.Repository(VUNRepNamedViews)->ReadSetting("X_FirstAxis", &axis, 1);
    if (imported) {
      EXPECT_EQ(lod, 3.5);
      EXPECT_EQ(axis, -0.5);
      continue;
    }
    ++failures;
    EXPECT_NE(error, "");
    EXPECT_EQ(lod, 2.5);  // the session has its values back
    EXPECT_EQ(axis, 0.5);
    EXPECT_EQ(ReadBytes(store_.userDir / "Visualization.toml"), visualization);
    EXPECT_EQ(ReadBytes(store_.userDir / "NamedViews.toml"), namedViews);
  }
  EXPECT_GT(failures, 8);  // the second repository's save failed too, after the first was saved
}

// New settings of an open repository count together against its limit: a document that
// would pass it is refused whole, with the reason, before anything is written.
TEST_F(SettingDocumentTest, NewSettingsPastAnOpenRepositorysLimitRefuseTheWholeDocument) {
  constexpr int kHeld = 10;
  struct {
    int added;
    bool fits;
  } cases[] = {{static_cast<int>(VUNSettingOpenMaxSettings) - kHeld, true},
               {static_cast<int>(VUNSettingOpenMaxSettings) - kHeld + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.added) + " new settings");
    fs::remove(store_.userDir / "Scratch.toml");
    WriteBytes(store_.userDir / "Visualization.toml", "StaticLOD = 2.5\n");
    store_.Reopen();
    VUNSettingRepository* scratch = store_.Store().Get("Scratch", true);
    for (int k = 0; k < kHeld; ++k) {
      const int one = 1;
      ASSERT_EQ(scratch->WriteSetting(("Held" + std::to_string(k)).c_str(), &one, 1), S_OK);
    }
    ASSERT_EQ(scratch->SaveRepository(), S_OK);
    const std::string before = ReadBytes(store_.userDir / "Scratch.toml");
    std::string text = document_ + "\n[Scratch]\nHeld0 = 2\n";
    for (int k = 0; k < c.added; ++k) text += "New" + std::to_string(k) + " = 1\n";
    VUNSettingDocument document(store_.Store());
    document.Read(text);
    std::string error;
    const HRESULT hr = document.Apply(true, error);
    if (c.fits) {
      EXPECT_TRUE(document.Problems().empty());
      EXPECT_EQ(hr, S_OK) << error;
      EXPECT_EQ(store_.Store().Get("Scratch", false)->SettingNames().size(), VUNSettingOpenMaxSettings);
      continue;
    }
    ASSERT_EQ(document.Problems().size(), 1u);
    EXPECT_EQ(document.Problems()[0].line, 8 + c.added);
    EXPECT_EQ(document.Problems()[0].text,
              "Scratch.New" + std::to_string(c.added - 1) +
                  ": the repository would hold more than 4096 settings (it holds 10)");
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(ReadBytes(store_.userDir / "Scratch.toml"), before);
    EXPECT_EQ(ReadBytes(store_.userDir / "Visualization.toml"), "StaticLOD = 2.5\n");
    EXPECT_EQ(store_.Store().Get("Scratch", false)->SettingNames().size(), static_cast<std::size_t>(kHeld));
  }
}

TEST_F(SettingDocumentTest, ADocumentWithProblemsIsNotApplied) {
  VUNSettingDocument document(store_.Store());
  document.Read(document_ + "Y_FirstAxis = 9\n");
  ASSERT_EQ(document.Problems().size(), 1u);
  EXPECT_EQ(document.Problems()[0].line, 6);
  EXPECT_TRUE(document.IsMalformed());
  std::string error;
  EXPECT_EQ(document.Apply(true, error), E_FAIL);
  double lod = 0;
  store_.Repository(VUNRepVisualization)->ReadSetting("StaticLOD", &lod, 1);
  EXPECT_EQ(lod, 2.5);
}
}  // namespace
