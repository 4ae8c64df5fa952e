// The kernel objects of 2D previews: a 2D viewer placed in a frame, custom representations
// with their line primitives and attributes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DLineGP.h"
#include "VUN2DViewer.h"
#include "VUNDialogPrinter.h"
#include "VUNDlgFrame.h"
#include "VUNGraphicAttributeSet.h"

namespace {

// Collects the live viewers by walking the class-wide list. The walk has a single shared position,
// so InitViewerClassList must rewind it before GetNextClassElement is called until it returns
// null. The pointers are borrowed: a viewer destroyed later leaves a dangling entry in the result.
std::vector<VUNViewer*> LiveViewers() {
  std::vector<VUNViewer*> seen;
  VUNViewer::InitViewerClassList();
  while (VUNViewer* viewer = VUNViewer::GetNextClassElement()) seen.push_back(viewer);
  return seen;
}

TEST(LineGPTest, CopiesItsPointsAndKeepsItsOptions) {
  // Three points are six floats, x and y in turn; the count passed to the constructor is in
  // points, not floats.
  std::vector<float> points = {0, 0, 1, 0, 1, 1};
  auto* line = new VUN2DLineGP(points.data(), 3, 1, 2);
  points.assign(points.size(), 9.0f);  // the caller frees or reuses its buffer
  EXPECT_EQ(line->GetPointCount(), 3);
  EXPECT_EQ(line->GetPoints(), (std::vector<float>{0, 0, 1, 0, 1, 1}));
  EXPECT_EQ(line->GetFirstOption(), 1);
  EXPECT_EQ(line->GetSecondOption(), 2);
  EXPECT_EQ(line->Describe(), "line(1,2) 3 points");
  line->Destroy();

  // A count of zero or below gives an empty primitive even though the buffer is valid.
  for (int count : {0, -4}) {
    auto* empty = new VUN2DLineGP(points.data(), count, 0, 0);
    EXPECT_EQ(empty->GetPointCount(), 0) << count;
    empty->Destroy();
  }
  // A null buffer wins over a positive count: five points are announced and none are kept.
  auto* none = new VUN2DLineGP(nullptr, 5, 0, 0);
  EXPECT_EQ(none->GetPointCount(), 0);
  none->Destroy();
}

// AddGP hands a primitive to the representation and RemoveGP hands it back. The test must
// therefore destroy `first` itself but never `second`.
TEST(CustomRepTest, OwnsItsPrimitivesUntilOneIsRemoved) {
  const float points[] = {0, 0, 1, 1};
  auto* rep = new VUN2DCustomRep;
  auto* first = new VUN2DLineGP(points, 2, 1, 2);
  auto* second = new VUN2DLineGP(points, 1, 3, 4);
  VUNGraphicAttributeSet black(0xFD040400u, 0xFFu);
  black.SetColor(255);
  black.SetColorRGBA(0, 0, 0, 255);
  rep->AddGP(first, black);
  rep->AddGP(second, VUNGraphicAttributeSet(1, 2));
  rep->AddGP(first, VUNGraphicAttributeSet());  // a repeat is ignored
  rep->AddGP(nullptr, VUNGraphicAttributeSet());
  // Four AddGP calls leave two entries, since the repeat and the null are dropped. The repeat does
  // not overwrite the attributes either: entry 0 still compares equal to black.
  ASSERT_EQ(rep->GetGPSize(), 2);
  EXPECT_EQ(rep->GetGP(0), first);
  EXPECT_EQ(rep->GetAttributes(0), black);
  // A colour of -1 means none was set; building the attributes from two numbers sets neither this
  // colour nor the RGBA one.
  EXPECT_EQ(rep->GetAttributes(1).GetColor(), -1);
  EXPECT_FALSE(rep->GetAttributes(1).HasColorRGBA());
  // An index equal to the size gives null instead of reading past the end.
  EXPECT_EQ(rep->GetGP(2), nullptr);
  EXPECT_EQ(rep->Describe(), "[line(1,2) 2 points, line(3,4) 1 points]");

  // RemoveGP returns 1 when it took the primitive out and 0 when it was not there, so a second
  // removal is harmless.
  EXPECT_EQ(rep->RemoveGP(first), 1);
  EXPECT_EQ(rep->RemoveGP(first), 0);
  EXPECT_EQ(rep->GetGPSize(), 1);
  first->Destroy();  // given back to the caller
  rep->Destroy();    // takes `second` with it; AddressSanitizer reports a leak otherwise
}

TEST(PreviewViewerTest, IsAWidgetOfItsFrameAndGoesWithIt) {
  auto frame = std::make_unique<VUNDlgFrame>(nullptr, "Preview", 0);
  // The frame owns the viewer from here on, so the test never deletes it; resetting the frame
  // below does.
  auto* viewer = new VUN2DViewer(frame.get(), "AccuracyViewer", 0xC0000, 100, 80, 0);
  EXPECT_EQ(viewer->GetParent(), frame.get());
  EXPECT_EQ(frame->FindChild("AccuracyViewer"), viewer);
  EXPECT_EQ(viewer->GetStyle(), 0xC0000u);
  EXPECT_EQ(viewer->GetWidth(), 100);
  EXPECT_EQ(viewer->GetHeight(), 80);
  // The comparison is with the whole list, so it also fails if an earlier test left a viewer
  // alive.
  EXPECT_EQ(LiveViewers(), std::vector<VUNViewer*>{viewer}) << "a preview is a viewer like any other";
  frame.reset();
  EXPECT_TRUE(LiveViewers().empty());
}

TEST(PreviewViewerTest, PrintsWhatItShows) {
  VUNDlgFrame frame(nullptr, "Preview", 0);
  auto* viewer = new VUN2DViewer(&frame, "AccuracyViewer", 0, 100, 100, 0);
  const float points[] = {0, 0, 1, 0, 1, 1, 0, 1};
  auto* rep = new VUN2DCustomRep;
  rep->AddGP(new VUN2DLineGP(points, 4, 1, 2), VUNGraphicAttributeSet());
  auto* empty = new VUN2DCustomRep;
  viewer->AddRep(rep);
  viewer->AddRep(empty);
  viewer->AddRep(rep);  // shown once
  viewer->SetBackgroundColor(0.5f, 0.25f, 1, 1);
  viewer->ReframeOn(-12, 12, -6, 6);
  viewer->Draw();
  // The expected line ties each call to its print: one Draw gives draws=1, three AddRep calls give
  // reps=2 because the repeat is ignored, and the representation without primitives prints as [].
  EXPECT_EQ(
      VUNDialogPrinter::Line(*viewer),
      "VUN2DViewer \"AccuracyViewer\" @- size=100x100 background=0.5,0.25,1 graduated=0 "
      "reframe=-12..12,-6..6 draws=1 reps=2 [line(1,2) 4 points] [] sensitive shown \"AccuracyViewer\"");
  // Both representations are destroyed while the viewer still lists them, so each has to take
  // itself off that list.
  rep->Destroy();
  empty->Destroy();
  EXPECT_TRUE(viewer->GetReps().empty()) << "a destroyed representation leaves the viewer";
}

TEST(PreviewViewerTest, ARepresentationOutlivingItsViewerCanStillBeDestroyed) {
  auto* rep = new VUN2DCustomRep;
  {
    // Adopt takes over the reference that new created, so leaving the block destroys both viewers,
    // `second` before `first`. Each must drop its link to the shared representation, or Destroy
    // below would reach a dead viewer.
    VUNRef<VUN2DViewer> first = VUNRef<VUN2DViewer>::Adopt(new VUN2DViewer);
    VUNRef<VUN2DViewer> second = VUNRef<VUN2DViewer>::Adopt(new VUN2DViewer);
    first->AddRep(rep);
    second->AddRep(rep);
    ASSERT_EQ(second->GetReps().size(), 1u);
  }
  rep->Destroy();  // no viewer left to tell; AddressSanitizer checks nothing is touched
}

}  // namespace
