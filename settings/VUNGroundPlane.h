// The ground plane of a gravity axis, by two unit directions in it, as the viewers are given
// it: axis 1 the XY plane, 2 the YZ plane, any other value the ZX plane. Shared by the
// propagation to the viewers and the Navigation editor's commit.
#pragma once

#include "VUNMathDirection.h"

struct VUNGroundPlane {
  VUNMathDirection first;
  VUNMathDirection second;
};

inline VUNGroundPlane VUNGroundOfGravityAxis(int axis) {
  switch (axis) {
    case 1:
      return {{1, 0, 0}, {0, 1, 0}};
    case 2:
      return {{0, 1, 0}, {0, 0, 1}};
    default:
      return {{0, 0, 1}, {1, 0, 0}};
  }
}
