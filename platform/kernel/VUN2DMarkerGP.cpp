/*
 * Copies a marker's points into one flat array, two floats to a point, so the count is half the
 * array's length.
 */
#include "VUN2DMarkerGP.h"

VUN2DMarkerGP::VUN2DMarkerGP(const float* points, int count, int symbol) : symbol_(symbol) {
  if (points && count > 0) points_.assign(points, points + 2 * static_cast<std::size_t>(count));
}

VUN2DMarkerGP::~VUN2DMarkerGP() = default;

std::string VUN2DMarkerGP::Describe() const {
  return "marker(" + std::to_string(symbol_) + ") " + std::to_string(GetPointCount()) + " points";
}
