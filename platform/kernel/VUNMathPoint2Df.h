// A point of the kernel's 2D space, in single precision: model coordinates, or pixels of a
// viewer where an operation says so.
#pragma once

struct VUNMathPoint2Df {
  float x = 0;
  float y = 0;

  friend bool operator==(const VUNMathPoint2Df&, const VUNMathPoint2Df&) = default;
};
