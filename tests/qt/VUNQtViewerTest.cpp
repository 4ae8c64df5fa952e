// 2D viewers drawn from their representations: how line kinds join their points, colours,
// the reframed area, and the accuracy preview whose polygon follows the sag typed in the
// window, counted on the rendered image.
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "VUN2DCustomRep.h"
#include "VUN2DLineGP.h"
#include "VUN2DViewer.h"
#include "VUNAccuracyFrame.h"
#include "VUNColorMap.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSpinner.h"
#include "VUNFrameTestSupport.h"
#include "VUNGraphicAttributeSet.h"
#include "VUNMathConstants.h"
#include "VUNQtTestSupport.h"
#include "VUNQtWidgets.h"

namespace {

struct RepDeleter {
  void operator()(VUN2DCustomRep* rep) const { rep->Destroy(); }
};
using RepPtr = std::unique_ptr<VUN2DCustomRep, RepDeleter>;

VUNGraphicAttributeSet Colored(int r, int g, int b) {
  VUNGraphicAttributeSet attributes;
  attributes.SetColorRGBA(r, g, b, 255);
  return attributes;
}

// The outermost pixel of `isLine` on each of 720 rays from `center`, smoothed over 4 degrees;
// a corner of a closed outline is a run of rays reaching beyond 70% of the way from the
// nearest to the farthest, ended when the reach falls below 30% (pixel noise near one
// threshold does not split a corner). 0 when no ray meets the outline. The test of a line
// pixel should take antialiased ones that the line covers partly.
int CountCorners(const QImage& image, QPointF center, const std::function<bool(QColor)>& isLine) {
  constexpr int kRays = 720;
  constexpr int kHalfWindow = 4;
  std::vector<double> raw(kRays, 0);
  const double limit = std::min(image.width(), image.height()) / 2.0 - 1;
  for (int i = 0; i < kRays; ++i) {
    const double angle = 2 * VUNPI * i / kRays;
    for (double r = limit; r > 2; r -= 0.25) {
      const QPoint p(static_cast<int>(center.x() + r * std::cos(angle)),
                     static_cast<int>(center.y() - r * std::sin(angle)));
      if (image.valid(p) && isLine(image.pixelColor(p))) {
        raw[static_cast<std::size_t>(i)] = r;
        break;
      }
    }
  }
  auto at = [&](const std::vector<double>& v, int i) {
    return v[static_cast<std::size_t>((i % kRays + kRays) % kRays)];
  };
  // A ray may slip between the pixels of a thin line: it takes its neighbour's reach.
  if (std::all_of(raw.begin(), raw.end(), [](double r) { return r == 0; })) return 0;
  for (int i = 0; i < 2 * kRays; ++i)
    if (at(raw, i) == 0) raw[static_cast<std::size_t>(i % kRays)] = at(raw, i - 1);
  std::vector<double> reach(kRays, 0);
  for (int i = 0; i < kRays; ++i) {
    double sum = 0;
    for (int d = -kHalfWindow; d <= kHalfWindow; ++d) sum += at(raw, i + d);
    reach[static_cast<std::size_t>(i)] = sum / (2 * kHalfWindow + 1);
  }
  const auto [low, high] = std::minmax_element(reach.begin(), reach.end());
  const double enter = *low + 0.7 * (*high - *low);
  const double leave = *low + 0.3 * (*high - *low);
  const int start = static_cast<int>(low - reach.begin());  // outside any corner
  int corners = 0;
  bool inCorner = false;
  for (int k = 0; k < kRays; ++k) {
    const double r = at(reach, start + k);
    if (!inCorner && r > enter) {
      inCorner = true;
      ++corners;
    } else if (inCorner && r < leave) {
      inCorner = false;
    }
  }
  return corners;
}

bool IsBlue(QColor c) {
  return c.blue() > c.red() + 24 && c.blue() > c.green() + 24;
}

// Whether some pixel of the 3 x 3 square around `p` passes `test`.
bool Near(const QImage& image, QPoint p, const std::function<bool(QColor)>& test) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (image.valid(p + QPoint(dx, dy)) && test(image.pixelColor(p + QPoint(dx, dy)))) return true;
  return false;
}

class QtViewerTest : public vuntest::QtTest {
 protected:
  // A white viewer of size x size pixels showing -10..10 both ways.
  VUN2DViewer* MakeViewer(int size) {
    auto* viewer = new VUN2DViewer(Recorder(), "Viewer", 0, size, size, 0);
    viewer->SetBackgroundColor(1, 1, 1, 1);
    viewer->ReframeOn(-10, 10, -10, 10);
    return viewer;
  }
  RepPtr Show(VUN2DViewer* viewer, const std::vector<float>& points, int kind,
              VUNGraphicAttributeSet attributes) {
    RepPtr rep(new VUN2DCustomRep);
    rep->AddGP(new VUN2DLineGP(points.data(), static_cast<int>(points.size() / 2), 1, kind), attributes);
    viewer->AddRep(rep.get());
    return rep;
  }
  QImage Render(VUN2DViewer* viewer) {
    Presentation().Flush();
    return Presentation().WidgetOf(viewer)->grab().toImage();
  }
};

TEST_F(QtViewerTest, LineKindsJoinTheirPointsAsSegmentsPolylineOrOutline) {
  // A square of side 10 around the origin: 10 pixels a unit, its edges' middles at 50 pixels
  // from the centre, in the order bottom, right, top, left.
  const std::vector<float> square = {-5, -5, 5, -5, 5, 5, -5, 5};
  const QPoint middles[] = {{100, 150}, {150, 100}, {100, 50}, {50, 100}};
  struct Case {
    int kind;
    std::vector<bool> drawn;
  };
  const Case cases[] = {
      {0, {true, false, true, false}},  // pairs of points
      {1, {true, true, true, false}},   // open
      {2, {true, true, true, true}},    // closed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    VUN2DViewer* viewer = MakeViewer(200);
    RepPtr rep = Show(viewer, square, c.kind, Colored(0, 0, 255));
    const QImage image = Render(viewer);
    ASSERT_EQ(image.size(), QSize(200, 200));
    for (int edge = 0; edge < 4; ++edge)
      EXPECT_EQ(Near(image, middles[edge], IsBlue), c.drawn[static_cast<std::size_t>(edge)])
          << "edge " << edge;
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::white));
    delete viewer;
  }
}

TEST_F(QtViewerTest, ColoursComeFromTheTrueColourElseTheColourMapElseTheDefault) {
  VUN2DViewer* viewer = MakeViewer(200);
  viewer->GetVUNColormap()->SetColor(7, 0, 1, 0);
  VUNGraphicAttributeSet indexed;
  indexed.SetColor(7);
  VUNGraphicAttributeSet both = Colored(0, 0, 255);
  both.SetColor(7);
  // Horizontal segments on pixel rows (y = 0.45 is row 95, -0.05 row 100, -2.05 row 120).
  RepPtr first = Show(viewer, {-5, 0.45f, 5, 0.45f}, 0, both);
  RepPtr second = Show(viewer, {-5, -0.05f, 5, -0.05f}, 0, indexed);
  RepPtr third = Show(viewer, {-5, -2.05f, 5, -2.05f}, 0, VUNGraphicAttributeSet());
  const QImage image = Render(viewer);
  auto close = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 16;
  };
  EXPECT_TRUE(close(image.pixelColor(100, 95), QColor(0, 0, 255)))
      << image.pixelColor(100, 95).name().toStdString();
  EXPECT_TRUE(close(image.pixelColor(100, 100), QColor(0, 255, 0)))
      << image.pixelColor(100, 100).name().toStdString();
  EXPECT_TRUE(close(image.pixelColor(100, 120), QColor::fromRgba(kVUNQtDefaultPrimitiveColor)))
      << image.pixelColor(100, 120).name().toStdString();
}

TEST_F(QtViewerTest, AClosedOutlineShowsItsCornersInsideTheReframedArea) {
  for (int n : {3, 4, 5, 6, 8, 12}) {
    SCOPED_TRACE(n);
    VUN2DViewer* viewer = MakeViewer(300);
    std::vector<float> polygon;
    for (int k = 0; k < n; ++k) {
      const double angle = 2 * VUNPI * (k + 0.5) / n;
      polygon.push_back(static_cast<float>(8 * std::cos(angle)));
      polygon.push_back(static_cast<float>(8 * std::sin(angle)));
    }
    RepPtr rep = Show(viewer, polygon, 2, Colored(0, 0, 255));
    EXPECT_EQ(CountCorners(Render(viewer), QPointF(150, 150), IsBlue), n);
    // Reframed on a quarter of the area the outline leaves the picture: no ray meets a corner.
    viewer->ReframeOn(-2, 2, -2, 2);
    EXPECT_FALSE(Near(Render(viewer), QPoint(150, 150), IsBlue));
    delete viewer;
  }
}

// The accuracy setting frame of the module, with its controller, in a window.
class QtAccuracyPreviewTest : public VUNFrameTest {
 protected:
  QtAccuracyPreviewTest() : frame_(new VUNAccuracyFrame(Parent(), "PerfoAccuracy", 0xC0001, 0)) {
    presentation_.Present(Parent());
  }
  VUNQtPresentation& Presentation() { return presentation_; }
  VUNAccuracyFrame* Frame() { return frame_; }

 private:
  VUNAccuracyFrame* frame_;
  VUNQtPresentation presentation_;
};

// The preview polygon has no colour of its own: it is drawn in the default, a red.
bool IsPreviewPolygon(QColor c) {
  return c.red() > c.green() + 24 && c.red() > c.blue() + 24;
}

TEST_F(QtAccuracyPreviewTest, ThePolygonFollowsTheFixedSagTypedInTheWindow) {
  auto* viewer = Find<VUN2DViewer>(Frame(), "AccuracyViewer");
  auto* spinner = Find<VUNDlgSpinner>(Frame(), "AccuracySpinner");
  ASSERT_TRUE(viewer && spinner);
  auto* fixed = dynamic_cast<QRadioButton*>(Presentation().WidgetOf(Find(Frame(), "FixRadioButton")));
  auto* spin = dynamic_cast<QDoubleSpinBox*>(Presentation().WidgetOf(spinner));
  auto* view = dynamic_cast<VUNQtViewerWidget*>(Presentation().WidgetOf(viewer));
  ASSERT_TRUE(fixed && spin && view);
  Frame()->SetAccuracyMode(0);  // as the page loads it: proportional, the spinner insensitive
  EXPECT_FALSE(spin->isEnabled());
  fixed->click();
  EXPECT_TRUE(spin->isEnabled());

  // Corners of the regular polygon whose sides stray at most `sag` from a circle of radius 10.
  struct Case {
    float sag;
    int corners;
  };
  for (const Case& c : {Case{5.0f, 3}, Case{2.0f, 5}, Case{1.0f, 7}}) {
    SCOPED_TRACE(c.sag);
    spin->setValue(c.sag);  // the user's committed entry
    float stored = 0;
    Core()->GetViz3DFixedAccuracy(stored);
    EXPECT_FLOAT_EQ(stored, c.sag);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->GetSeenDrawCount(), viewer->GetDrawCount());
    const QImage image = view->grab().toImage();
    EXPECT_EQ(CountCorners(image, QPointF(image.width() / 2.0, image.height() / 2.0), IsPreviewPolygon),
              c.corners);
  }
}

}  // namespace
