/*
 * Stores one polyline as flat x, y pairs, either copied from an array or set as a single segment,
 * and describes it by its point count and two ends.
 */
#include "VUN2DLineRep.h"

#include "VUNChangeJournal.h"

VUN2DLineRep::VUN2DLineRep(const VUNMathPoint2Df& from, const VUNMathPoint2Df& to) {
  Modify(from, to);
}

VUN2DLineRep::VUN2DLineRep(const float* points, int count, int firstOption, int secondOption, int thirdOption)
    : options_{firstOption, secondOption, thirdOption} {
  if (points && count > 0) points_.assign(points, points + 2 * static_cast<std::size_t>(count));
}

VUN2DLineRep::~VUN2DLineRep() = default;

void VUN2DLineRep::Modify(const VUNMathPoint2Df& from, const VUNMathPoint2Df& to) {
  // Replaces the whole line, however many points it had; the options stay.
  points_ = {from.x, from.y, to.x, to.y};
}

std::string VUN2DLineRep::Describe() const {
  using J = VUNChangeJournal;
  std::string text = "line rep " + std::to_string(GetPointCount()) + " points";
  // Two points make four floats; a shorter line has no pair of ends to print.
  if (points_.size() >= 4) {
    text += " (" + J::Number(points_[0]) + "," + J::Number(points_[1]) + ")-(" +
            J::Number(points_[points_.size() - 2]) + "," + J::Number(points_.back()) + ")";
  }
  return text + " line type " + std::to_string(GetLineType());
}
