// A 2D marker primitive: a symbol drawn at each of its points (a copy, x, y pairs).
#pragma once

#include <string>
#include <vector>

#include "VUNGraphicPrimitive.h"

class VUN2DMarkerGP : public VUNGraphicPrimitive {
 public:
  // Copies `count` points; a null array or a count below 1 gives none.
  VUN2DMarkerGP(const float* points, int count, int symbol);

  int GetPointCount() const { return static_cast<int>(points_.size() / 2); }
  const std::vector<float>& GetPoints() const { return points_; }
  int GetSymbol() const { return symbol_; }

  // "marker(5) 3 points"
  std::string Describe() const override;

 protected:
  ~VUN2DMarkerGP() override;

 private:
  std::vector<float> points_;
  int symbol_;
};
