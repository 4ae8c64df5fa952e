// Picking through a manipulator: a click on a primitive of the manipulator's representation
// raises the click's notification with the primitive's index as the sub-element; hidden
// primitives and those not to be edited are passed over. Texts are measured in their font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DGeometricTextGP.h"
#include "VUN2DLineGP.h"
#include "VUN2DMarkerGP.h"
#include "VUN2DRectangleGP.h"
#include "VUN2DViewer.h"
#include "VUNDlgFrame.h"
#include "VUNFont.h"
#include "VUNManipulator.h"

namespace {

// Sends mouse input to a 2D viewer and records which notification a manipulator raises and for
// which primitive. The viewer finds the primitive under the point, and a manipulator that was
// built on the same representation publishes the pick path, which the watcher turns into text such
// as "VUNManipulator.Activate 3". The representation must be in the viewer and the watcher
// subscribed before the first click. The last test leaves the mouse out and checks the sizes and
// strokes of the texts themselves.
class PickWatcher : public VUNCommand {
 public:
  // Move is watched along with the three expected kinds, so an unwanted move would show up as an
  // extra entry and fail the comparison.
  explicit PickWatcher(VUNManipulator* m) {
    for (VUNNotification* n : {VUNManipulator::GetVUNMove(), VUNManipulator::GetVUNActivate(),
                               VUNManipulator::GetVUNEdit(), VUNManipulator::GetVUNContext()})
      AddAnalyseNotificationCB(m, n, static_cast<VUNCommandMethod>(&PickWatcher::OnPick), nullptr);
  }
  // The data exists only while the notification runs, so the index is copied into a string at
  // once. The cast holds because the watcher subscribes to manipulators only.
  void OnPick(VUNCommand* publisher, VUNNotification* n, VUNCommandClientData) {
    const VUNManipulatorData* data = static_cast<VUNManipulator*>(publisher)->GetDataNotification();
    const VUNPickPath* path = data ? data->GetPickPathUnder() : nullptr;
    seen.push_back(std::string(n->GetName()) + " " +
                   (path && path->HasSubElement() ? std::to_string(path->GetCurrentSubElement()) : "none"));
  }
  std::vector<std::string> seen;
};

class PickTest : public ::testing::Test {
 protected:
  // Sixteen cells of 16 units fill the 256 pixels, so the cell under a point is x divided by 16.
  PickTest() {
    frame.SetVisibility(VUNDlgShown);
    viewer = new VUN2DViewer(&frame, "MonoDimViewer", 0x80000, 256, 16, 4);
    viewer->ReframeOn(0, 256, 0, 16);  // one model unit per pixel
    for (int i = 0; i < 16; ++i)
      cells->AddGP(new VUN2DRectangleGP({16.0f * i, 0}, {16.0f * i + 16, 16}, 1), VUNGraphicAttributeSet());
    viewer->AddRep(cells);
  }
  ~PickTest() override { cells->Destroy(); }

  VUNDlgFrame frame{nullptr, "MonoDimFrame", 0xC0001};
  VUN2DViewer* viewer;
  VUN2DCustomRep* cells = new VUN2DCustomRep;
};

TEST_F(PickTest, AClickOnACellNamesItsIndex) {
  VUNManipulator manipulator(&frame, "MonoDimManipulator", cells);
  PickWatcher watcher(&manipulator);
  ASSERT_TRUE(viewer->UserMouseClick(3 * 16 + 8, 8));
  // x is 241, one pixel inside the last cell. A double click raises Activate first and then Edit,
  // so three actions give four entries.
  ASSERT_TRUE(viewer->UserMouseDoubleClick(15 * 16 + 1, 2));
  ASSERT_TRUE(viewer->UserMouseContext(8, 8));
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"VUNManipulator.Activate 3", "VUNManipulator.Activate 15",
                                                    "VUNManipulator.Edit 15", "VUNManipulator.Context 0"}));
  EXPECT_EQ(manipulator.GetDataNotification(), nullptr);  // only during the notification
}

TEST_F(PickTest, HiddenAndFrozenPrimitivesAndOtherRepresentationsAreNotPicked) {
  VUNGraphicAttributeSet frozen;
  frozen.SetFlag(VUNGraphicAttributeSet::kNoEdit, 1);
  VUNGraphicAttributeSet hidden;
  hidden.SetFlag(VUNGraphicAttributeSet::kHidden, 1);
  // The same primitive is passed as the old and the new one, so only its attributes change and its
  // index stays.
  ASSERT_EQ(cells->Modify(cells->GetGP(2), cells->GetGP(2), frozen), 1);
  ASSERT_EQ(cells->Modify(cells->GetGP(4), cells->GetGP(4), hidden), 1);
  auto* other = new VUN2DCustomRep;  // not shown by the viewer
  VUNManipulator manipulator(&frame, "MonoDimManipulator", cells);
  VUNManipulator elsewhere(&frame, "Other", other);
  PickWatcher watcher(&manipulator), otherWatcher(&elsewhere);
  viewer->UserMouseClick(2 * 16 + 8, 8);
  viewer->UserMouseClick(4 * 16 + 8, 8);
  viewer->UserMouseClick(5 * 16 + 8, 8);
  // Cell 5 keeps its own index although a hidden and a frozen cell come before it: such cells are
  // skipped, not removed from the count.
  EXPECT_EQ(watcher.seen, std::vector<std::string>{"VUNManipulator.Activate 5"});
  EXPECT_TRUE(otherWatcher.seen.empty());
  VUNGraphicAttributeSet frozenRep;
  frozenRep.SetFlag(VUNGraphicAttributeSet::kNoEdit, 1);
  cells->SetGraphicAttributeSet(frozenRep);  // the whole representation
  viewer->UserMouseClick(5 * 16 + 8, 8);
  // The click that was accepted before now adds nothing, because the flag on the representation
  // covers its primitives too.
  EXPECT_EQ(watcher.seen.size(), 1u);
  other->Destroy();
}

TEST(PickShapesTest, LinesMarkersAndTextsArePickedNearWhereTheyAreDrawn) {
  VUNDlgFrame frame(nullptr, "BiDimFrame", 0xC0001);
  frame.SetVisibility(VUNDlgShown);
  auto* viewer = new VUN2DViewer(&frame, "LineViewer", 0x80000, 350, 350, 0x404);
  viewer->ReframeOn(0, 350, -175, 175);  // one unit per pixel: lines and markers within 3
  auto* rows = new VUN2DCustomRep;
  const float sample[] = {120, 0, 245, 0};
  const float markers[] = {125, -40, 245, -40};
  rows->AddGP(new VUN2DGeometricTextGP({105, 0}, "12 -", 4), VUNGraphicAttributeSet());  // 0: 105..114.6
  rows->AddGP(new VUN2DLineGP(sample, 2, 4, 0), VUNGraphicAttributeSet());               // 1
  rows->AddGP(new VUN2DMarkerGP(markers, 2, 8), VUNGraphicAttributeSet());               // 2
  viewer->AddRep(rows);
  VUNManipulator manipulator(viewer, "LineManipulator", rows);
  PickWatcher watcher(&manipulator);
  // The first point lies in the text, the second 3 units from the line and the fourth 2 units from
  // a marker. The others must miss: 4 units is too far from the line, x 185 is midway between two
  // markers, and x 116 is past the text's end at 114.6 and still 4 units before the line starts at
  // 120.
  for (VUNMathPoint2Df p : {VUNMathPoint2Df{110, 1}, {200, 3}, {200, 4}, {245, -42}, {185, -40}, {116, 0}})
    viewer->UserMouseClick(p.x, p.y);
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{"VUNManipulator.Activate 0", "VUNManipulator.Activate 1",
                                                    "VUNManipulator.Activate 2"}));
  rows->Destroy();
}

TEST(GeometricTextTest, MeasuresAndDrawsGlyphsOfItsFont) {
  std::string error;
  auto font =
      VUNFont::Parse("$ 0009  0   0   0   0  10   0 ;\n$ 000C  0   0   0   0 128   0   0   5  10   0 ;\n",
                     "LINE.font", error);
  ASSERT_NE(font, nullptr) << error;
  // With a font the characters are glyph numbers, here glyph 9 three times, and the zero ends the
  // text.
  const char nine[] = {9, 9, 9, 0};
  auto* text = new VUN2DGeometricTextGP({125, -8}, nine, 4, font.get(), 0.5f);
  VUNMathPoint2Df at;
  float width = 0, height = 0;
  text->Get(&at, &width, &height);
  EXPECT_EQ(at, (VUNMathPoint2Df{125, -8}));
  // Font units are scaled by the height over 16 and then by the width factor: 3 glyphs of 10 units
  // give 30 x 0.25 x 0.5 = 3.75.
  EXPECT_FLOAT_EQ(width, 3 * 10 * (4.0f / 16) * 0.5f);
  EXPECT_FLOAT_EQ(height, 4);
  const auto strokes = text->GetStrokes();
  ASSERT_EQ(strokes.size(), 3u);
  // One glyph is 1.25 wide, so the second starts at 126.25 and ends at 127.5.
  EXPECT_EQ(strokes[1], (std::vector<VUNMathPoint2Df>{{126.25f, -8}, {127.5f, -8}}));
  EXPECT_EQ(text->Describe(), "text 3 chars font LINE.font h4 x0.5");
  text->Destroy();

  // The font has no glyph 20, so the text takes up room but draws nothing.
  const char missing[] = {20, 0};
  auto* empty = new VUN2DGeometricTextGP({0, 0}, missing, 4, font.get());
  // Null may be passed for a result that is not wanted.
  empty->Get(nullptr, &width, nullptr);
  EXPECT_FLOAT_EQ(width, VUNFont::kEmptyAdvance / 4);  // an empty cell, never zero
  EXPECT_TRUE(empty->GetStrokes().empty());
  empty->Destroy();

  auto* label = new VUN2DGeometricTextGP({105, 0}, "7 -", 4);
  label->Get(nullptr, &width, nullptr);
  // Without a font a character counts as 0.6 of the height, so three of them at height 4 are 7.2
  // wide.
  EXPECT_FLOAT_EQ(width, 3 * 0.6f * 4);
  EXPECT_EQ(label->Describe(), "text \"7 -\" h4");
  label->Destroy();
}

}  // namespace
