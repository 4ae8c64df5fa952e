// The Linetype page's viewer and the glyph browser scroll with the mouse wheel: rows below
// the first view come into the picture and are picked where they are drawn; the glyph rows
// draw in black. A scroll bar beside the viewer tells there is more, follows the wheel and
// scrolls the viewer.
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "VUN2DViewer.h"
#include "VUNLinetypeEditor.h"
#include "VUNLinetypeEditorPanel.h"
#include "VUNLinetypeToolsFrame.h"
#include "VUNQtPresentation.h"
#include "VUNQtTestSupport.h"
#include "VUNQtWidgets.h"

namespace {

// Synthetic wheel events go to the viewer's Qt widget, and the tests then check two things: the
// area and pixel mapping the kernel viewer reports, and the dark or red pixels counted in a grab
// of the widget. The fixture builds the Linetype frame and its viewer, and the helpers fetch the
// widget again on each use, flushing the presentation first. The last test drives the scroll bar
// as well and compares its value with the viewer's reframed area.
class QtViewerScrollTest : public vuntest::QtTest {
 protected:
  QtViewerScrollTest() {
    frame_ = new VUNLinetypeToolsFrame(Recorder(), "LinetypeTools", 0, 0);
    viewer_ = dynamic_cast<VUN2DViewer*>(frame_->FindDescendant("LineViewer"));
  }

  QWidget* Widget(VUN2DViewer* viewer) {
    Presentation().Flush();
    return Presentation().WidgetOf(viewer);
  }
  QImage Render(VUN2DViewer* viewer) { return Widget(viewer)->grab().toImage(); }
  void Wheel(VUN2DViewer* viewer, int delta) {
    QWidget* widget = Widget(viewer);
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // The pixel delta stays empty, so only the angle delta carries the scroll. One wheel notch is
    // 120, and a negative value moves on to later rows.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
  }
  static QPoint At(const VUN2DViewer& viewer, float x, float y) {
    const VUNMathPoint2Df p = viewer.GetPixelCoordinates({x, y});
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
  }
  // Dark pixels in the model box x0..x1, y0..y1 of the picture.
  static int DarkIn(const VUN2DViewer& viewer, const QImage& image, float x0, float x1, float y0, float y1) {
    // Model y grows upwards and pixel y downwards, so the top left pixel comes from x0 and y1.
    const QPoint from = At(viewer, x0, y1), to = At(viewer, x1, y0);
    int dark = 0;
    for (int x = from.x(); x <= to.x(); ++x)
      for (int y = from.y(); y <= to.y(); ++y) {
        // A box partly or wholly outside the picture is allowed; its missing pixels count as not
        // dark.
        if (!image.valid(x, y)) continue;
        const QColor c = image.pixelColor(x, y);
        // Dark means an average channel below 170, so antialiased grey counts. Pure red counts
        // too, with a sum of 255 against 510, so this test alone cannot tell black from red.
        dark += c.red() + c.green() + c.blue() < 3 * 170;
      }
    return dark;
  }
  static bool InView(const VUN2DViewer& viewer, float y) {
    // Only the height is tested; 180 merely supplies an x for the mapping.
    const QPoint p = At(viewer, 180, y);
    return p.y() >= 0 && p.y() < viewer.GetHeight();
  }

  VUNLinetypeToolsFrame* frame_ = nullptr;
  VUN2DViewer* viewer_ = nullptr;
};

TEST_F(QtViewerScrollTest, TheWheelBringsRow45IntoThePictureWhereItIsPicked) {
  ASSERT_NE(viewer_, nullptr);
  const float y45 = VUNLinetypeToolsFrame::RowY(45);
  EXPECT_FALSE(InView(*viewer_, y45));
  // The coordinates are model ones, so this asks for row 45 itself, which is refused while it lies
  // outside the view.
  EXPECT_FALSE(viewer_->UserMouseDoubleClick(180, y45));
  const float perPixel = viewer_->GetModelPerPixel();
  // Aiming 4 units below the row brings in the row with some room under it. The limit of 40
  // notches ends the loop if the wheel has no effect, and the assertion after it then fails.
  for (int i = 0; i < 40 && !InView(*viewer_, y45 - 4); ++i) Wheel(viewer_, -120);
  ASSERT_TRUE(InView(*viewer_, y45 - 4));
  EXPECT_FLOAT_EQ(viewer_->GetModelPerPixel(), perPixel) << "scrolling keeps the scale";
  // Row 45's number and sample are drawn where the kernel maps them.
  const QImage image = Render(viewer_);
  EXPECT_GE(DarkIn(*viewer_, image, 105, 118, y45, y45 + 4), 8);
  EXPECT_GE(DarkIn(*viewer_, image, 125, 240, y45 - 1, y45 + 1), 100);
  ASSERT_TRUE(viewer_->UserMouseDoubleClick(180, y45));
  ASSERT_NE(frame_->GetLinetypeEditorPanel(), nullptr);
  EXPECT_EQ(frame_->GetLinetypeEditorPanel()->GetLineTypeIndex(), 45);
}

TEST_F(QtViewerScrollTest, ScrollingStopsAtTheEndsOfTheRows) {
  ASSERT_NE(viewer_, nullptr);
  const std::array<float, 4> start = viewer_->GetReframe();
  Wheel(viewer_, 120);
  EXPECT_EQ(viewer_->GetReframe(), start) << "nothing above row 1";
  for (int i = 0; i < 200; ++i) Wheel(viewer_, -120);
  EXPECT_TRUE(InView(*viewer_, VUNLinetypeToolsFrame::RowY(63)));
  EXPECT_FALSE(InView(*viewer_, VUNLinetypeToolsFrame::RowY(63) - 16)) << "no blank below row 63";
  for (int i = 0; i < 200; ++i) Wheel(viewer_, 120);
  // The first comparison is exact because nothing may move; here a tolerance absorbs the rounding
  // of many float steps.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(viewer_->GetReframe()[i], start[i], 1e-3f) << "back at row 1";
}

TEST_F(QtViewerScrollTest, GlyphBrowserRowsAreBlackAndScroll) {
  ASSERT_NE(viewer_, nullptr);
  ASSERT_TRUE(viewer_->UserMouseDoubleClick(180, VUNLinetypeToolsFrame::RowY(12)));
  ASSERT_NE(frame_->GetLinetypeEditorPanel(), nullptr);
  auto* browser = dynamic_cast<VUN2DViewer*>(
      frame_->GetLinetypeEditorPanel()->GetEditor()->FindDescendant("BiLineViewer"));
  ASSERT_NE(browser, nullptr);
  const auto reddish = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        n += c.red() > 120 && c.green() < 80 && c.blue() < 80;
      }
    return n;
  };
  QImage image = Render(browser);
  EXPECT_EQ(reddish(image), 0);
  EXPECT_GE(DarkIn(*browser, image, 105, 118, 0, 4), 8) << "glyph 1's number";
  // Rows are 8 units apart with glyph 1 at y = 0, so glyph 200 lies at -8 * 199 = -1592.
  const float y200 = -8.0f * 199;
  for (int i = 0; i < 400 && !InView(*browser, y200 - 4); ++i) Wheel(browser, -120);
  ASSERT_TRUE(InView(*browser, y200 - 4));
  image = Render(browser);
  EXPECT_GE(DarkIn(*browser, image, 105, 121, y200, y200 + 4), 8) << "glyph 200's number";
}

TEST_F(QtViewerScrollTest, TheScrollBarBesideTheViewerFollowsAndScrollsIt) {
  QWidget* widget = Widget(viewer_);
  QScrollBar* bar = widget->parentWidget()->findChild<QScrollBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isHidden()) << "the rows below the first view exist";
  EXPECT_EQ(bar->value(), 0);
  // A bar's maximum is the whole length less one page: 63 / 19 is about 3.3 views, which leaves
  // about 2.3 pages.
  EXPECT_GT(bar->maximum(), 2 * bar->pageStep()) << "63 rows, about 19 in view";
  // The wheel moves the viewer; the bar shows where it is.
  Wheel(viewer_, -360);
  Presentation().Flush();
  const int wheeled = bar->value();
  EXPECT_GT(wheeled, 0);
  // A page down on the bar scrolls the viewer by a view's height.
  const float before = viewer_->GetReframe()[3];
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_LT(viewer_->GetReframe()[3], before);
  // The page step counts pixels, so the model scale converts it; two pixels of rounding are
  // tolerated.
  EXPECT_NEAR(before - viewer_->GetReframe()[3], viewer_->GetModelPerPixel() * bar->pageStep(),
              viewer_->GetModelPerPixel() * 2);
  // To the end: the last row shows.
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_TRUE(InView(*viewer_, VUNLinetypeToolsFrame::RowY(63)));
  bar->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_TRUE(InView(*viewer_, VUNLinetypeToolsFrame::RowY(1)));
  EXPECT_EQ(bar->value(), 0);
}

}  // namespace
