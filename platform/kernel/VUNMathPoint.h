// A point of the kernel's 3D space.
#pragma once

struct VUNMathPoint {
  double x = 0;
  double y = 0;
  double z = 0;

  friend bool operator==(const VUNMathPoint&, const VUNMathPoint&) = default;
};
