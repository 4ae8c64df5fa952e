// The eye of a 3D window: it turns around a centre at a distance, looking along its
// orientation, with a perspective of a fixed opening. Navigation moves it; the renderer draws
// from it. Two cameras blend into the steps of an animated viewpoint change.
#pragma once

#include <QMatrix4x4>
#include <QQuaternion>
#include <QVector3D>

class VUNQtCamera {
 public:
  // Frames the box from `low` to `high`: the centre in the middle, the eye far enough to see
  // all of it, the orientation kept.
  void Fit(const QVector3D& low, const QVector3D& high);
  // Turns the eye around the centre: `right` degrees about the screen's vertical axis, `up`
  // degrees about its horizontal one.
  void Rotate(float right, float up);
  // Turns the eye about the centre so that the picture's horizontal axis lies in the plane
  // whose normal is `vertical`: the scene stands upright along it, as gravity keeps it. Left
  // as it is when the eye looks along `vertical`.
  void Level(const QVector3D& vertical);
  // Moves the centre with the pointer: `dx`, `dy` pixels of a view `height` pixels tall.
  void Pan(float dx, float dy, int height);
  // Moves the eye towards the centre (factor below 1) or away from it (above 1).
  void Zoom(float factor);

  QMatrix4x4 View() const;
  // The perspective of a `width` by `height` picture whose depth holds the framed scene, or a
  // sphere of radius `reach` around the centre when that is larger.
  QMatrix4x4 Projection(int width, int height, float reach = 0) const;
  const QVector3D& Centre() const { return centre_; }
  // The picture's horizontal axis and its vertical axis, in the scene.
  QVector3D Right() const { return orientation_.rotatedVector(QVector3D(1, 0, 0)); }
  QVector3D Up() const { return orientation_.rotatedVector(QVector3D(0, 1, 0)); }
  float Distance() const { return distance_; }
  // The radius of the sphere the eye turns on, as the rotation sphere shows it.
  float Radius() const { return radius_; }
  // The vertical opening of the view, in degrees.
  static constexpr float kOpening = 30.0f;

  // The camera a fraction `t` (0 to 1) of the way from `from` to `to`.
  static VUNQtCamera Blend(const VUNQtCamera& from, const VUNQtCamera& to, float t);

 private:
  QVector3D centre_;
  float distance_ = 10.0f;
  float radius_ = 1.0f;  // of the scene framed last
  // From the eye's frame (looking down -z, y up) to the scene's; starts slightly turned so a
  // box shows three faces.
  QQuaternion orientation_ = QQuaternion::fromEulerAngles(-25.0f, 35.0f, 0.0f);
};
