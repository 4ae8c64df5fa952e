// The Linetype page's viewer in Qt, read back from its pixels: each row's number, and its
// sample drawn with the line type as the display context holds it (dash cells where the
// pattern sets bits, the glyph of a glyph line type), as the kernel inks them.
#include <QImage>
#include <bit>
#include <cstdlib>

#include "VUN2DViewer.h"
#include "VUNDialog.h"
#include "VUNLinetypeTable.h"
#include "VUNLinetypeToolsFrame.h"
#include "VUNQtPresentation.h"
#include "VUNQtTestSupport.h"
#include "VUNQtWidgets.h"
#include "VUNVizDisplayContext.h"

namespace {

constexpr float kSampleFrom = 120;

class QtLinetypePageTest : public vuntest::QtTest {
 protected:
  QtLinetypePageTest() {
    // Row 12: the first eight cells inked, the last eight not, four pixels a cell. Row 13:
    // glyph 2 of the line font (a zigzag four font units up and down). Row 14: solid.
    EXPECT_EQ(context_.SetLinetype(12, 0x00FF, 4, 1), S_OK);
    EXPECT_EQ(context_.SetLinetype(13, 2, 1, 2), S_OK);
    EXPECT_EQ(context_.SetLinetype(14, 0xFFFF, 1, 1), S_OK);
    frame_ = new VUNLinetypeToolsFrame(Recorder(), "LinetypeTools", 0, 0);
    frame_->SetDisplayContext(&context_);
    viewer_ = dynamic_cast<VUN2DViewer*>(frame_->FindDescendant("LineViewer"));
  }
  ~QtLinetypePageTest() override {
    if (frame_) frame_->SetDisplayContext(nullptr);
  }

  QImage Render() {
    Presentation().Flush();
    return Presentation().WidgetOf(viewer_)->grab().toImage();
  }
  // The pixel of model point (x, y).
  QPoint At(float x, float y) const {
    const VUNMathPoint2Df p = viewer_->GetPixelCoordinates({x, y});
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
  }
  static bool Dark(const QImage& image, QPoint p) {
    const QColor c = image.pixelColor(p);
    return c.red() + c.green() + c.blue() < 3 * 170;
  }
  // Whether a pixel of the column `x`, within `reach` rows of `y`, is dark.
  static bool DarkNear(const QImage& image, int x, int y, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
      if (image.valid(x, y + dy) && Dark(image, {x, y + dy})) return true;
    return false;
  }
  static float RowY(int k) { return VUNLinetypeToolsFrame::RowY(k); }

  VUNVizDisplayContext context_;
  VUNLinetypeToolsFrame* frame_ = nullptr;
  VUN2DViewer* viewer_ = nullptr;
};

TEST_F(QtLinetypePageTest, EachRowShowsItsNumberLeftOfTheSample) {
  ASSERT_NE(viewer_, nullptr);
  const QImage image = Render();
  for (int k : {1, 9, 14}) {
    // The number stands on the row's base line, at most its height (4 units) above it.
    const QPoint from = At(105, RowY(k) + 4), to = At(kSampleFrom - 2, RowY(k));
    int dark = 0;
    for (int x = from.x(); x <= to.x(); ++x)
      for (int y = from.y(); y <= to.y(); ++y) dark += Dark(image, {x, y});
    EXPECT_GE(dark, 8) << "row " << k;
  }
}

TEST_F(QtLinetypePageTest, ADashedRowHasGapsWhereItsPatternHasClearCells) {
  ASSERT_NE(viewer_, nullptr);
  const QImage image = Render();
  const QPoint start = At(kSampleFrom, RowY(12));
  // Cells of 4 pixels: 32 inked, 32 clear, and again; probed in the middle of each half.
  for (int period = 0; period < 3; ++period) {
    const int x = start.x() + 64 * period;
    EXPECT_TRUE(DarkNear(image, x + 16, start.y(), 1)) << "inked half of period " << period;
    EXPECT_FALSE(DarkNear(image, x + 48, start.y(), 1)) << "clear half of period " << period;
  }
  // The solid row has no gap.
  const QPoint solid = At(kSampleFrom, RowY(14));
  for (int x = solid.x() + 1; x < solid.x() + 128; ++x) EXPECT_TRUE(DarkNear(image, x, solid.y(), 1)) << x;
}

TEST_F(QtLinetypePageTest, AGlyphRowShowsItsGlyphOffTheBaseLine) {
  ASSERT_NE(viewer_, nullptr);
  const QImage image = Render();
  // The zigzag reaches four pixels above and below the base line; a solid row does not.
  auto offLine = [&](int k) {
    const QPoint start = At(kSampleFrom, RowY(k));
    int above = 0, below = 0;
    for (int x = start.x(); x < start.x() + 64; ++x) {
      above += Dark(image, {x, start.y() - 3});
      below += Dark(image, {x, start.y() + 3});
    }
    return std::pair(above, below);
  };
  const auto [above, below] = offLine(13);
  EXPECT_GE(above, 4);
  EXPECT_GE(below, 4);
  EXPECT_EQ(offLine(14), std::pair(0, 0));
}

TEST(QtLineTypeDashesTest, IconPatternsHoldTheKernelsCellsAtTheirRatio) {
  for (int k = 1; k <= VUNLinetypeDefinition::kCount; ++k) {
    const VUNLinetypeDefinition d = VUNGetLinetypeDefinition(k);
    const QVector<qreal> runs = VUNQtLineTypeDashes(static_cast<unsigned int>(k));
    if (d.kind != 1 || d.pattern == 0xFFFF || d.pattern == 0) {
      EXPECT_TRUE(runs.isEmpty()) << k;
      continue;
    }
    ASSERT_EQ(runs.size() % 2, 0) << k;
    qreal inked = 0, total = 0;
    for (int i = 0; i < runs.size(); ++i) {
      total += runs[i];
      if (i % 2 == 0) inked += runs[i];
    }
    EXPECT_EQ(total, 16.0 * d.ratio) << k;
    EXPECT_EQ(inked, static_cast<qreal>(std::popcount(d.pattern)) * d.ratio) << k;
  }
}

}  // namespace
