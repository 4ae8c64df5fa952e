/*
 * Tests points against a rectangle given by two opposite corners, and prints those corners in the
 * order given.
 */
#include "VUN2DRectangleGP.h"

#include <algorithm>

#include "VUNChangeJournal.h"

VUN2DRectangleGP::VUN2DRectangleGP(const VUNMathPoint2Df& corner, const VUNMathPoint2Df& opposite, int fill)
    : corner_(corner), opposite_(opposite), fill_(fill) {}

VUN2DRectangleGP::~VUN2DRectangleGP() = default;

bool VUN2DRectangleGP::Contains(const VUNMathPoint2Df& p) const {
  // The corners may come in either order, so each axis is sorted here: (16,0) and (0,16) still
  // accept x from 0 to 16.
  return p.x >= std::min(corner_.x, opposite_.x) && p.x <= std::max(corner_.x, opposite_.x) &&
         p.y >= std::min(corner_.y, opposite_.y) && p.y <= std::max(corner_.y, opposite_.y);
}

std::string VUN2DRectangleGP::Describe() const {
  using J = VUNChangeJournal;
  return "rectangle (" + J::Number(corner_.x) + "," + J::Number(corner_.y) + ")-(" + J::Number(opposite_.x) +
         "," + J::Number(opposite_.y) + (fill_ ? ") filled" : ")");
}
