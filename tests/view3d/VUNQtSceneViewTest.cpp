// Navigation in the 3D window as a user does it, with Qt Test's mouse and keys on a shown view:
// the stored mouse speed and keyboard angle, animated viewpoint changes, the rotation sphere,
// preselection under the pointer and a click's selection.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "VUN3DBagRep.h"
#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNCSO.h"
#include "VUNDlgDialog.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNOptionsDialog.h"
#include "VUNOptionsInput.h"
#include "VUNPathElement.h"
#include "VUNQtPresentation.h"
#include "VUNQtSceneView.h"
#include "VUNQtSceneWindow.h"
#include "VUNScenePart.h"
#include "VUNSession.h"
#include "VUNSurfacicRep.h"
#include "VUNViewer.h"

namespace {

// Both fixtures below build their session from these options, so neither kind of test has a
// journal.
VUNSessionOptions QuietSession() {
  VUNSessionOptions o;
  o.journal = false;
  return o;
}

// The angle in degrees between the directions two cameras look along.
float TurnBetween(const VUNQtCamera& a, const VUNQtCamera& b) {
  // A camera looks along its own negative z axis. Row 2 of the view matrix is that z axis in scene
  // coordinates, so its negation is the direction of sight.
  auto forward = [](const VUNQtCamera& c) {
    const QMatrix4x4 view = c.View();
    return -QVector3D(view(2, 0), view(2, 1), view(2, 2)).normalized();
  };
  // Rounding can push the dot product of two equal directions just past 1, and acos would then
  // return NaN.
  const float cosine = std::clamp(QVector3D::dotProduct(forward(a), forward(b)), -1.0f, 1.0f);
  // The result lies between 0 and 180 degrees. It has no sign and does not show a roll around the
  // line of sight.
  return std::acos(cosine) * 180.0f / 3.14159265f;
}

// The scene and the stored settings are set up in the constructor, but the view is made by the
// first call of View(), so options played before that call are already in place when it opens.
class SceneViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(VUNQtEnsureApplication()); }

  SceneViewTest() : session_(QuietSession()) {
    // Rows 0 and 1 of a new camera's view matrix are the picture's right and up directions.
    // Squares placed along them face the eye whatever direction that camera starts from. With
    // centres at -1 and +1 and a half side of 0.4, they leave 1.2 units free between them.
    const QMatrix4x4 view = VUNQtCamera().View();
    const QVector3D right(view(0, 0), view(0, 1), view(0, 2)), up(view(1, 0), view(1, 1), view(1, 2));
    left_ = AddSquare("Left", -right, right, up);
    AddSquare("Right", right, right, up);
    VUNQtOpenOnStoredSettings(session_);
  }
  // The view was built on the session, so it goes first. A dialog is still open here only if
  // Options() stopped early; it is cancelled before the last events are run.
  ~SceneViewTest() override {
    view_.reset();
    if (options_ && options_->IsOpen()) options_->GetDialog()->UserPressCancel();
    session_.Editor().GetCSO()->Empty();
    session_.RunEventLoop();
  }

  VUNScenePart* AddSquare(const std::string& name, const QVector3D& centre, const QVector3D& right,
                          const QVector3D& up) {
    auto* rep = new VUNSurfacicRep;
    // The corners run bottom left, bottom right, top right, top left, counterclockwise as the eye
    // sees them. Both triangles keep that order, so their front faces the eye.
    for (const QVector3D& p : {centre - (right + up) * 0.4f, centre + (right - up) * 0.4f,
                               centre + (right + up) * 0.4f, centre - (right - up) * 0.4f})
      rep->Vertices().insert(rep->Vertices().end(), {p.x(), p.y(), p.z()});
    rep->Triangles().indices = {0, 1, 2, 0, 2, 3};
    auto* bag = new VUN3DBagRep;
    bag->AddChild(rep);
    return session_.Layout().GetCurrentWindow()->GetViewer()->GetMain3DViewpoint()->AddPart(name, bag,
                                                                                            nullptr);
  }

  // The view, shown and drawn once.
  VUNQtSceneView& View() {
    if (!view_) {
      view_ = std::make_unique<VUNQtSceneView>(session_);
      // PixelOf() repeats this size as plain numbers; change both together.
      view_->resize(320, 240);
      view_->show();
      // EXPECT is used because gtest's ASSERT macros return without a value, which a function
      // returning a reference cannot do.
      EXPECT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
      // Grabbing forces a drawing, so that Problem() is read after the view has drawn once.
      view_->grabFramebuffer();
      EXPECT_EQ(view_->Problem(), "");
      // The pointer comes into the view first, as a user's does.
      QTest::mouseMove(view_.get(), QPoint(1, 1));
      QTest::qWait(50);
    }
    return *view_;
  }

  // Uses the camera as it is now, so a pixel found before a turn is out of date after it.
  // Normalized coordinates from -1 to 1 are scaled to the view, with y flipped because rows count
  // from the top: (0, 0) gives pixel (160, 120) and (-1, 1) gives (0, 0).
  QPoint PixelOf(const QVector3D& point) {
    const VUNQtCamera& camera = View().Renderer().Camera();
    const QVector3D ndc = (camera.Projection(320, 240) * camera.View()).map(point);
    return {static_cast<int>((ndc.x() * 0.5f + 0.5f) * 320), static_cast<int>((0.5f - ndc.y() * 0.5f) * 240)};
  }

  // Plays the input on a new dialog and presses OK. A failed ASSERT leaves only this helper, and
  // the calling test goes on.
  void Options(const std::string& page, const std::vector<std::string>& input) {
    options_ = std::make_unique<VUNOptionsDialog>();
    ASSERT_GT(options_->Open(), 0);
    const int tab = options_->FindTab(page);
    ASSERT_GE(tab, 0) << page;
    options_->SetCurrentTab(tab);
    std::string problem;
    ASSERT_TRUE(VUNOptionsInput::Play(*options_, tab, input, problem)) << problem;
    ASSERT_TRUE(VUNOptionsInput::Press(*options_, "ok"));
    // The tests look at the view right after this returns, so the session's events are run here
    // first.
    session_.RunEventLoop();
  }

  // Drags with the left button by `dx` pixels from the middle; released unless `hold`.
  void Drag(int dx, bool hold = false) {
    const QPoint from(160, 200);
    QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, from);
    // Multiplying before dividing makes the last step land exactly on dx: 20 gives 5, 10, 15, 20
    // and 10 gives 2, 5, 7, 10. The release is at the same point. With `hold` the caller must
    // release the button.
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(&View(), from + QPoint(dx * step / 4, 0));
    if (!hold) QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
  }

  // Moves the pointer over the view without a button, as the display reports it.
  void Hover(const QPoint& at) {
    QTest::mouseMove(&View(), at);
    // The wait runs the event loop, so the view can handle the move before a picture is grabbed.
    QTest::qWait(50);
  }

  // Pixels of the rotation sphere's colour (0.9, 0.9, 0.3).
  static int SpherePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        // The sphere's colour is about (230, 230, 77), and the limits leave room for blending. The
        // preselection colour (255, 215, 0) passes them too, so keep the pointer off the parts
        // when counting.
        count += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 110;
      }
    return count;
  }

  // Declared before the view and the dialog, so it is destroyed after them.
  VUNSession session_;
  VUNScenePart* left_ = nullptr;
  std::unique_ptr<VUNQtSceneView> view_;
  std::unique_ptr<VUNOptionsDialog> options_;
};

TEST_F(SceneViewTest, TheMouseTurnsTheViewAtTheStoredSpeed) {
  // A copy, not a reference: the drags change the view's own camera.
  const VUNQtCamera start = View().Renderer().Camera();
  Drag(20);
  const float atTen = TurnBetween(start, View().Renderer().Camera());
  EXPECT_GT(atTen, 1.0f);
  Options("Navigation", {"MouseSpeedSlider=20"});
  // Both drags must begin from the same camera for their angles to be comparable.
  View().Renderer().Camera() = start;
  Drag(20);
  EXPECT_NEAR(TurnBetween(start, View().Renderer().Camera()), 2 * atTen, 0.5f);
}

TEST_F(SceneViewTest, ArrowKeysTurnByTheStoredAngleAnimatedWhenAnimationIsOn) {
  // Without animation the whole turn is done when keyClick returns, so it can be measured at once.
  Options("Navigation", {"AVCheckButton=off", "RotationAngleSlider=30"});
  const VUNQtCamera start = View().Renderer().Camera();
  QTest::keyClick(&View(), Qt::Key_Left);
  EXPECT_NEAR(TurnBetween(start, View().Renderer().Camera()), 30.0f, 0.1f) << "at once";

  // Only the animation changes here; the angle of 30 set above still holds for the next key.
  Options("Navigation", {"AVCheckButton=on"});
  const VUNQtCamera second = View().Renderer().Camera();
  QTest::keyClick(&View(), Qt::Key_Right);
  EXPECT_LT(TurnBetween(second, View().Renderer().Camera()), 29.0f) << "still on its way";
  QTest::qWait(500);
  EXPECT_NEAR(TurnBetween(second, View().Renderer().Camera()), 30.0f, 0.1f);
}

TEST_F(SceneViewTest, TheRotationSphereShowsWhileTurningWhenItIsOn) {
  Drag(20, true);
  EXPECT_GT(SpherePixels(View().grabFramebuffer()), 50);
  // This is where the held drag ended, 160 + 20, so the release adds no movement.
  QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, QPoint(180, 200));
  EXPECT_EQ(SpherePixels(View().grabFramebuffer()), 0) << "gone once the button is up";
  Options("Navigation", {"RotationSphereButton=off"});
  Drag(20, true);
  EXPECT_EQ(SpherePixels(View().grabFramebuffer()), 0);
  QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, QPoint(180, 200));
}

TEST_F(SceneViewTest, ThePointerPreselectsAndAClickSelects) {
  const QMatrix4x4 view = VUNQtCamera().View();
  // The centre of the left square, the same point the constructor gave it.
  const QPoint left = PixelOf(-QVector3D(view(0, 0), view(0, 1), view(0, 2)));
  const QRgb preselected = qRgb(255, 215, 0), selected = qRgb(255, 165, 0);
  Hover(left);
  EXPECT_EQ(View().grabFramebuffer().pixel(left), preselected);
  // Gone when the pointer leaves the view, back when it comes over the part again.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&View(), &leave);
  EXPECT_NE(View().grabFramebuffer().pixel(left), preselected);
  // Going elsewhere first makes the next hover a real move onto the part, not a stay at the same
  // point.
  Hover(QPoint(5, 5));
  Hover(left);
  EXPECT_EQ(View().grabFramebuffer().pixel(left), preselected);
  QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, left);
  VUNCSO* cso = session_.Editor().GetCSO();
  ASSERT_EQ(cso->GetSize(), 1);
  // Restarts the walk through the selection, so that NextElement() gives its first element.
  cso->InitElementList();
  const auto* path = dynamic_cast<VUNPathElement*>(cso->NextElement());
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->GetLeaf(), left_);
  // The pointer has not left the part, yet the selection colour is expected over the preselection
  // colour.
  EXPECT_EQ(View().grabFramebuffer().pixel(left), selected);
  // A click on the background empties the selection.
  QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(cso->GetSize(), 0);

  Options("Navigation", {"PreSelCheckButton=off"});
  Hover(QPoint(5, 5));
  Hover(left);
  EXPECT_NE(View().grabFramebuffer().pixel(left), preselected);
}

TEST_F(SceneViewTest, WithGravityTheSceneStaysUprightAlongItsAxis) {
  // A drag across and down turns the picture's horizontal axis out of the ground plane...
  auto dragAcrossAndDown = [&] {
    QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(&View(), QPoint(100 + 10 * step, 100 + 10 * step));
    QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, QPoint(140, 140));
  };
  dragAcrossAndDown();
  // The ground's normal, the gravity axis, as the viewer holds it.
  auto* viewer = dynamic_cast<VUN3DViewer*>(session_.Layout().GetCurrentWindow()->GetViewer());
  ASSERT_NE(viewer, nullptr);
  auto vector = [](const VUNMathDirection& d) {
    return QVector3D(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z));
  };
  // The cross product of two directions in the ground is perpendicular to it. With unit vectors,
  // the dot products below are the sine of the camera's tilt out of the ground; 0.05 is about 3
  // degrees.
  const QVector3D normal =
      QVector3D::crossProduct(vector(viewer->GetGroundFirst()), vector(viewer->GetGroundSecond()))
          .normalized();
  EXPECT_GT(std::abs(QVector3D::dotProduct(View().Renderer().Camera().Right(), normal)), 0.05f);
  // ...unless gravity keeps the scene upright: then it stays in it, for the mouse and the keys.
  Options("Navigation", {"GravityCheckButton=on"});
  // The camera is still tilted from the first drag, so this checks that the tilt is removed, not
  // merely that none is added.
  dragAcrossAndDown();
  EXPECT_NEAR(QVector3D::dotProduct(View().Renderer().Camera().Right(), normal), 0.0f, 1e-4f);
  Options("Navigation", {"AVCheckButton=off"});
  QTest::keyClick(&View(), Qt::Key_Up);
  QTest::keyClick(&View(), Qt::Key_Left);
  EXPECT_NEAR(QVector3D::dotProduct(View().Renderer().Camera().Right(), normal), 0.0f, 1e-4f);
}

}  // namespace

namespace {

// The application frame's window: the options opened from its menu and the commands it runs
// reach the view it shows.
class SceneWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(VUNQtEnsureApplication()); }
  SceneWindowTest() : session_(QuietSession()) { VUNQtOpenOnStoredSettings(session_); }
  ~SceneWindowTest() override {
    // The window was built on the session and has to go before it.
    window_.reset();
    session_.RunEventLoop();
  }

  VUNQtSceneWindow& Window() {
    if (!window_) {
      window_ = std::make_unique<VUNQtSceneWindow>(session_);
      window_->resize(400, 300);
      window_->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    return *window_;
  }
  // The scene has no parts here, and the top row keeps the plain background colour even when the
  // background is graduated, so an exact comparison works.
  QRgb Corner() { return Window().View()->grabFramebuffer().pixel(0, 0); }

  VUNSession session_;
  std::unique_ptr<VUNQtSceneWindow> window_;
};

TEST_F(SceneWindowTest, TheOptionsOpenedFromTheWindowRepaintItOnOKAndLeaveItOnCancel) {
  EXPECT_EQ(Corner(), qRgb(51, 51, 102));
  // Cancel comes first because OK changes the stored colour, and the cancel case expects the
  // initial one.
  for (const char* press : {"cancel", "ok"}) {
    Window().OpenOptions();
    VUNOptionsDialog* options = Window().Options();
    ASSERT_NE(options, nullptr);
    const int tab = options->FindTab("Visualization");
    options->SetCurrentTab(tab);
    std::string problem;
    ASSERT_TRUE(VUNOptionsInput::Play(*options, tab, {"ColorBackground=10,20,30"}, problem)) << problem;
    ASSERT_TRUE(VUNOptionsInput::Press(*options, press));
    QTest::qWait(250);  // the window follows the dialog's closing
    EXPECT_EQ(Window().Options(), nullptr);
    EXPECT_EQ(Corner(), std::string(press) == "ok" ? qRgb(10, 20, 30) : qRgb(51, 51, 102)) << press;
  }
}

TEST_F(SceneWindowTest, ACommandOfTheMenuReachesTheView) {
  VUNViewer* viewer = session_.Layout().GetCurrentWindow()->GetViewer();
  // The gauge must start off, or the final check would not show that the command turned it on.
  EXPECT_EQ(viewer->IsGaugeActivated(), 0);
  EXPECT_FALSE(Window().RunCommand("NoSuchCommand"));
  ASSERT_TRUE(Window().RunCommand("VUNCmdGauge"));
  QTest::qWait(250);
  EXPECT_EQ(viewer->IsGaugeActivated(), 1);
  const QImage image = Window().View()->grabFramebuffer();
  // The row is counted from the picture's own height, since the view need not be as tall as the
  // 300 pixels asked for the window. A height of 240 would give row 210.
  EXPECT_EQ(image.pixel(8, image.height() - 30), qRgb(255, 255, 255)) << "the gauge's left ruler";
}

}  // namespace
