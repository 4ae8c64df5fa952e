/*
 * Copies the points into its own array, so the caller's buffer may go once the constructor
 * returns.
 */
#include "VUN2DLineGP.h"

VUN2DLineGP::VUN2DLineGP(const float* points, int count, int firstOption, int secondOption)
    : firstOption_(firstOption), secondOption_(secondOption) {
  // Three points copy six floats; the array must hold that many.
  if (points && count > 0) points_.assign(points, points + 2 * static_cast<std::size_t>(count));
}

VUN2DLineGP::~VUN2DLineGP() = default;

std::string VUN2DLineGP::Describe() const {
  return "line(" + std::to_string(firstOption_) + "," + std::to_string(secondOption_) + ") " +
         std::to_string(GetPointCount()) + " points";
}
