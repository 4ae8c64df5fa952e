// An axis-aligned box of the kernel's 2D space.
#pragma once

struct VUNMathBox2D {
  float xmin = 0;
  float xmax = 0;
  float ymin = 0;
  float ymax = 0;

  friend bool operator==(const VUNMathBox2D&, const VUNMathBox2D&) = default;
};
