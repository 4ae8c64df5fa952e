// Lines drawn with a line type: dash cells along the whole polyline, glyphs repeated along
// each segment, a solid line where there is nothing else to draw, and a bound on the pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUNFont.h"
#include "VUNLinetypeDrawing.h"

namespace {

VUNLinetypeDefinition Dash(unsigned short pattern, unsigned short ratio) {
  VUNLinetypeDefinition d;
  d.pattern = pattern;
  d.ratio = ratio;
  return d;
}

std::vector<float> Xs(const std::vector<VUNPolyline2D>& pieces) {
  std::vector<float> xs;
  for (const auto& piece : pieces) {
    xs.push_back(piece.front().x);
    xs.push_back(piece.back().x);
  }
  return xs;
}

TEST(LinetypeDrawingTest, DashCellsFollowTheBitsAndTheRatio) {
  const float line[] = {0, 0, 64, 0};
  // Bit i is cell i from the left: 0x000F inks cells 0..3 of each 16.
  EXPECT_EQ(Xs(VUNDrawWithLinetype(Dash(0x000F, 1), line, 2, 1, nullptr)),
            (std::vector<float>{0, 4, 16, 20, 32, 36, 48, 52}));
  EXPECT_EQ(Xs(VUNDrawWithLinetype(Dash(0x000F, 2), line, 2, 1, nullptr)),
            (std::vector<float>{0, 8, 32, 40}));
  EXPECT_EQ(Xs(VUNDrawWithLinetype(Dash(0x000F, 1), line, 2, 0.5f, nullptr)).size(), 16u);  // zoomed out
  EXPECT_TRUE(VUNDrawWithLinetype(Dash(0x0000, 1), line, 2, 1, nullptr).empty());
  const auto solid = VUNDrawWithLinetype(Dash(0xFFFF, 1), line, 2, 1, nullptr);
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_EQ(solid[0].size(), 2u);
}

TEST(LinetypeDrawingTest, ADashRunsOnRoundACorner) {
  const float corner[] = {0, 0, 2, 0, 2, 2};
  const auto pieces = VUNDrawWithLinetype(Dash(0x000F, 1), corner, 3, 1, nullptr);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0], (VUNPolyline2D{{0, 0}, {2, 0}, {2, 2}}));
}

TEST(LinetypeDrawingTest, GlyphsRepeatAlongEachSegmentTurnedWithIt) {
  std::string error;
  auto font = VUNFont::Parse("$ 0002  0   0   0   0   2   3 128   0   2  -3 ;\n", "LINE.font", error);
  ASSERT_NE(font, nullptr) << error;
  VUNLinetypeDefinition glyph;
  glyph.kind = 2;
  glyph.pattern = 2;
  glyph.ratio = 0;
  const float up[] = {0, 0, 0, 8};  // along y: the glyph's left is -x
  const auto pieces = VUNDrawWithLinetype(glyph, up, 2, 1, font.get());
  ASSERT_EQ(pieces.size(), 2u);  // advance 4: two copies of one stroke
  EXPECT_EQ(pieces[0], (VUNPolyline2D{{0, 0}, {-3, 2}}));
  EXPECT_EQ(pieces[1], (VUNPolyline2D{{0, 4}, {-3, 6}}));

  glyph.pattern = 9;  // no such glyph: solid
  EXPECT_EQ(VUNDrawWithLinetype(glyph, up, 2, 1, font.get()).size(), 1u);
  EXPECT_EQ(VUNDrawWithLinetype(glyph, up, 2, 1, nullptr).size(), 1u);
}

TEST(LinetypeDrawingTest, TheNumberOfPiecesIsBounded) {
  const float huge[] = {0, 0, 1e9f, 0};
  EXPECT_EQ(VUNDrawWithLinetype(Dash(0x0001, 1), huge, 2, 1, nullptr, 1000).size(), 1000u);
  EXPECT_TRUE(VUNDrawWithLinetype(Dash(0x0001, 1), huge, 1, 1, nullptr).empty());
  EXPECT_TRUE(VUNDrawWithLinetype(Dash(0x0001, 1), huge, 2, 0, nullptr).empty());
}

TEST(LinetypeDrawingTest, CellSizesThatDoNotDivideEvenlyStillWalkToTheEnd) {
  // Cells whose ends fall between floats: a phase just short of a cell's end moves on to the
  // next cell instead of taking nil steps for ever, and the pieces stay on the line.
  const float line[] = {120, -88, 245, -88};
  for (float modelPerPixel : {149.0f / 350, 0.1f, 1.0f / 3, 0.7f})
    for (unsigned short ratio : {1, 2, 3, 4, 7}) {
      VUNLinetypeDefinition d;
      d.pattern = 0x5555;
      d.ratio = ratio;
      const std::vector<VUNPolyline2D> pieces = VUNDrawWithLinetype(d, line, 2, modelPerPixel, nullptr);
      ASSERT_FALSE(pieces.empty());
      EXPECT_LE(pieces.back().back().x, 245.0f);
      EXPECT_GE(pieces.back().back().x, 245.0f - 2 * ratio * modelPerPixel);
    }
}

}  // namespace
