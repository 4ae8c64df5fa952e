// The 2D viewer as a drawing surface: simulated mouse input raised by its indicator at the
// pixel under a model point, cursor codes, the main viewpoint and its representations, and
// the render that records what dynamic primitives draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DFixedArrowGP.h"
#include "VUN2DLineGP.h"
#include "VUN2DLineRep.h"
#include "VUN2DMarkerGP.h"
#include "VUNChangeJournal.h"
#include "VUNDlgFrame.h"
#include "VUNDynamicGP.h"
#include "VUNManipulator.h"
#include "VUNNavigation2DViewer.h"
#include "VUNRender.h"
#include "VUNViewport.h"

namespace {

// Registers on an indicator's four notifications and notes, for each, its name and the
// model point the viewer reports under the mouse.
class MouseWatcher : public VUNCommand {
 public:
  // One handler is registered for all four notifications, so their relative order is kept in a
  // single list. The cast is needed because a pointer to a member of the derived class does not
  // convert by itself to one of the base.
  MouseWatcher(VUN2DViewer* viewer, VUNManipulator* indicator) : viewer_(viewer) {
    for (VUNNotification* n : {VUNManipulator::GetVUNMove(), VUNManipulator::GetVUNActivate(),
                               VUNManipulator::GetVUNEdit(), VUNManipulator::GetVUNContext()})
      AddAnalyseNotificationCB(indicator, n, static_cast<VUNCommandMethod>(&MouseWatcher::OnMouse), nullptr);
  }
  // The notification supplies only its name; the position is asked from the viewer at that moment,
  // in pixels, and turned into model units. The viewer must therefore move its mouse before it
  // notifies, or the note would show the previous point.
  void OnMouse(VUNCommand*, VUNNotification* notification, VUNCommandClientData) {
    int x = 0, y = 0;
    viewer_->GetMousePosition(&x, &y);
    const VUNMathPoint2Df p = viewer_->GetModelCoordinates({float(x), float(y)});
    seen.push_back(std::string(notification->GetName()) + " " + VUNChangeJournal::Number(p.x) + "," +
                   VUNChangeJournal::Number(p.y));
  }
  // Notes in order of arrival, such as "VUNManipulator.Move 0.4,0".
  std::vector<std::string> seen;

 private:
  VUN2DViewer* viewer_;
};

class ViewerMouseTest : public ::testing::Test {
 protected:
  // The viewer is created as a child of the frame, which destroys it with itself, so the fixture
  // has no delete of its own. The square 400 pixel size and the 40 by 40 range give both axes the
  // same scale.
  ViewerMouseTest() {
    frame.SetVisibility(VUNDlgShown);
    viewer = new VUNNavigation2DViewer(&frame, "BiDimViewer", 0xC0000, 400, 400, 0);
    viewer->ReframeOn(0, 40, -20, 20);  // 0.1 model unit per pixel
  }
  VUNDlgFrame frame{nullptr, "viewerFrame", 0xC0001};
  // Borrowed from the frame; a test that deletes the viewer must not use this pointer afterwards.
  VUNNavigation2DViewer* viewer;
};

TEST_F(ViewerMouseTest, TheIndicatorReportsEachActionAtTheModelPointUnderTheMouse) {
  // SetIndicator returns the indicator it replaces. Passing null therefore takes out the viewer's
  // own one, and putting it back returns null because none was set in between.
  VUNManipulator* indicator = viewer->SetIndicator(nullptr, 0);
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(viewer->SetIndicator(indicator, 0), nullptr);
  MouseWatcher watcher(viewer, indicator);

  ASSERT_TRUE(viewer->UserMouseMove(0.4f, 0));
  // Model y grows upwards and pixel y downwards: x 13 is pixel 13 / 0.1 = 130, and y -2.5 is pixel
  // (20 + 2.5) / 0.1 = 225.
  ASSERT_TRUE(viewer->UserMouseClick(13, -2.5f));
  ASSERT_TRUE(viewer->UserMouseDoubleClick(20, 0));
  ASSERT_TRUE(viewer->UserMouseContext(39.9f, 19.9f));
  // Every action first moves the mouse, so Move leads each group. A click adds Activate, a double
  // click adds Activate and Edit, and the context action adds Context: 1 + 2 + 3 + 2 = 8 notes
  // from four calls.
  EXPECT_EQ(watcher.seen,
            (std::vector<std::string>{"VUNManipulator.Move 0.4,0", "VUNManipulator.Move 13,-2.5",
                                      "VUNManipulator.Activate 13,-2.5", "VUNManipulator.Move 20,0",
                                      "VUNManipulator.Activate 20,0", "VUNManipulator.Edit 20,0",
                                      "VUNManipulator.Move 39.9,19.9", "VUNManipulator.Context 39.9,19.9"}));
  int x = 0, y = 0;
  viewer->GetMousePosition(&x, &y);
  // The last action decides the position: 39.9 / 0.1 is column 399, the last one, and (20 - 19.9)
  // / 0.1 is row 1.
  EXPECT_EQ(x, 399);
  EXPECT_EQ(y, 1);
}

TEST_F(ViewerMouseTest, InputOutsideTheViewerOrIntoAnInsensitiveOneIsRefused) {
  MouseWatcher watcher(viewer, viewer->GetIndicator());
  // One pixel is 0.1 units, so this is column -1, just left of the viewer.
  EXPECT_FALSE(viewer->UserMouseMove(-0.1f, 0));
  EXPECT_FALSE(viewer->UserMouseClick(40, 0));  // the pixel just beyond the right edge
  // Row (20 - 25) / 0.1 = -50 lies above the top edge, although the column is valid.
  EXPECT_FALSE(viewer->UserMouseClick(10, 25));
  // Only the frame is made insensitive; the viewer inside it has to refuse input all the same.
  frame.SetSensitivity(VUNDlgInsensitive);
  EXPECT_FALSE(viewer->UserMouseClick(10, 0));
  frame.SetSensitivity(VUNDlgSensitive);
  // Accepting input does not depend on an indicator. Without one the click still returns true and
  // moves the mouse, but the watcher gets no note.
  VUNManipulator* own = viewer->SetIndicator(nullptr, 0);
  EXPECT_TRUE(viewer->UserMouseClick(10, 0));  // the mouse moves, but nobody reports it
  viewer->SetIndicator(own, 0);
  EXPECT_TRUE(watcher.seen.empty());
  int x = 0, y = 0;
  viewer->GetMousePosition(&x, &y);
  // Column 10 / 0.1 = 100 comes from the one accepted click.
  EXPECT_EQ(x, 100);
}

TEST_F(ViewerMouseTest, ModelAndPixelCoordinatesFollowTheReframe) {
  viewer->ReframeOn(0, 1000, -100, 100);  // the wider side fills the viewer, centred
  // The width needs 1000 / 400 = 2.5 units per pixel and the height only 200 / 400 = 0.5. The
  // larger value is used for both axes, so the viewer shows y from -500 to 500 around the centre
  // 0.
  EXPECT_FLOAT_EQ(viewer->GetModelPerPixel(), 2.5f);
  const VUNMathPoint2Df centre = viewer->GetModelCoordinates({200, 200});
  EXPECT_FLOAT_EQ(centre.x, 500);
  EXPECT_FLOAT_EQ(centre.y, 0);
  // With that scale the top left pixel is model point (0,500), not the (0,100) that was asked for.
  const VUNMathPoint2Df corner = viewer->GetPixelCoordinates({0, 500});
  EXPECT_FLOAT_EQ(corner.x, 0);
  EXPECT_FLOAT_EQ(corner.y, 0);
}

TEST_F(ViewerMouseTest, CursorChangesAreJournaledOnce) {
  VUNChangeJournal journal;
  // The current journal is shared by the whole process and this one is a local, so the previous
  // one is put back before the checks and before this one goes out of scope.
  VUNChangeJournal* previous = VUNChangeJournal::SetCurrent(&journal);
  viewer->SetCursor(VUNViewer::kCursorCross);
  // Setting the cursor it already has changes nothing and must leave no line: three calls, two
  // lines.
  viewer->SetCursor(VUNViewer::kCursorCross);
  viewer->SetCursor(VUNViewer::kCursorForbidden);
  VUNChangeJournal::SetCurrent(previous);
  EXPECT_EQ(viewer->GetCursor(), 15);
  EXPECT_EQ(journal.Lines(), (std::vector<std::string>{viewer->JournalName() + ": cursor 1",
                                                       viewer->JournalName() + ": cursor 15"}));
}

// Draws a square and a text at its position, as the editor's cursor does.
class SquareGP : public VUNDynamicGP {
 public:
  explicit SquareGP(float x) : x_(x) {}
  // Sizes the square from the ratio of model units to millimetres, so its half side is one
  // millimetre at whatever zoom the viewer has. It also keeps what it was passed for the test to
  // inspect, and makes four render calls in a fixed order that the test compares.
  void Draw(VUNRender& render, int inside, VUNViewport* viewport) override {
    ratio = render.GetMMFromModelRatio();
    seenInside = inside;
    seenDimension = viewport ? viewport->GetDimension() : 0;
    const float h = ratio;
    // Four corners, x and y in turn; kLoop joins the last to the first, so the start is not
    // repeated.
    const float square[] = {x_ - h, h, x_ + h, h, x_ + h, -h, x_ - h, -h};
    render.SetCurrentAttribute(0xFC040401u, 0xFF);
    render.ImmediateDraw2DLine(square, 4, VUNRender::kLoop, 0);
    render.ImmediateDraw2DAnnotationText({x_, 2 * h}, "12", 3, 0, 0, 0, 0);
    render.ImmediateDraw2DMarker({x_, 0}, 1);
  }
  // Stays 0 until Draw runs, which is how the test tells that a hidden primitive was skipped.
  float ratio = 0;
  int seenInside = 0, seenDimension = 0;

 private:
  float x_;
};

TEST_F(ViewerMouseTest, ADrawRecordsWhatTheShownDynamicPrimitivesDraw) {
  auto* rep = new VUN2DCustomRep;
  auto* square = new SquareGP(12);
  auto* hidden = new SquareGP(30);
  const float points[] = {0, 0, 10, 0};
  rep->AddGP(new VUN2DLineGP(points, 2, 1, 1), VUNGraphicAttributeSet());  // not dynamic: not in the render
  rep->AddGP(square, VUNGraphicAttributeSet());
  VUNGraphicAttributeSet off;
  // Hiding is an attribute of the entry in the representation, not of the primitive, so the same
  // primitive can be shown later by changing its attributes alone.
  off.SetFlag(VUNGraphicAttributeSet::kHidden, 1);
  rep->AddGP(hidden, off);
  // A representation added to the main viewpoint appears among the viewer's own, as the next check
  // shows.
  viewer->GetMain2DViewpoint()->AddRep(rep);
  ASSERT_EQ(viewer->GetReps().size(), 1u);

  viewer->Draw();
  EXPECT_EQ(viewer->GetDrawCount(), 1);
  // A pixel is 25.4 / 96 = 0.2646 mm wide and covers 0.1 units, which gives about 0.378 units per
  // millimetre. The text, placed at twice that height, is therefore recorded at 0.756.
  EXPECT_NEAR(square->ratio, 0.1f / (25.4f / 96), 1e-5);  // model units per millimetre at 96 dpi
  EXPECT_EQ(square->seenInside, 1);
  EXPECT_EQ(square->seenDimension, 2);
  EXPECT_EQ(hidden->ratio, 0);
  EXPECT_EQ(viewer->GetLastRender().Describe(),
            "attribute 0xFC040401 0xFF\nline 2 4 points\ntext (12,0.756) \"12\"\nmarker 1 (12,0)\n");
  ASSERT_EQ(viewer->GetLastRender().GetCalls().size(), 4u);
  // Call 1 is the line, after the attribute; its 4 points are stored as 8 floats.
  EXPECT_EQ(viewer->GetLastRender().GetCalls()[1].points.size(), 8u);

  // Shown again, the hidden one draws; the render holds the last redraw only.
  VUNGraphicAttributeSet on = off;
  on.SetFlag(VUNGraphicAttributeSet::kHidden, 0);
  // Naming the same primitive as old and new only replaces its attributes. This is accepted, while
  // replacing one by a different primitive already in the list is refused.
  ASSERT_EQ(rep->Modify(hidden, hidden, on), 1);
  viewer->Draw();
  // Two squares make four calls each. A render that kept the previous redraw would hold 12.
  EXPECT_EQ(viewer->GetLastRender().GetCalls().size(), 8u);
  viewer->GetMain2DViewpoint()->RemoveRep(rep);
  // The viewer must draw again after the removal, since the render keeps the calls of the last
  // Draw.
  viewer->Draw();
  EXPECT_TRUE(viewer->GetLastRender().GetCalls().empty());
  rep->Destroy();
}

TEST(CustomRepModifyTest, ReplacesInPlaceAndGivesTheOldOneBack) {
  auto* rep = new VUN2DCustomRep;
  const float points[] = {0, 0, 1, 1, 2, 0};
  auto* first = new VUN2DMarkerGP(points, 2, 5);
  auto* second = new VUN2DLineGP(points, 3, 1, 1);
  VUNGraphicAttributeSet red;
  red.SetColor(255);
  red.SetColorRGBA(1, 0, 0, 255);
  rep->AddGP(first, red);
  rep->AddGP(second, VUNGraphicAttributeSet());
  auto* replacement = new VUN2DMarkerGP(points, 3, 5);
  EXPECT_EQ(rep->Modify(first, second, nullptr), 0);       // already in the list
  // The first argument is the primitive to replace, the second the one to put in its place; a
  // refused call changes nothing, so `replacement` still belongs to the test here.
  EXPECT_EQ(rep->Modify(replacement, first, nullptr), 0);  // not in the list
  ASSERT_EQ(rep->Modify(first, replacement, nullptr), 1);
  // After a successful Modify the old primitive belongs to the caller and must be destroyed here,
  // whereas the replacement now goes with the representation.
  first->Destroy();
  EXPECT_EQ(rep->GetGP(0), replacement);
  EXPECT_EQ(rep->GetAttributes(0), red);  // kept without new attributes
  EXPECT_EQ(rep->Describe(), "[marker(5) 3 points, line(1,1) 3 points]");
  rep->SetBoundingElement({10, 50, -5, 5});
  EXPECT_EQ(rep->GetBoundingElement(), (VUNMathBox2D{10, 50, -5, 5}));
  rep->Destroy();
}

TEST_F(ViewerMouseTest, LineRepresentationsAndArrowsAreShownAsTold) {
  auto* band = new VUN2DLineRep(VUNMathPoint2Df{0, 0}, VUNMathPoint2Df{5, 5});
  band->SetLineType(2);
  viewer->GetMain2DViewpoint()->AddRep(band);
  // Modify replaces both end points but keeps the line type set earlier, as the printed state
  // below shows.
  band->Modify({1, 2}, {3, 4});
  EXPECT_EQ(band->GetPoints(), (std::vector<float>{1, 2, 3, 4}));
  // Line representations are listed apart from the custom ones: this one is found through
  // GetOtherReps, not GetReps.
  ASSERT_EQ(viewer->GetOtherReps().size(), 1u);
  std::string state;
  viewer->DescribeState(state);
  EXPECT_NE(state.find("[line rep 2 points (1,2)-(3,4) line type 2]"), std::string::npos) << state;
  band->Destroy();  // the viewer forgets it
  EXPECT_TRUE(viewer->GetOtherReps().empty());

  auto* arrow = new VUN2DFixedArrowGP({0, 0}, {0, 1}, 10, 3, 0.2f, 0);
  arrow->AssociateText("V");
  EXPECT_EQ(arrow->Describe(), "arrow (0,0) (0,1) \"V\"");
  arrow->Destroy();

  auto* preview = new VUN2DLineRep(std::vector<float>{0, 8, 256, 8}.data(), 2, 1, 0, 0);
  viewer->AddRep(preview);
  // Deleting the viewer by hand must also detach it from its frame, which is destroyed later with
  // the fixture and would otherwise delete it again.
  delete viewer;  // the representation outlives the viewer
  EXPECT_EQ(preview->GetPointCount(), 2);
  preview->Destroy();
}

}  // namespace
