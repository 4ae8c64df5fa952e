// The 3D window's drawing area: a QOpenGLWidget drawing the current window's viewer of a
// session through a VUNQtSceneRenderer, and the navigation a user does in it with the
// Navigation settings: rotate (left button), pan (middle button, or left with Shift) and
// zoom (right button up and down, or the wheel) at the stored mouse speed; the arrow keys turn
// the view by the stored angle and Home frames the whole scene, animated when viewpoint
// animation is on; the rotation sphere shows while turning when it is on; the part under the
// pointer is preselected when preselection is on, and a click selects the part (or clears
// the selection on the background). With gravity on, the scene stays upright along the
// ground's normal (the gravity axis) whatever the view turns.
#pragma once

#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <QPoint>
#include <QTimer>
#include <string>

#include "VUNQtSceneRenderer.h"

class VUNSession;
class VUNViewer;

class VUNQtSceneView : public QOpenGLWidget {
 public:
  VUNQtSceneView(VUNSession& session, QWidget* parent = nullptr);
  ~VUNQtSceneView() override;

  // The OpenGL version and profile the view asks for: 3.3, compatibility where the driver
  // gives it (Mesa gives a core profile, which draws the same), a depth buffer. Dashes are
  // cut on the CPU, so no fixed-function line state is needed.
  static QSurfaceFormat Format();

  VUNQtSceneRenderer& Renderer() { return renderer_; }
  // Why the view cannot draw, once it tried (empty while it can).
  const std::string& Problem() const { return problem_; }
  // Moves the camera to `to`, animated when viewpoint animation is on.
  void MoveCamera(const VUNQtCamera& to);
  // Repaints when what the session shows changed since the last picture (the viewer was
  // asked to draw, the window's background or the selection changed).
  void RepaintIfChanged();

 protected:
  void initializeGL() override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The pointer left the view: nothing is preselected.
  void leaveEvent(QEvent* event) override;

 private:
  VUNViewer* Viewer() const;
  // With gravity on, the camera is levelled on the ground's normal.
  void KeepUpright(VUNQtCamera& camera) const;
  // The stored mouse speed as a factor of the default's (10), at least a tenth of it.
  static float MouseSpeed();
  void Pick(const QPoint& at, bool select);
  std::string Signature() const;

  VUNSession& session_;
  VUNQtSceneRenderer renderer_;
  std::string problem_;
  std::string shown_;  // the signature of the last picture
  Qt::MouseButton button_ = Qt::NoButton;
  QPoint last_, pressed_;
  bool dragged_ = false;
  bool moving_ = false;
  const VUNScenePart* preselected_ = nullptr;
  // An animated viewpoint change: from, to, and since when.
  QTimer animation_;
  QElapsedTimer clock_;
  VUNQtCamera from_, to_;
};
