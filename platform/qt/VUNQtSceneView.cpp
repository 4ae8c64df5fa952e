/*
 * Draws the session's current 3D viewer and turns mouse, wheel and key input into changes of the
 * renderer's camera. The input handlers alter the camera and ask for an update; paintGL then
 * builds a new frame from the session and draws it. Animated moves run on a timer that blends
 * between two stored cameras. The text in problem_, set by initializeGL, stops both drawing and
 * picking while it is not empty. The viewer is looked up from the session at each use and may be
 * null.
 */
#include "VUNQtSceneView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNCSO.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNKernelSettingGetters.h"
#include "VUNPathElement.h"
#include "VUNScenePart.h"
#include "VUNSession.h"
#include "VUNViewer.h"

namespace {
constexpr int kAnimationMilliseconds = 300;
// Degrees the view turns per pixel of mouse movement at the default mouse speed.
constexpr float kDegreesPerPixel = 0.4f;
// A press that moves fewer pixels than this is a click.
constexpr int kClickPixels = 3;
}  // namespace

VUNQtSceneView::VUNQtSceneView(VUNSession& session, QWidget* parent)
    : QOpenGLWidget(parent), session_(session) {
  setFormat(Format());
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt sends move events only while a button is held, and preselection under a
  // hovering pointer would never run.
  setMouseTracking(true);
  setMinimumSize(160, 120);
  animation_.setInterval(16);
  QObject::connect(&animation_, &QTimer::timeout, this, [this] {
    // Progress comes from the clock, not from counted ticks, so late ticks make the motion coarser
    // but not longer. At 75 ms t is 0.25 and eased is 0.0625 * 2.5, about 0.16; t is capped at 1
    // so that the last tick lands exactly on to_.
    const float t = std::min(1.0f, static_cast<float>(clock_.elapsed()) / kAnimationMilliseconds);
    // Eased in and out.
    const float eased = t * t * (3.0f - 2.0f * t);
    renderer_.Camera() = VUNQtCamera::Blend(from_, to_, eased);
    moving_ = t < 1.0f;
    if (!moving_) animation_.stop();
    update();
  });
}

VUNQtSceneView::~VUNQtSceneView() {
  // OpenGL objects can only be freed with their context current, and outside the GL callbacks Qt
  // does not make it so.
  makeCurrent();
  renderer_.Release();
  doneCurrent();
}

QSurfaceFormat VUNQtSceneView::Format() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(24);
  return format;
}

VUNViewer* VUNQtSceneView::Viewer() const {
  VUNFrmWindow* window = session_.Layout().GetCurrentWindow();
  return window ? window->GetViewer() : nullptr;
}

void VUNQtSceneView::KeepUpright(VUNQtCamera& camera) const {
  const auto* viewer = dynamic_cast<const VUN3DViewer*>(Viewer());
  VUN3DViewpoint* viewpoint = viewer ? const_cast<VUN3DViewer*>(viewer)->GetMain3DViewpoint() : nullptr;
  // Without a 3D viewer or with gravity off, the camera keeps its roll.
  if (!viewpoint || viewpoint->GetGravity() == 0) return;
  const VUNMathDirection& a = viewer->GetGroundFirst();
  const VUNMathDirection& b = viewer->GetGroundSecond();
  const QVector3D first(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.z));
  const QVector3D second(static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.z));
  // The cross product of the two ground directions is the ground's normal: (1,0,0) and (0,1,0)
  // give (0,0,1). Swapping them would turn the scene upside down.
  camera.Level(QVector3D::crossProduct(first, second));
}

float VUNQtSceneView::MouseSpeed() {
  // A stored 10 gives 1.0 and 25 gives 2.5; 0 or less is raised to 1 and gives 0.1, so the mouse
  // never stops working or reverses.
  return std::max(VUNGetMouseSpeedValue(), 1) / 10.0f;
}

void VUNQtSceneView::initializeGL() {
  VUNViewer* viewer = Viewer();
  VUN3DViewpoint* viewpoint = viewer ? viewer->GetMain3DViewpoint() : nullptr;
  if (!viewpoint) {
    problem_ = "the current window shows no 3D viewer";
    return;
  }
  // A new context starts without the reason an earlier one failed; Upload fills in its own, and
  // the general text stands in if it gives none.
  problem_.clear();
  if (!renderer_.Upload(*viewpoint, &problem_) && problem_.empty()) problem_ = "the scene cannot be drawn";
  // The renderer's objects go with the context.
  QObject::connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
    makeCurrent();
    renderer_.Release();
    doneCurrent();
  });
}

// Condenses what the picture depends on in the session into one text: the viewer's draw count, the
// background and the names of the selected parts. The camera is not in it, so code that moves the
// camera must call update() itself.
std::string VUNQtSceneView::Signature() const {
  std::string text;
  if (VUNViewer* viewer = Viewer()) text = std::to_string(viewer->GetDrawCount());
  const VUNQtSceneRenderer::Frame frame = VUNQtSceneRenderer::FrameOf(session_);
  for (float c : frame.background) text += " " + std::to_string(c);
  text += frame.graduated ? " g" : " p";
  for (const VUNScenePart* part : frame.selected) text += " " + part->GetName();
  return text;
}

void VUNQtSceneView::RepaintIfChanged() {
  if (Signature() != shown_) update();
}

void VUNQtSceneView::paintGL() {
  VUNViewer* viewer = Viewer();
  if (!viewer || !problem_.empty()) return;
  VUNQtSceneRenderer::Frame frame = VUNQtSceneRenderer::FrameOf(session_);
  frame.moving = moving_;
  // Shift with the left button is stored as the middle button, so panning shows no sphere.
  frame.rotationSphere = moving_ && button_ == Qt::LeftButton && VUNGetRotationSphereMode() != 0;
  // No preselection while the view moves under the mouse.
  frame.preselected = VUNGetPreSelectionMode() != 0 && button_ == Qt::NoButton ? preselected_ : nullptr;
  renderer_.SetFrame(frame);
  const qreal ratio = devicePixelRatioF();
  renderer_.Draw(*viewer, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
  // Recorded after drawing, so RepaintIfChanged compares with the state this picture left behind.
  shown_ = Signature();
}

void VUNQtSceneView::MoveCamera(const VUNQtCamera& to) {
  if (VUNGetViewpointAnimationMode() == 0) {
    animation_.stop();
    renderer_.Camera() = to;
    moving_ = false;
    update();
    return;
  }
  // Starting from the camera as it stands lets a move that interrupts another continue without a
  // jump.
  from_ = renderer_.Camera();
  to_ = to;
  clock_.start();
  moving_ = true;
  animation_.start();
}

void VUNQtSceneView::mousePressEvent(QMouseEvent* event) {
  button_ = event->button();
  if (button_ == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)) button_ = Qt::MiddleButton;
  last_ = pressed_ = event->position().toPoint();
  dragged_ = false;
  // A press freezes a running animation where it is, so the timer does not overwrite the camera
  // during the drag.
  animation_.stop();
}

void VUNQtSceneView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (button_ == Qt::NoButton) {
    if (VUNGetPreSelectionMode() != 0) Pick(at, false);
    return;
  }
  // The length is the sum of both axes: a move of (1,1) counts 2 and is still a click, (2,1)
  // counts 3 and starts a drag. last_ is untouched until then, so the first step covers the whole
  // way from the press.
  if (!dragged_ && (at - pressed_).manhattanLength() < kClickPixels) return;
  dragged_ = true;
  moving_ = true;
  const QPoint delta = at - last_;
  last_ = at;
  VUNQtCamera& camera = renderer_.Camera();
  const float speed = MouseSpeed();
  if (button_ == Qt::LeftButton) {
    camera.Rotate(delta.x() * kDegreesPerPixel * speed, delta.y() * kDegreesPerPixel * speed);
    KeepUpright(camera);
  } else if (button_ == Qt::MiddleButton) {
    camera.Pan(delta.x() * speed, delta.y() * speed, height());
  } else if (button_ == Qt::RightButton) {
    // At speed 1, ten pixels down give 1.01 to the 10th, about 1.105, and ten pixels up give its
    // inverse, so moving back restores the zoom.
    camera.Zoom(std::pow(1.01f, delta.y() * speed));
  }
  update();
}

void VUNQtSceneView::mouseReleaseEvent(QMouseEvent* event) {
  // A Shift click does not select, because its button was stored as the middle one.
  if (!dragged_ && button_ == Qt::LeftButton) Pick(event->position().toPoint(), true);
  button_ = Qt::NoButton;
  dragged_ = false;
  moving_ = animation_.isActive();
  update();
}

void VUNQtSceneView::wheelEvent(QWheelEvent* event) {
  // Qt reports 120 for one notch of a usual wheel; finer devices give fractions of a step. One
  // notch at speed 1 zooms by 1/1.1, about 0.91.
  const float steps = event->angleDelta().y() / 120.0f;
  renderer_.Camera().Zoom(std::pow(1.0f / 1.1f, steps * MouseSpeed()));
  update();
}

void VUNQtSceneView::keyPressEvent(QKeyEvent* event) {
  const float angle = static_cast<float>(VUNGetKeyboardRotationAngleValue());
  // Each key press turns from where the last one was going.
  VUNQtCamera to = animation_.isActive() ? to_ : renderer_.Camera();
  switch (event->key()) {
    case Qt::Key_Left:
      to.Rotate(-angle, 0);
      break;
    case Qt::Key_Right:
      to.Rotate(angle, 0);
      break;
    case Qt::Key_Up:
      to.Rotate(0, -angle);
      break;
    case Qt::Key_Down:
      to.Rotate(0, angle);
      break;
    case Qt::Key_Home:
      to = renderer_.FramingCamera();
      break;
    default:
      // Keys not handled here go to the base class, which lets the parent widgets have them.
      QOpenGLWidget::keyPressEvent(event);
      return;
  }
  KeepUpright(to);
  MoveCamera(to);
}

void VUNQtSceneView::leaveEvent(QEvent* event) {
  QOpenGLWidget::leaveEvent(event);
  if (!preselected_) return;
  preselected_ = nullptr;
  update();
}

// Finds the part under a point of the widget and either preselects it or makes it the selection.
// The point and size are scaled to device pixels, as in paintGL: at ratio 2, (100, 50) becomes
// (200, 100). The context is made current here because mouse events arrive outside painting.
void VUNQtSceneView::Pick(const QPoint& at, bool select) {
  VUNViewer* viewer = Viewer();
  if (!viewer || !problem_.empty()) return;
  makeCurrent();
  const qreal ratio = devicePixelRatioF();
  const VUNScenePart* part =
      renderer_.PartAt(*viewer, static_cast<int>(at.x() * ratio), static_cast<int>(at.y() * ratio),
                       static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
  doneCurrent();
  if (!select) {
    if (part != preselected_) {
      preselected_ = part;
      update();
    }
    return;
  }
  // A click selects the part under the pointer alone, by its path from the top of the scene.
  VUNCSO* cso = session_.Editor().GetCSO();
  if (!cso) return;
  // Emptied before the part is tested, so a click on the background clears the selection.
  cso->Empty();
  if (part) {
    std::vector<VUNBaseUnknown*> objects;
    // Walks up through the fathers and inserts each in front, so the path runs from the top of the
    // scene down to the picked part.
    for (VUNScenePart* p = const_cast<VUNScenePart*>(part); p; p = p->GetFatherPart())
      objects.insert(objects.begin(), p);
    auto path = VUNRef<VUNPathElement>::Adopt(new VUNPathElement(objects));
    cso->AddElement(path.get());
  }
  update();
}
