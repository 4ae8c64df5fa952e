// A direction of the kernel's 3D space, as the viewers take it for their ground.
#pragma once

struct VUNMathDirection {
  double x = 0;
  double y = 0;
  double z = 0;

  friend bool operator==(const VUNMathDirection&, const VUNMathDirection&) = default;
};
