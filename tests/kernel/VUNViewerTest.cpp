// Viewers: the class list, the kinds seen through metaclass records, and the state they keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "VUN2DViewer.h"
#include "VUN3DViewer.h"
#include "VUNChangeJournal.h"
#include "VUNColorMap.h"
#include "VUNGraphicSupport.h"
#include "VUNNavigation2DViewer.h"
#include "VUNNavigation3DViewer.h"
#include "VUNVizViewer.h"

namespace {

using Color = std::array<float, 3>;

// Returns a reference to the base class whatever the type made. This lets one declaration hold
// viewers of several kinds, and gives every instance the signature that KindCase::make needs.
template <class T>
VUNRef<VUNViewer> Make() {
  return VUNRef<VUNViewer>::Adopt(new T);
}

// The position of the walk is kept by VUNViewer and not by the caller, so two walks cannot be
// interleaved: starting one restarts the other.
std::vector<VUNViewer*> WalkClassList() {
  std::vector<VUNViewer*> seen;
  VUNViewer::InitViewerClassList();
  while (VUNViewer* viewer = VUNViewer::GetNextClassElement()) seen.push_back(viewer);
  return seen;
}

TEST(ViewerClassListTest, GivesEveryLiveViewerOnceThenNull) {
  auto a = Make<VUN3DViewer>(), b = Make<VUNNavigation2DViewer>(), c = Make<VUNNavigation3DViewer>();
  // Viewers come in the order they were made. The exact match also requires that no viewer from
  // another test is still alive.
  EXPECT_EQ(WalkClassList(), (std::vector<VUNViewer*>{a.get(), b.get(), c.get()}));
  EXPECT_EQ(VUNViewer::GetNextClassElement(), nullptr) << "the end of a walk stays the end";
  EXPECT_EQ(WalkClassList().size(), 3u) << "a new walk starts from the first viewer";
}

TEST(ViewerClassListTest, DestroyedViewersAreGone) {
  auto a = Make<VUN2DViewer>(), b = Make<VUN3DViewer>(), c = Make<VUN2DViewer>();
  b.reset();
  // The ones left keep their order when one between them goes.
  EXPECT_EQ(WalkClassList(), (std::vector<VUNViewer*>{a.get(), c.get()}));
  a.reset();
  c.reset();
  EXPECT_TRUE(WalkClassList().empty());
}

// The walk stands on b when its neighbours on both sides are destroyed. Losing a must not shift
// the position past d, and losing c, which was next, must lead on to d.
TEST(ViewerClassListTest, ViewersDestroyedDuringAWalkSkipNoOther) {
  auto a = Make<VUN2DViewer>(), b = Make<VUN3DViewer>(), c = Make<VUN2DViewer>(), d = Make<VUN3DViewer>();
  VUNViewer::InitViewerClassList();
  ASSERT_EQ(VUNViewer::GetNextClassElement(), a.get());
  ASSERT_EQ(VUNViewer::GetNextClassElement(), b.get());
  a.reset();  // already walked
  c.reset();  // not reached yet
  EXPECT_EQ(VUNViewer::GetNextClassElement(), d.get());
  EXPECT_EQ(VUNViewer::GetNextClassElement(), nullptr);
}

// Each kind of viewer against each viewer class record: IsAKindOf by name and
// VUNSysDynamicCast by record agree with the C++ hierarchy.
struct KindCase {
  const char* name;
  // A function and not a viewer, so that nothing is created while the tests are registered; such a
  // viewer would turn up in the class list tests.
  VUNRef<VUNViewer> (*make)();
  // The class itself and its bases among the five records tested. VUNBaseUnknown is common to all
  // kinds and is checked apart.
  std::vector<std::string> kinds;
};

class ViewerKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ViewerKindTest, IsAKindOfItsClassAndBasesOnly) {
  const KindCase& c = GetParam();
  VUNRef<VUNViewer> viewer = c.make();
  EXPECT_STREQ(viewer->IsA(), c.name);
  const VUNMetaClass* records[] = {VUNViewer::MetaObject(), VUN2DViewer::MetaObject(),
                                   VUN3DViewer::MetaObject(), VUNNavigation2DViewer::MetaObject(),
                                   VUNNavigation3DViewer::MetaObject()};
  // Every record is tried, so classes that must not match are checked as well: a VUN2DViewer is no
  // VUNNavigation2DViewer although the reverse holds.
  for (const VUNMetaClass* record : records) {
    const std::string recordName = record->GetName();
    const bool expected = std::find(c.kinds.begin(), c.kinds.end(), recordName) != c.kinds.end();
    EXPECT_EQ(viewer->IsAKindOf(recordName.c_str()), expected ? 1 : 0) << recordName;
    // A successful cast gives back the same object, a failed one gives null.
    EXPECT_EQ(VUNSysDynamicCast(record, viewer.get()), expected ? viewer.get() : nullptr) << recordName;
  }
  EXPECT_TRUE(viewer->IsAKindOf("VUNBaseUnknown"));
}

// In test output a row is its name, not a dump of its bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ViewerKindTest,
    ::testing::Values(KindCase{"VUN2DViewer", &Make<VUN2DViewer>, {"VUNViewer", "VUN2DViewer"}},
                      KindCase{"VUN3DViewer", &Make<VUN3DViewer>, {"VUNViewer", "VUN3DViewer"}},
                      KindCase{"VUNNavigation2DViewer",
                               &Make<VUNNavigation2DViewer>,
                               {"VUNViewer", "VUN2DViewer", "VUNNavigation2DViewer"}},
                      KindCase{"VUNNavigation3DViewer",
                               &Make<VUNNavigation3DViewer>,
                               {"VUNViewer", "VUN3DViewer", "VUNNavigation3DViewer"}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// All settings are made before the first is read, so one setter overwriting another's value would
// show. The floats are compared exactly because they are stored and not computed.
TEST(ViewerStateTest, KeepsWhatItIsToldSettingBySetting) {
  auto viewer = Make<VUN3DViewer>();
  viewer->SetOcclusionCullingMode(1);
  viewer->SetTransparencyMode(2);
  viewer->SetStaticQuality(0.5f, 4);
  viewer->SetDynamicQuality(3.0f, 6);
  viewer->SetNoShowBackgroundColor(0.1f, 0.2f, 0.3f, 7);
  viewer->GetSupport()->SetNbJitteringSamples(8);
  viewer->GetSupport()->SetLightViewerMode(1);
  viewer->Draw();
  viewer->Draw();

  EXPECT_EQ(viewer->GetOcclusionCullingMode(), 1);
  EXPECT_EQ(viewer->GetTransparencyMode(), 2);
  EXPECT_EQ(viewer->GetStaticLOD(), 0.5f);
  EXPECT_EQ(viewer->GetStaticCull(), 4);
  EXPECT_EQ(viewer->GetDynamicLOD(), 3.0f);
  EXPECT_EQ(viewer->GetDynamicCull(), 6);
  EXPECT_EQ(viewer->GetNoShowBackgroundColor(), (Color{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(viewer->GetNoShowBackgroundFlag(), 7);
  EXPECT_EQ(viewer->GetSupport()->GetNbJitteringSamples(), 8);
  EXPECT_EQ(viewer->GetSupport()->GetLightViewerMode(), 1);
  // Counts the two Draw calls alone; the setters before them do not draw.
  EXPECT_EQ(viewer->GetDrawCount(), 2);
}

TEST(ViewerStateTest, GaugeScalePlaneAndCullingThreadsAreKeptJournaledAndDescribedWhenSet) {
  VUNChangeJournal journal;
  // Set before the viewer is made, so the journal receives its changes from the start.
  VUNChangeJournal* previous = VUNChangeJournal::SetCurrent(&journal);
  auto viewer = Make<VUN3DViewer>();
  const std::string name = viewer->JournalName();
  std::string fresh;
  viewer->DescribeState(fresh);
  EXPECT_EQ(fresh, " draws=0") << "a new viewer's gauge, plane and threads are left out";
  EXPECT_EQ(viewer->IsGaugeActivated(), 0);
  EXPECT_EQ(viewer->IsScalePlaneActivated(), 0);
  EXPECT_EQ(viewer->GetScalePlane(), VUNViewer::ScalePlane{});
  EXPECT_EQ(viewer->GetCullingThreads(), 1);

  viewer->ActivateGauge(1);
  // The first argument switches the plane on or off, the other six are the fields of ScalePlane in
  // their order.
  viewer->ActivateScalePlane(1, 2.0f, 500.0f, 50.0f, 5, 12.0f, 4.5f);
  viewer->SetCullingThreads(4);
  std::string state;
  viewer->DescribeState(state);
  EXPECT_EQ(state, " draws=0 gauge=1 scaleplane=1,2,500,50,5,12,4.5 cullingthreads=4");
  EXPECT_EQ(viewer->GetScalePlane(), (VUNViewer::ScalePlane{2.0f, 500.0f, 50.0f, 5, 12.0f, 4.5f}));

  viewer->ActivateGauge(0);
  viewer->ActivateScalePlane(0, 1.0f, 200.0f, 100.0f, 1, 10.0f, 10.0f);
  // The clamped value is what the journal records too: its last line reads "culling threads 1",
  // not -2.
  viewer->SetCullingThreads(-2);
  EXPECT_EQ(viewer->GetCullingThreads(), 1) << "below 1 is taken as 1";
  // Emptied first, so that the text of the earlier description cannot remain in the comparison.
  state.clear();
  viewer->DescribeState(state);
  // With the gauge and the plane off and one thread again, the description is that of a new
  // viewer.
  EXPECT_EQ(state, fresh);
  EXPECT_EQ(journal.Lines(), (std::vector<std::string>{
                                 name + ": gauge 1", name + ": scale plane 1 2 500 50 5 12 4.5",
                                 name + ": culling threads 4", name + ": gauge 0",
                                 name + ": scale plane 0 1 200 100 1 10 10", name + ": culling threads 1"}));
  // The journal is local to this test, so it must be unset before it goes. The viewer is destroyed
  // after this line and no longer writes to it.
  VUNChangeJournal::SetCurrent(previous);
}

TEST(ViewerStateTest, TheMotifIsTheFrameAViewerIsPlacedInAndNoneForAWindowsViewer) {
  auto window = Make<VUN3DViewer>();
  EXPECT_EQ(window->GetMotif(), nullptr);
  VUNDialog frame(nullptr, "Frame", 0);
  // Placed in a frame by its first argument, unlike the viewer above, which is made without one.
  auto* placed = new VUN2DViewer(&frame, "Preview", 0, 100, 100, 0);
  EXPECT_EQ(placed->GetMotif(), &frame);
}

TEST(ViewerStateTest, TwoDimensionalViewerKeepsItsBackground) {
  // Held as a VUN2DViewer and not through Make, whose reference is to the base class.
  VUNRef<VUN2DViewer> viewer = VUNRef<VUN2DViewer>::Adopt(new VUN2DViewer);
  viewer->SetBackgroundColor(0.25f, 0.5f, 0.75f, 1);
  viewer->SetGraduatedBackground(1);
  EXPECT_EQ(viewer->GetBackgroundColor(), (Color{0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(viewer->GetBackgroundFlag(), 1);
  EXPECT_EQ(viewer->GetGraduatedBackground(), 1);
}

TEST(ViewerStateTest, SessionDynamicQualityIsSharedByEveryVisualizationViewer) {
  // Set through the class, without a viewer, and kept for the session: the values stay as they are
  // for tests run later in the same process.
  VUNVizViewer::SetSessionDynamicQuality(2.5f, 9);
  EXPECT_EQ(VUNVizViewer::GetSessionDynamicLOD(), 2.5f);
  EXPECT_EQ(VUNVizViewer::GetSessionDynamicCull(), 9);
}

TEST(ColorMapTest, KeepsEntriesInRangeAndIgnoresOthers) {
  auto viewer = Make<VUN2DViewer>(), other = Make<VUN2DViewer>();
  VUNColorMap* map = viewer->GetVUNColormap();
  // The first index, one in between and the last, each with its own red, so entries that got mixed
  // up would show.
  for (int index : {0, 251, 255}) map->SetColor(index, index / 255.0f, 0.5f, 1.0f);
  // White, and written just outside both ends: were the index clamped or wrapped, entry 0 or 255
  // would lose its colour.
  map->SetColor(-1, 1, 1, 1);
  map->SetColor(256, 1, 1, 1);

  for (int index : {0, 251, 255})
    EXPECT_EQ(map->GetColor(index), (Color{index / 255.0f, 0.5f, 1.0f})) << index;
  EXPECT_EQ(map->GetColor(1), (Color{0, 0, 0})) << "out-of-range writes land nowhere";
  EXPECT_EQ(map->GetColor(254), (Color{0, 0, 0}));
  // Reading outside the range gives black, the same as an entry never set.
  EXPECT_EQ(map->GetColor(256), (Color{0, 0, 0}));
  EXPECT_EQ(other->GetVUNColormap()->GetColor(251), (Color{0, 0, 0})) << "each viewer has its own map";
}

// A map keeps a few entries in place and the whole table beyond them: whatever the number
// set, and however often one is set again, each entry reads back its last colour.
TEST(ColorMapTest, KeepsEveryEntryWhateverHowManyAreSet) {
  // From a single entry to the full table, passing through counts where the map has to go over
  // from one form of storage to the other.
  for (int count : {1, 8, 9, 40, 256}) {
    auto viewer = Make<VUN2DViewer>();
    VUNColorMap* map = viewer->GetVUNColormap();
    // Red follows the order of setting and not the table index, while green and blue tell the
    // passes apart. Green is never 0 in the passes used, so no entry set this way can be taken for
    // black.
    auto color = [](int index, float pass) { return Color{index / 255.0f, pass, 1.0f - pass}; };
    // The product and the remainder come before the subtraction, so i = 0, 1, 37 give 255, 248,
    // 252. As 7 and 256 share no factor, up to 256 values of i give as many different indices, in
    // scattered order. This pass writes black, which the next must replace.
    for (int i = 0; i < count; ++i) map->SetColor(255 - i * 7 % 256, 0, 0, 0);  // first values
    for (int i = 0; i < count; ++i) map->SetColor(255 - i * 7 % 256, color(i, 0.25f)[0], 0.25f, 0.75f);
    // Index 255 belongs to i = 0, hence the one exception in the expected colours below.
    map->SetColor(255, color(0, 0.5f)[0], 0.5f, 0.5f);  // set again after the others
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(map->GetColor(255 - i * 7 % 256), color(i, i == 0 ? 0.5f : 0.25f)) << count << " " << i;
    int unset = 0;
    for (int index = 0; index < VUNColorMap::kSize; ++index)
      if (map->GetColor(index) == Color{0, 0, 0}) ++unset;
    // An entry written to the wrong place would lower the number of black ones. With all 256 set
    // none may be left.
    EXPECT_EQ(unset, VUNColorMap::kSize - count) << count << " entries set: the others stay black";
  }
}

}  // namespace
