// Gravity and ground of the 3D viewers as the navigation settings push them: which viewers
// offer them, what they start from, what they keep and journal, and that neither redraws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUN2DViewer.h"
#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNChangeJournal.h"
#include "VUNMetaClass.h"
#include "VUNNavigation2DViewer.h"
#include "VUNNavigation3DViewer.h"

namespace {

struct ViewerKind {
  const char* name;
  VUNViewer* (*make)();
  bool threeD;
};

const ViewerKind kKinds[] = {
    {"VUN3DViewer", []() -> VUNViewer* { return new VUN3DViewer; }, true},
    {"VUNNavigation3DViewer", []() -> VUNViewer* { return new VUNNavigation3DViewer; }, true},
    {"VUN2DViewer", []() -> VUNViewer* { return new VUN2DViewer; }, false},
    {"VUNNavigation2DViewer", []() -> VUNViewer* { return new VUNNavigation2DViewer; }, false},
};

void PrintTo(const ViewerKind& k, std::ostream* os) {
  *os << k.name;
}

// The ground of each gravity axis: 1 X, 2 Y, anything else Z.
struct Ground {
  VUNMathDirection first, second;
  const char* journaled;
};
const Ground kGrounds[] = {
    {{1, 0, 0}, {0, 1, 0}, "ground (1 0 0) (0 1 0)"},
    {{0, 1, 0}, {0, 0, 1}, "ground (0 1 0) (0 0 1)"},
    {{0, 0, 1}, {1, 0, 0}, "ground (0 0 1) (1 0 0)"},
};

class GravityGroundTest : public ::testing::TestWithParam<ViewerKind> {
 protected:
  void SetUp() override {
    previous_ = VUNChangeJournal::SetCurrent(&journal);
    viewer = VUNRef<VUNViewer>::Adopt(GetParam().make());
  }
  void TearDown() override {
    viewer.reset();
    VUNChangeJournal::SetCurrent(previous_);
  }
  VUNChangeJournal journal;
  VUNRef<VUNViewer> viewer;

 private:
  VUNChangeJournal* previous_ = nullptr;
};

TEST_P(GravityGroundTest, ThreeDimensionalViewersKeepAndJournalWhatTheyAreToldWithoutRedrawing) {
  // The navigation settings find the viewers that have a viewpoint this way.
  auto* threeD = VUNSysDynamicCast<VUN3DViewer>(VUN3DViewer::MetaObject(), viewer.get());
  if (!GetParam().threeD) {
    EXPECT_EQ(threeD, nullptr);
    return;
  }
  ASSERT_NE(threeD, nullptr);
  VUN3DViewpoint* viewpoint = threeD->GetMain3DViewpoint();
  ASSERT_NE(viewpoint, nullptr);
  EXPECT_EQ(viewpoint, threeD->GetMain3DViewpoint()) << "one main viewpoint for the viewer's life";
  EXPECT_EQ(viewpoint->GetGravity(), 0);
  EXPECT_EQ(threeD->GetGroundFirst(), (VUNMathDirection{0, 0, 1})) << "a viewer starts on the Z ground";
  EXPECT_EQ(threeD->GetGroundSecond(), (VUNMathDirection{1, 0, 0}));

  const std::string name = viewer->JournalName() + ": ";
  std::vector<std::string> expected;
  // The propagation passes 2 for gravity on, the Navigation editor's commit 1: both are kept.
  for (const int gravity : {2, 1, 1, 0}) {
    viewpoint->SetGravity(gravity);
    EXPECT_EQ(viewpoint->GetGravity(), gravity);
    expected.push_back(name + "gravity " + std::to_string(gravity));
  }
  for (const Ground& g : kGrounds) {
    threeD->SetGround(g.first, g.second);
    EXPECT_EQ(threeD->GetGroundFirst(), g.first);
    EXPECT_EQ(threeD->GetGroundSecond(), g.second);
    expected.push_back(name + g.journaled);
  }
  EXPECT_EQ(journal.Lines(), expected) << "every call is a line, a repeated value too";
  EXPECT_EQ(viewer->GetDrawCount(), 0) << "the Navigation editor's commit asks no redraw";
}

INSTANTIATE_TEST_SUITE_P(Kinds, GravityGroundTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
