// 3D viewers: the hide/show interface, the ground and the viewpoint's gravity, and the
// visualization viewer a navigation viewer draws through.
#include <gtest/gtest.h>

#include "VUN2DViewer.h"
#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNIHideShow.h"
#include "VUNNavigation2DViewer.h"
#include "VUNNavigation3DViewer.h"
#include "VUNViz3DViewer.h"

namespace {

// One kind of viewer and whether it offers the interface. `make` returns a new object whose first
// reference passes to the caller, so each test gets a fresh viewer and must adopt it.
struct HideShowCase {
  const char* name;
  VUNViewer* (*make)();
  bool offers;
};

class HideShowTest : public ::testing::TestWithParam<HideShowCase> {};

// Asks for the interface both by identifier, which returns a result code, and by name, which
// returns a pointer. Both ways have to agree on whether the viewer offers it.
TEST_P(HideShowTest, OnlyThreeDimensionalViewersOfferTheSpaceQuery) {
  VUNRef<VUNViewer> viewer = VUNRef<VUNViewer>::Adopt(GetParam().make());
  VUNRef<VUNIHideShow> hideShow;
  HRESULT hr = viewer->QueryInterface(IID_VUNIHideShow, hideShow.out());
  // The query by name returns a pointer that already carries a reference, so it is adopted; taking
  // another one would keep the viewer alive for good.
  VUNRef<VUNBaseUnknown> byName = VUNRef<VUNBaseUnknown>::Adopt(viewer->QueryInterface("VUNIHideShow"));
  if (!GetParam().offers) {
    EXPECT_EQ(hr, E_NOINTERFACE);
    EXPECT_FALSE(hideShow);
    EXPECT_FALSE(byName);
    return;
  }
  ASSERT_EQ(hr, S_OK);
  ASSERT_TRUE(hideShow);
  EXPECT_EQ(byName.get(), hideShow.get());
  EXPECT_EQ(hideShow->IsNoShowSpace(), 0) << "a viewer shows the show space at first";
  // The cast is valid because the two kinds without the interface have returned above, and the
  // remaining rows create a VUN3DViewer or a class derived from it. The change is made on the
  // viewer and read through an interface obtained earlier, which therefore holds no copy of the
  // state.
  static_cast<VUN3DViewer*>(viewer.get())->SetNoShowSpace(1);
  EXPECT_EQ(hideShow->IsNoShowSpace(), 1);
}

// In test output a row is its name, not a dump of its bytes.
void PrintTo(const HideShowCase& c, std::ostream* os) {
  *os << c.name;
}

// The lambdas capture nothing, so they convert to the plain function pointer in the row; the
// written return type is needed for that match. The last lambda names each test after its row, so
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HideShowTest,
    ::testing::Values(HideShowCase{"VUN3DViewer", []() -> VUNViewer* { return new VUN3DViewer; }, true},
                      HideShowCase{"VUNNavigation3DViewer",
                                   []() -> VUNViewer* { return new VUNNavigation3DViewer; }, true},
                      HideShowCase{"VUN2DViewer", []() -> VUNViewer* { return new VUN2DViewer; }, false},
                      HideShowCase{"VUNNavigation2DViewer",
                                   []() -> VUNViewer* { return new VUNNavigation2DViewer; }, false}),
    [](const ::testing::TestParamInfo<HideShowCase>& info) { return std::string(info.param.name); });

TEST(HideShowReferenceTest, TheInterfaceHoldsItsViewer) {
  VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  // A raw pointer is used so that the reference taken by the query can be counted and released by
  // hand.
  VUNIHideShow* hideShow = nullptr;
  ASSERT_EQ(viewer->QueryInterface(IID_VUNIHideShow, reinterpret_cast<void**>(&hideShow)), S_OK);
  // One reference from new and one from the query: the interface counts on the viewer itself.
  EXPECT_EQ(viewer->RefCount(), 2u);
  VUNRef<VUNBaseUnknown> back;
  ASSERT_EQ(hideShow->QueryInterface(IID_VUNBaseUnknown, back.out()), S_OK);
  EXPECT_EQ(back.get(), viewer.get()) << "queries on the interface reach the viewer";
  // `back` holds a reference too and has to let go before the final count, which would otherwise
  // be 2.
  back.reset();
  hideShow->Release();
  EXPECT_EQ(viewer->RefCount(), 1u);
}

TEST(ThreeDimensionalViewerTest, KeepsGroundDirectionsInOrderAndGravityPerViewer) {
  VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  VUNRef<VUN3DViewer> other = VUNRef<VUN3DViewer>::Adopt(new VUNNavigation3DViewer);
  // The two directions differ, so swapping them would be noticed.
  viewer->SetGround({0, 1, 0}, {0, 0, 1});
  viewer->GetMain3DViewpoint()->SetGravity(2);
  EXPECT_EQ(viewer->GetGroundFirst(), (VUNMathDirection{0, 1, 0}));
  EXPECT_EQ(viewer->GetGroundSecond(), (VUNMathDirection{0, 0, 1}));
  EXPECT_EQ(viewer->GetMain3DViewpoint()->GetGravity(), 2);
  // Gravity 2 on one viewer must leave the other at its initial 0, which rules out a shared
  // viewpoint.
  EXPECT_EQ(other->GetMain3DViewpoint()->GetGravity(), 0);
}

TEST(NavigationViewerTest, DrawsThroughItsOwnVisualizationViewerOutsideTheClassList) {
  VUNRef<VUNNavigation3DViewer> viewer = VUNRef<VUNNavigation3DViewer>::Adopt(new VUNNavigation3DViewer);
  VUNViz3DViewer* viz = viewer->GetViz3DViewer();
  ASSERT_NE(viz, nullptr);
  EXPECT_EQ(viz->GetOwner(), viewer.get());
  EXPECT_TRUE(viz->IsAKindOf("VUNVizViewer"));
  viz->SetCurrentScaleDisplay(1);
  EXPECT_EQ(viz->GetCurrentScaleDisplay(), 1);

  // The walk must meet the navigation viewer and then end. Its visualization viewer is alive at
  // this point, so listing it would break the second check, as would any viewer left over from
  // another test.
  VUNViewer::InitViewerClassList();
  EXPECT_EQ(VUNViewer::GetNextClassElement(), viewer.get());
  EXPECT_EQ(VUNViewer::GetNextClassElement(), nullptr);
}

}  // namespace
