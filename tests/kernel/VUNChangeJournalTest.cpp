// Changes journal: lines only while a journal is current and enabled, and how numbers show.
#include <gtest/gtest.h>

#include "VUN3DViewer.h"
#include "VUNChangeJournal.h"
#include "VUNGraphicSupport.h"

namespace {

// Makes a journal of its own current for each test and puts the former one back afterwards, so
// that one test's switching does not reach the next. Changes made on a viewer, or lines passed to
// Record as a callable, go to whichever journal is current and enabled. The callable runs only
// when its line will be kept, which the tests count. Number formatting is tested apart, without
// the fixture.
class ChangeJournalTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = VUNChangeJournal::SetCurrent(&journal_); }
  void TearDown() override { VUNChangeJournal::SetCurrent(previous_); }
  VUNChangeJournal journal_;
  VUNChangeJournal* previous_ = nullptr;
};

TEST_F(ChangeJournalTest, ViewersRecordOneLinePerChange) {
  VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  const std::string name = "viewer " + std::to_string(viewer->GetId()) + " (3D)";
  viewer->GetSupport()->SetNbJitteringSamples(8);
  viewer->SetGround({1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(journal_.Lines(),
            (std::vector<std::string>{name + ": jittering samples 8", name + ": ground (1 0 0) (0 1 0)"}));
  EXPECT_EQ(journal_.Text(), journal_.Lines()[0] + "\n" + journal_.Lines()[1] + "\n");
  journal_.Clear();
  EXPECT_TRUE(journal_.Lines().empty());
}

TEST_F(ChangeJournalTest, NothingIsFormattedWhileOffOrWithoutAJournal) {
  int formatted = 0;
  auto describe = [&] {
    ++formatted;
    return std::string("line");
  };
  // The two conditions are tried one at a time: first a current journal that is off, then an
  // enabled one that is not current. Either alone must keep describe from running.
  journal_.SetEnabled(false);
  VUNChangeJournal::Record(describe);
  EXPECT_EQ(VUNChangeJournal::Active(), nullptr);
  VUNChangeJournal::SetCurrent(nullptr);
  journal_.SetEnabled(true);
  VUNChangeJournal::Record(describe);
  EXPECT_EQ(formatted, 0);
  EXPECT_TRUE(journal_.Lines().empty());

  VUNChangeJournal::SetCurrent(&journal_);
  VUNChangeJournal::Record(describe);
  EXPECT_EQ(formatted, 1);
  EXPECT_EQ(journal_.Lines(), (std::vector<std::string>{"line"}));
}

TEST(ChangeJournalNumberTest, ShowsAtMostThreeDecimalsWithoutTrailingZeros) {
  struct Case {
    // 10 / 255 is 0.0392 and shows as 0.039, while 30 / 255 is 0.1176 and rounds up to 0.118.
    // -0.0001 rounds to zero and must lose its sign too.
    double value;
    const char* text;
  } cases[] = {{10 / 255.0, "0.039"}, {30 / 255.0, "0.118"}, {3.0, "3"},    {0.5, "0.5"}, {0.0, "0"},
               {-0.0001, "0"},        {-1.25, "-1.25"},      {100.0, "100"}};
  for (const Case& c : cases) EXPECT_EQ(VUNChangeJournal::Number(c.value), c.text) << c.value;
  EXPECT_EQ(VUNChangeJournal::Numbers(10 / 255.0, 20 / 255.0, 30 / 255.0), "0.039 0.078 0.118");
}

}  // namespace
