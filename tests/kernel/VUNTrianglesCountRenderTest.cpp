// The counting render over bags of representations, the bags' ownership of what they hold,
// and the rep paths that the viewpoint builds for its parts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "VUN3DBagRep.h"
#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNAxisSystem.h"
#include "VUNRepPath.h"
#include "VUNScenePart.h"
#include "VUNSurfacicRep.h"
#include "VUNTrianglesCountRender.h"

namespace {

// A surface of `list` triangles in a list, strips and fans of the given index counts.
VUNSurfacicRep* Surface(int list, const std::vector<int>& strips, const std::vector<int>& fans) {
  auto* rep = new VUNSurfacicRep;
  // Three indices for each triangle. All are 0, as the counts depend on how many indices there are
  // and not on the vertices they name.
  rep->Triangles().indices.assign(static_cast<std::size_t>(list) * 3, 0);
  // The vector is a temporary that lives until the end of the statement, so the pointer is good
  // only during the call.
  for (int n : strips) rep->AddStrip(std::vector<std::uint32_t>(static_cast<std::size_t>(n), 0).data(), n);
  for (int n : fans) rep->AddFan(std::vector<std::uint32_t>(static_cast<std::size_t>(n), 0).data(), n);
  return rep;
}

// The counts are, in order: all triangles, triangles in lists, number of strips, triangles of the
// longest strip, number of fans, triangles of the longest fan. The averages are triangles per
// strip and per fan.
struct Result {
  int counts[6];
  float averages[2];
};

// A new render for each call, so counts never add up from one drawing to the next.
Result Count(VUN3DRep* rep) {
  VUNTrianglesCountRender render(nullptr);
  rep->Draw(&render, 1);
  Result r{};
  render.GetSceneSizeData(r.counts, r.averages);
  return r;
}

TEST(TrianglesCountRenderTest, CountsListsStripsAndFansOfEverythingDrawn) {
  auto* bag = new VUN3DBagRep;
  bag->AddChild(Surface(5, {5, 12}, {6}));  // strips of 3 and 10 triangles, a fan of 4
  bag->AddChild(Surface(0, {4}, {3, 2}));   // a strip of 2, a fan of 1; 2 indices are no fan
  const Result r = Count(bag);
  EXPECT_EQ(r.counts[0], 5 + 3 + 10 + 4 + 2 + 1);
  EXPECT_EQ(r.counts[1], 5);
  EXPECT_EQ(r.counts[2], 3);
  // The longest strip and not a sum: 12 indices give 12 - 2 = 10 triangles.
  EXPECT_EQ(r.counts[3], 10);
  // The strips hold 3 + 10 + 2 = 15 triangles, shared among 3 strips.
  EXPECT_FLOAT_EQ(r.averages[0], 15.0f / 3);
  EXPECT_EQ(r.counts[4], 2);
  // The longest fan has 6 indices, hence 4 triangles. The average below is (4 + 1) / 2, the
  // two-index fan being left out of both numbers.
  EXPECT_EQ(r.counts[5], 4);
  EXPECT_FLOAT_EQ(r.averages[1], 2.5f);
  bag->Destroy();

  auto* empty = new VUN3DBagRep;
  const Result none = Count(empty);
  for (int c : none.counts) EXPECT_EQ(c, 0);
  EXPECT_EQ(none.averages[0], 0.0f) << "no strip: no average, not a division by zero";
  empty->Destroy();
}

// One surface sits in two bags, and the second bag also holds the first. Only the first bag owns
// the surface, so taking the second one down must leave the scene whole.
TEST(TrianglesCountRenderTest, ABorrowingBagLetsItsRepresentationsGo) {
  auto* scene = new VUN3DBagRep;
  VUNSurfacicRep* surface = Surface(2, {}, {});
  scene->AddChild(surface);
  auto* borrower = new VUN3DBagRep;
  borrower->AddChild(surface);
  borrower->AddChild(scene);
  EXPECT_EQ(surface->GetFather(), scene) << "a representation belongs to the first bag it went in";
  // The surface's 2 triangles are drawn twice, once directly and once through the scene.
  EXPECT_EQ(Count(borrower).counts[0], 4);
  // Emptied before it is destroyed, so that the borrower no longer holds what belongs to the scene
  // when it goes.
  borrower->Empty();
  borrower->Destroy();
  EXPECT_EQ(scene->GetChildCount(), 1);
  EXPECT_EQ(Count(scene).counts[0], 2);
  scene->Destroy();
}

TEST(TrianglesCountRenderTest, APartsRepPathEndsUnderThePartsOwnBag) {
  VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  VUN3DViewpoint& viewpoint = *viewer->GetMain3DViewpoint();
  auto* assemblyBag = new VUN3DBagRep;
  VUNScenePart* assembly = viewpoint.AddPart("Assembly", assemblyBag, nullptr);
  auto* boltBag = new VUN3DBagRep;
  boltBag->AddChild(Surface(1, {}, {}));
  VUNScenePart* bolt = viewpoint.AddPart("Bolt", boltBag, assembly);
  VUNScenePart* empty = viewpoint.AddPart("Empty", new VUN3DBagRep, nullptr);

  VUNRepPath path;
  ASSERT_TRUE(viewpoint.BuildRepPath({bolt}, path));
  // From the root down: the scene, the assembly's bag, the bolt's bag and the surface in it.
  ASSERT_EQ(path.GetSize(), 4);
  EXPECT_EQ(path[0], viewpoint.GetScene());
  // Sets the walk on the leaf and returns it. Each NextFatherRep then climbs one level, and gives
  // null above the scene.
  EXPECT_EQ(path.InitToLeafRep(), boltBag->GetChildren().front());
  EXPECT_EQ(path.NextFatherRep(), boltBag);
  EXPECT_EQ(path.NextFatherRep(), assemblyBag);
  EXPECT_EQ(path.NextFatherRep(), viewpoint.GetScene());
  EXPECT_EQ(path.NextFatherRep(), nullptr);
  // An assembly's path ends on its first sub-part: the father is the assembly itself.
  ASSERT_TRUE(viewpoint.BuildRepPath({assembly}, path));
  path.InitToLeafRep();
  EXPECT_EQ(path.NextFatherRep(), assemblyBag);

  // The test never adds this axis system: a new viewpoint already has it.
  VUNAxisSystem* absolute = viewpoint.FindAxisSystem("Absolute");
  ASSERT_NE(absolute, nullptr);
  EXPECT_FALSE(viewpoint.BuildRepPath({absolute}, path)) << "an axis system has no representation";
  EXPECT_FALSE(viewpoint.BuildRepPath({empty}, path)) << "a part with nothing to draw";
  EXPECT_FALSE(viewpoint.BuildRepPath({}, path));
  // The path was filled by the assembly before, so size 0 shows that a refused build does not
  // leave the old path behind.
  EXPECT_EQ(path.GetSize(), 0);
}

TEST(TrianglesCountRenderTest, AxisSystemsOfferTheAxisInterfaceAndKeepTheirNames) {
  VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  VUN3DViewpoint& viewpoint = *viewer->GetMain3DViewpoint();
  // Its first direction is turned to y, which sets it apart from "Absolute", whose first direction
  // has 1 in x.
  VUNMathAxis tilted;
  tilted.first[0] = 0;
  tilted.first[1] = 1;
  ASSERT_NE(viewpoint.AddAxisSystem("Tilted", tilted), nullptr);
  EXPECT_EQ(viewpoint.AddAxisSystem("Absolute", tilted), nullptr) << "names are unique";
  VUNRef<VUNGeoAxis> axis;
  ASSERT_EQ(viewpoint.FindAxisSystem("Tilted")->QueryInterface(IID_VUNGeoAxis, axis.out()), S_OK);
  VUNMathAxis read;
  ASSERT_EQ(axis->GetMathAxis(read), S_OK);
  EXPECT_EQ(read.first[1], 1.0);
  // Had the refused call overwritten the existing axis system, this component would now be 0.
  EXPECT_EQ(viewpoint.FindAxisSystem("Absolute")->GetAxis().first[0], 1.0);
}

}  // namespace
