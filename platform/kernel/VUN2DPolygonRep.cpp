/*
 * Keeps a polygon's corners as a flat copy of x, y pairs and prints their count, bounding box and
 * fill.
 */
#include "VUN2DPolygonRep.h"

#include <algorithm>

#include "VUNChangeJournal.h"

VUN2DPolygonRep::VUN2DPolygonRep(const float* points, int count, int fill) : fill_(fill) {
  if (points && count > 0) points_.assign(points, points + 2 * static_cast<std::size_t>(count));
}

VUN2DPolygonRep::~VUN2DPolygonRep() = default;

std::string VUN2DPolygonRep::Describe() const {
  using J = VUNChangeJournal;
  std::string text = "polygon " + std::to_string(GetPointCount()) + " points";
  // The box starts from the first corner, so a polygon without corners prints no box. Corners
  // (100,4) and (250,-4) give "(100,-4)..(250,4)".
  if (!points_.empty()) {
    float xmin = points_[0], xmax = points_[0], ymin = points_[1], ymax = points_[1];
    for (std::size_t i = 0; i + 1 < points_.size(); i += 2) {
      xmin = std::min(xmin, points_[i]);
      xmax = std::max(xmax, points_[i]);
      ymin = std::min(ymin, points_[i + 1]);
      ymax = std::max(ymax, points_[i + 1]);
    }
    text += " (" + J::Number(xmin) + "," + J::Number(ymin) + ")..(" + J::Number(xmax) + "," +
            J::Number(ymax) + ")";
  }
  return text + (fill_ ? " filled" : "");
}
