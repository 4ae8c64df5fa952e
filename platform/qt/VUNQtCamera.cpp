#include "VUNQtCamera.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

void VUNQtCamera::Fit(const QVector3D& low, const QVector3D& high) {
  centre_ = (low + high) * 0.5f;
  radius_ = std::max((high - low).length() * 0.5f, 1e-6f);
  // The sphere around the box fits the smaller opening with a margin.
  distance_ = radius_ * 1.1f / std::sin(qDegreesToRadians(kOpening * 0.5f));
}

void VUNQtCamera::Rotate(float right, float up) {
  const QVector3D screenUp = orientation_.rotatedVector(QVector3D(0, 1, 0));
  const QVector3D screenRight = orientation_.rotatedVector(QVector3D(1, 0, 0));
  // Turning the scene right turns the eye left around it.
  orientation_ = QQuaternion::fromAxisAndAngle(screenUp, -right) *
                 QQuaternion::fromAxisAndAngle(screenRight, -up) * orientation_;
  orientation_.normalize();
}

void VUNQtCamera::Level(const QVector3D& vertical) {
  const QVector3D up = vertical.normalized();
  const QVector3D back = orientation_.rotatedVector(QVector3D(0, 0, 1));  // towards the eye
  QVector3D right = QVector3D::crossProduct(up, back);
  if (right.length() < 1e-4f) return;
  right.normalize();
  // Up on the screen is the side of `vertical`, seen from the eye.
  const QVector3D screenUp = QVector3D::crossProduct(back, right);
  orientation_ = QQuaternion::fromAxes(right, screenUp, back).normalized();
}

void VUNQtCamera::Pan(float dx, float dy, int height) {
  // A pixel at the centre's depth is this long in the scene.
  const float pixel = 2.0f * distance_ * std::tan(qDegreesToRadians(kOpening * 0.5f)) / std::max(height, 1);
  centre_ -= orientation_.rotatedVector(QVector3D(dx * pixel, -dy * pixel, 0));
}

void VUNQtCamera::Zoom(float factor) {
  distance_ = std::clamp(distance_ * factor, radius_ * 1e-3f, radius_ * 1e3f);
}

QMatrix4x4 VUNQtCamera::View() const {
  QMatrix4x4 view;
  view.translate(0, 0, -distance_);
  view.rotate(orientation_.conjugated());
  view.translate(-centre_);
  return view;
}

QMatrix4x4 VUNQtCamera::Projection(int width, int height, float reach) const {
  QMatrix4x4 projection;
  // Near and far planes hold the scene's sphere wherever the eye is.
  const float radius = std::max(radius_, reach);
  const float farPlane = distance_ + radius * 2.0f;
  const float nearPlane = std::max(distance_ - radius * 2.0f, farPlane * 1e-4f);
  projection.perspective(kOpening, static_cast<float>(std::max(width, 1)) / std::max(height, 1), nearPlane,
                         farPlane);
  return projection;
}

VUNQtCamera VUNQtCamera::Blend(const VUNQtCamera& from, const VUNQtCamera& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  VUNQtCamera camera = to;
  camera.centre_ = from.centre_ + (to.centre_ - from.centre_) * t;
  camera.distance_ = from.distance_ + (to.distance_ - from.distance_) * t;
  camera.radius_ = from.radius_ + (to.radius_ - from.radius_) * t;
  camera.orientation_ = QQuaternion::slerp(from.orientation_, to.orientation_, t);
  return camera;
}
