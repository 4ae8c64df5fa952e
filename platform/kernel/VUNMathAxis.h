// An axis system: its first, second and third directions, then its origin, three doubles
// each, in this order. Default-constructed it is the absolute axis system.
#pragma once

struct VUNMathAxis {
  double first[3] = {1.0, 0.0, 0.0};
  double second[3] = {0.0, 1.0, 0.0};
  double third[3] = {0.0, 0.0, 1.0};
  double origin[3] = {0.0, 0.0, 0.0};
};
