// The 3D window's pictures, drawn by Mesa under an X server of the test's own and read back:
// the background, the selection colour, pixel culling, multisampling, back faces, picking,
// and the options dialog's OK and Cancel reaching the picture through the propagation.
#include <gtest/gtest.h>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VUN3DBagRep.h"
#include "VUN3DViewpoint.h"
#include "VUNCSO.h"
#include "VUNColorMap.h"
#include "VUNDlgDialog.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNGraphicSupport.h"
#include "VUNOptionsDialog.h"
#include "VUNOptionsInput.h"
#include "VUNPathElement.h"
#include "VUNQtPresentation.h"
#include "VUNQtSceneRenderer.h"
#include "VUNQtSceneView.h"
#include "VUNQtSceneWindow.h"
#include "VUNScenePart.h"
#include "VUNSession.h"
#include "VUNSurfacicRep.h"
#include "VUNViewer.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

using RGB = std::array<int, 3>;

RGB At(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return {qRed(p), qGreen(p), qBlue(p)};
}

VUNSessionOptions QuietSession() {
  VUNSessionOptions o;
  o.journal = false;
  return o;
}

class SceneRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(VUNQtEnsureApplication()); }

  SceneRendererTest() : session_(QuietSession()) {
    surface_.setFormat(VUNQtSceneView::Format());
    surface_.create();
    context_.setFormat(VUNQtSceneView::Format());
    ready_ = context_.create() && context_.makeCurrent(&surface_);
    VUNQtOpenOnStoredSettings(session_);
  }
  ~SceneRendererTest() override {
    if (ready_) renderer_.Release();
    context_.doneCurrent();
    if (options_ && options_->IsOpen()) options_->GetDialog()->UserPressCancel();
    session_.RunEventLoop();
  }
  void SetUp() override { ASSERT_TRUE(ready_) << "no OpenGL context on this display"; }

  VUNViewer& Viewer() { return *session_.Layout().GetCurrentWindow()->GetViewer(); }
  VUN3DViewpoint& Viewpoint() { return *Viewer().GetMain3DViewpoint(); }

  // A square of side `size` facing the eye of a new camera (away from it with `away`) around
  // `centre`, turned `degrees` in the picture's plane.
  VUNScenePart* AddSquare(const std::string& name, QVector3D centre, float size, bool away = false,
                          float degrees = 0) {
    const QMatrix4x4 view = VUNQtCamera().View();
    const QVector3D right(view(0, 0), view(0, 1), view(0, 2)), up(view(1, 0), view(1, 1), view(1, 2));
    const float a = degrees * 3.14159265f / 180.0f;
    const QVector3D u = (right * std::cos(a) + up * std::sin(a)) * (size / 2);
    const QVector3D w = (up * std::cos(a) - right * std::sin(a)) * (size / 2);
    auto* rep = new VUNSurfacicRep;
    for (const QVector3D& p : {centre - u - w, centre + u - w, centre + u + w, centre - u + w})
      rep->Vertices().insert(rep->Vertices().end(), {p.x(), p.y(), p.z()});
    rep->Triangles().indices =
        away ? std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2} : std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3};
    auto* bag = new VUN3DBagRep;
    bag->AddChild(rep);
    return Viewpoint().AddPart(name, bag, nullptr);
  }

  // Half a square of side 2 around the origin, facing the eye of a new camera, its right
  // angle at the bottom left.
  VUNScenePart* AddTriangle(const std::string& name) {
    const QMatrix4x4 view = VUNQtCamera().View();
    const QVector3D right(view(0, 0), view(0, 1), view(0, 2)), up(view(1, 0), view(1, 1), view(1, 2));
    auto* rep = new VUNSurfacicRep;
    for (const QVector3D& p : {-right - up, right - up, -right + up})
      rep->Vertices().insert(rep->Vertices().end(), {p.x(), p.y(), p.z()});
    rep->Triangles().indices = {0, 1, 2};
    auto* bag = new VUN3DBagRep;
    bag->AddChild(rep);
    return Viewpoint().AddPart(name, bag, nullptr);
  }

  void Select(VUNScenePart* part) {
    auto path = VUNRef<VUNPathElement>::Adopt(new VUNPathElement({part}));
    session_.Editor().GetCSO()->AddElement(path.get());
  }

  // The picture of the session's window; the scene is uploaded the first time.
  QImage Picture(bool graduated = true) {
    if (!uploaded_) {
      std::string problem;
      EXPECT_TRUE(renderer_.Upload(Viewpoint(), &problem)) << problem;
      uploaded_ = true;
    }
    VUNQtSceneRenderer::Frame frame = VUNQtSceneRenderer::FrameOf(session_);
    if (!graduated) frame.graduated = false;
    renderer_.SetFrame(frame);
    return renderer_.Picture(Viewer(), kWidth, kHeight);
  }

  // Where a point of the scene is in the picture.
  QPoint PixelOf(const QVector3D& point) {
    const QVector3D ndc =
        (renderer_.Camera().Projection(kWidth, kHeight) * renderer_.Camera().View()).map(point);
    return {static_cast<int>((ndc.x() * 0.5f + 0.5f) * kWidth),
            static_cast<int>((0.5f - ndc.y() * 0.5f) * kHeight)};
  }

  // Plays a user's input on a page of the options dialog, then presses each button.
  void Options(const std::string& page, const std::vector<std::string>& input,
               const std::vector<std::string>& presses) {
    options_ = std::make_unique<VUNOptionsDialog>();
    ASSERT_GT(options_->Open(), 0);
    const int tab = options_->FindTab(page);
    ASSERT_GE(tab, 0) << page;
    options_->SetCurrentTab(tab);
    std::string problem;
    ASSERT_TRUE(VUNOptionsInput::Play(*options_, tab, input, problem)) << problem;
    for (const std::string& press : presses) ASSERT_TRUE(VUNOptionsInput::Press(*options_, press)) << press;
    session_.RunEventLoop();
  }

  VUNSession session_;
  QOffscreenSurface surface_;
  QOpenGLContext context_;
  bool ready_ = false;
  bool uploaded_ = false;
  VUNQtSceneRenderer renderer_;
  std::unique_ptr<VUNOptionsDialog> options_;
};

TEST_F(SceneRendererTest, TheCornersShowTheStoredBackground) {
  AddSquare("Square", {}, 1.0f);
  const QImage graduated = Picture();
  // Graduated, the top rows have the window's colour and the bottom is lighter.
  EXPECT_EQ(At(graduated, 0, 0), (RGB{51, 51, 102}));
  EXPECT_EQ(At(graduated, kWidth - 1, 0), (RGB{51, 51, 102}));
  EXPECT_GT(At(graduated, 0, kHeight - 1)[0], 51);
  const QImage plain = Picture(false);
  for (const QPoint corner :
       {QPoint(0, 0), QPoint(kWidth - 1, 0), QPoint(0, kHeight - 1), QPoint(kWidth - 1, kHeight - 1)})
    EXPECT_EQ(At(plain, corner.x(), corner.y()), (RGB{51, 51, 102})) << corner.x() << "," << corner.y();
}

TEST_F(SceneRendererTest, OKInTheOptionsRepaintsTheBackgroundAndCancelBringsThePictureBack) {
  AddSquare("Square", {}, 1.0f);
  const QImage before = Picture();
  Options("Visualization", {"ColorBackground=10,20,30"}, {"ok"});
  EXPECT_EQ(At(Picture(), 0, 0), (RGB{10, 20, 30}));
  const QImage afterOK = Picture();

  Options("Visualization", {"ColorBackground=200,0,0", "ColorBackgroundMode=off"}, {"cancel"});
  EXPECT_EQ(Picture(), afterOK) << "Cancel leaves the picture as it was";
  EXPECT_NE(before, afterOK);
}

TEST_F(SceneRendererTest, ASelectedPartIsDrawnInTheSelectionColour) {
  VUNScenePart* left = AddSquare("Left", {-1, 0, 0}, 1.0f);
  AddSquare("Right", {1, 0, 0}, 1.0f);
  Select(left);
  const QImage image = Picture();
  const QPoint l = PixelOf({-1, 0, 0}), r = PixelOf({1, 0, 0});
  EXPECT_EQ(At(image, l.x(), l.y()), (RGB{255, 165, 0})) << "the stored SelectedElementRGB";
  EXPECT_NE(At(image, r.x(), r.y()), (RGB{255, 165, 0}));

  // A new selection colour reaches the viewers with OK.
  Options("Visualization", {"ColorSelectedElement=0,128,255"}, {"ok"});
  const QImage changed = Picture();
  EXPECT_EQ(At(changed, l.x(), l.y()), (RGB{0, 128, 255}));
}

TEST_F(SceneRendererTest, PartsSmallerThanThePixelCullingSizeVanish) {
  AddSquare("Large", {0, 0, 0}, 2.0f);
  AddSquare("Small", {1.5f, 1.5f, 0}, 0.02f);
  Picture();
  // The small square is a few pixels across; the large one far more.
  struct Case {
    bool moving;
    int staticCull, dynamicCull;
    int drawn;
  };
  for (const Case& c :
       {Case{false, 0, 40, 2}, Case{false, 30, 0, 1}, Case{true, 30, 0, 2}, Case{true, 0, 30, 1}}) {
    Viewer().SetStaticQuality(0, c.staticCull);
    Viewer().SetDynamicQuality(0, c.dynamicCull);
    VUNQtSceneRenderer::Frame frame = VUNQtSceneRenderer::FrameOf(session_);
    frame.moving = c.moving;
    renderer_.SetFrame(frame);
    const QImage image = renderer_.Picture(Viewer(), kWidth, kHeight);
    EXPECT_EQ(renderer_.DrawnParts(), c.drawn)
        << "moving " << c.moving << " cull " << c.staticCull << "/" << c.dynamicCull;
    EXPECT_EQ(renderer_.CulledParts(), 2 - c.drawn);
    const QPoint small = PixelOf({1.5f, 1.5f, 0}), large = PixelOf({0, 0, 0});
    EXPECT_EQ(At(image, small.x(), small.y()) != At(image, 0, small.y()), c.drawn == 2);
    EXPECT_NE(At(image, large.x(), large.y()), At(image, 0, large.y())) << "the large square stays";
  }
}

TEST_F(SceneRendererTest, MultisamplingSoftensADiagonalEdge) {
  VUNScenePart* square = AddSquare("Square", {}, 1.0f, false, 30.0f);
  Select(square);  // one flat colour on the background's
  // Pixels that are neither the background of their row nor the part: blends of the two.
  auto blended = [&](const QImage& image) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        count += At(image, x, y) != At(image, 0, y) && At(image, x, y) != RGB{255, 165, 0};
    return count;
  };
  Viewer().GetSupport()->SetNbJitteringSamples(0);
  const QImage aliased = Picture();
  EXPECT_EQ(blended(aliased), 0);
  Viewer().GetSupport()->SetNbJitteringSamples(4);
  const QImage smooth = Picture();
  EXPECT_EQ(renderer_.Samples(), 4);
  EXPECT_GT(blended(smooth), 20) << "the edges' pixels mix the part and the background";
}

TEST_F(SceneRendererTest, BackFacesFollowCullingAndTwoSideLighting) {
  AddSquare("Front", {-1, 0, 0}, 1.0f);
  AddSquare("Back", {1, 0, 0}, 1.0f, true);
  Picture();
  const QPoint front = PixelOf({-1, 0, 0}), back = PixelOf({1, 0, 0});
  const QImage oneSide = Picture();
  EXPECT_LT(At(oneSide, back.x(), back.y())[0], At(oneSide, front.x(), front.y())[0])
      << "a back face without two-side lighting has the ambient light alone";
  Options("Performance", {"TwoSideLighting=on"}, {"ok"});
  const QImage twoSide = Picture();
  // Lit alike, but for the angle at which each is seen.
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(At(twoSide, back.x(), back.y())[c], At(twoSide, front.x(), front.y())[c], 3);
  Options("Performance", {"BackFaceCulling=on", "BackFaceCullingOnSolids=off"}, {"ok"});
  const QImage culled = Picture();
  EXPECT_EQ(At(culled, back.x(), back.y()), At(culled, 0, back.y())) << "the back face is not drawn";
  EXPECT_EQ(At(culled, front.x(), front.y()), At(twoSide, front.x(), front.y()));
}

TEST_F(SceneRendererTest, APickFindsThePartUnderThePixel) {
  VUNScenePart* left = AddSquare("Left", {-1, 0, 0}, 1.0f);
  VUNScenePart* right = AddSquare("Right", {1, 0, 0}, 1.0f);
  Picture();
  const QPoint l = PixelOf({-1, 0, 0}), r = PixelOf({1, 0, 0});
  EXPECT_EQ(renderer_.PartAt(Viewer(), l.x(), l.y(), kWidth, kHeight), left);
  EXPECT_EQ(renderer_.PartAt(Viewer(), r.x(), r.y(), kWidth, kHeight), right);
  EXPECT_EQ(renderer_.PartAt(Viewer(), 0, 0, kWidth, kHeight), nullptr);
}

TEST_F(SceneRendererTest, BorderEdgesAndTheScalePlaneAndGaugeDrawOnlyWhenOn) {
  AddSquare("Square", {}, 1.0f);
  const QImage plain = Picture(false);
  Options("Visualization", {"BorderEdgesMode=on", "BorderEdgesColor=0,255,0", "BorderEdgesThickness=3"},
          {"ok"});
  const QImage edged = Picture(false);
  int green = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) green += At(edged, x, y) == RGB{0, 255, 0};
  EXPECT_GT(green, 100) << "four sides of three pixels";
  Viewer().ActivateGauge(1);
  EXPECT_NE(Picture(false), edged);
  Viewer().ActivateGauge(0);
  Viewer().ActivateScalePlane(1, 1, 2000, 500, 5, 10, 10);
  EXPECT_NE(Picture(false), edged);
  Viewer().ActivateScalePlane(0, 1, 200, 100, 1, 10, 10);
  EXPECT_EQ(Picture(false), edged);
  EXPECT_NE(plain, edged);
}

TEST_F(SceneRendererTest, CullingThreadsShareTheWorkAndCullTheSame) {
  // Many parts of every size, from a few pixels to many.
  for (int i = 0; i < 900; ++i)
    AddSquare("Part" + std::to_string(i),
              {static_cast<float>(i % 30) - 15, static_cast<float>(i / 30) - 15, 0},
              0.05f + 0.08f * static_cast<float>(i % 17));
  Viewer().SetStaticQuality(0, 5);
  const QImage alone = Picture(false);
  const int drawn = renderer_.DrawnParts();
  EXPECT_GT(drawn, 0);
  EXPECT_GT(renderer_.CulledParts(), 0);
  Viewer().SetCullingThreads(4);
  EXPECT_EQ(Picture(false), alone);
  EXPECT_EQ(renderer_.DrawnParts(), drawn);
}

TEST_F(SceneRendererTest, StereoShowsEachEyeInItsColours) {
  AddSquare("Square", {}, 1.0f);
  // Pixels where one eye sees the square and the other the background: red against cyan.
  auto fringes = [&](const QImage& image) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const RGB c = At(image, x, y);
        count += std::abs(c[0] - c[1]) > 60;
      }
    return count;
  };
  EXPECT_EQ(fringes(Picture(false)), 0);
  Options("Visualization", {"StereoFrame/On=on"}, {"ok"});
  EXPECT_GT(fringes(Picture(false)), 50);
}

TEST_F(SceneRendererTest, OcclusionCullingLeavesOutHiddenPartsWithoutChangingThePicture) {
  // A small square right behind a large one (further from the eye), and one beside it.
  const QVector3D towardsEye = VUNQtCamera().View().inverted().map(QVector3D(0, 0, 0)).normalized();
  AddSquare("Front", towardsEye * 0.5f, 2.0f);
  AddSquare("Hidden", {}, 0.5f);
  AddSquare("Beside", QVector3D(3, 0, 0), 0.5f);
  Viewer().SetOcclusionCullingMode(0);
  const QImage all = Picture(false);
  EXPECT_EQ(renderer_.DrawnParts(), 3);
  Viewer().SetOcclusionCullingMode(1);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(Picture(false), all) << frame;
    // The first picture finds out what is hidden; the next ones leave it out.
    EXPECT_EQ(renderer_.OccludedParts(), frame == 0 ? 0 : 1) << frame;
    EXPECT_EQ(renderer_.DrawnParts(), frame == 0 ? 3 : 2) << frame;
  }
  // Turned round, the eye sees the hidden square again: it is drawn in the same picture.
  renderer_.Camera().Rotate(180, 0);
  Viewer().SetOcclusionCullingMode(0);
  const QImage behind = Picture(false);
  Viewer().SetOcclusionCullingMode(1);
  EXPECT_EQ(Picture(false), behind);
  EXPECT_EQ(renderer_.OccludedParts(), 0);
}

TEST_F(SceneRendererTest, PartsBelowTheLevelOfDetailAreDrawnAsTheirBox) {
  // A triangle: its box covers corners the triangle leaves empty.
  AddTriangle("Triangle");
  const QMatrix4x4 view = VUNQtCamera().View();
  AddSquare("Far", QVector3D(view(0, 0), view(0, 1), view(0, 2)) * 20, 0.1f);  // keeps the triangle small
  // Pixels that are not the background.
  auto covered = [&](const QImage& image) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) count += At(image, x, y) != RGB{51, 51, 102};
    return count;
  };
  Viewer().SetStaticQuality(0, 0);
  const int detailed = covered(Picture(false));
  EXPECT_GT(detailed, 0);
  Viewer().SetStaticQuality(40, 0);
  EXPECT_GT(covered(Picture(false)), detailed + detailed / 2) << "a box covers more than its triangle";
}

TEST_F(SceneRendererTest, ThePreselectedPartShowsInThePreselectionColourAndLineType) {
  VUNScenePart* triangle = AddTriangle("Triangle");
  Picture(false);
  const QMatrix4x4 view = VUNQtCamera().View();
  const QVector3D right(view(0, 0), view(0, 1), view(0, 2)), up(view(1, 0), view(1, 1), view(1, 2));
  const QPoint inside = PixelOf((-right - up) * 0.5f);
  // The pixels of the preselection colour, and how many of them are in runs along a row.
  auto preselected = [&](const QImage& image) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) count += At(image, x, y) == RGB{255, 215, 0};
    return count;
  };
  EXPECT_EQ(preselected(Picture(false)), 0);
  VUNQtSceneRenderer::Frame frame = VUNQtSceneRenderer::FrameOf(session_);
  frame.graduated = false;
  frame.preselected = triangle;
  renderer_.SetFrame(frame);
  const QImage dotted = renderer_.Picture(Viewer(), kWidth, kHeight);
  EXPECT_EQ(At(dotted, inside.x(), inside.y()), (RGB{255, 215, 0})) << "the stored PreselectedElementRGB";
  // A solid line type draws the whole box; the stored one (4, dotted) leaves gaps in it.
  Options("Visualization", {"DashedPreSelectedElement=1"}, {"ok"});
  renderer_.SetFrame(frame);
  const QImage solid = renderer_.Picture(Viewer(), kWidth, kHeight);
  EXPECT_GT(preselected(solid), preselected(dotted));
}

TEST_F(SceneRendererTest, TheViewOpensOnTheStoredQualityAndFollowsTheAntiAliasingOfTheOptions) {
  AddSquare("Square", {}, 1.0f, false, 30.0f);
  EXPECT_EQ(Viewer().GetStaticCull(), 2);
  EXPECT_EQ(Viewer().GetDynamicCull(), 3);
  EXPECT_FLOAT_EQ(Viewer().GetDynamicLOD(), 3.0f);
  EXPECT_EQ(Viewer().GetOcclusionCullingMode(), 1);
  const QImage aliased = Picture(false);
  EXPECT_EQ(renderer_.Samples(), 0);
  Options("Visualization", {"FullScene=on", "NbSamples=1"}, {"ok"});
  const QImage smooth = Picture(false);
  EXPECT_EQ(renderer_.Samples(), 4) << "the second line of the samples combo";
  EXPECT_NE(smooth, aliased);
}

TEST_F(SceneRendererTest, ThePreselectionBoxShowsThroughWhatHidesItUnlessAllIsInTheDepthBuffer) {
  const QVector3D towardsEye = VUNQtCamera().View().inverted().map(QVector3D(0, 0, 0)).normalized();
  VUNScenePart* hidden = AddSquare("Hidden", {}, 0.5f);
  AddSquare("Front", towardsEye * 0.5f, 3.0f);
  Options("Visualization", {"DashedPreSelectedElement=1"}, {"ok"});
  Viewer().SetOcclusionCullingMode(0);  // the hidden part is drawn, behind the front one
  Picture(false);
  auto boxPixels = [&] {
    VUNQtSceneRenderer::Frame frame = VUNQtSceneRenderer::FrameOf(session_);
    frame.graduated = false;
    frame.preselected = hidden;
    renderer_.SetFrame(frame);
    const QImage image = renderer_.Picture(Viewer(), kWidth, kHeight);
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) count += At(image, x, y) == RGB{255, 215, 0};
    return count;
  };
  EXPECT_GT(boxPixels(), 40) << "drawn over the square in front";
  Options("Visualization", {"AZBCheckButton=on"}, {"ok"});
  EXPECT_EQ(boxPixels(), 0) << "hidden with the part";
}

}  // namespace
