// A 2D representation of one polygon (the highlight behind a picked row), filled or outlined.
#pragma once

#include <string>
#include <vector>

#include "VUN2DRep.h"

class VUN2DPolygonRep : public VUN2DRep {
 public:
  // `count` corners (2 * count floats) of `points`; `fill` 1 fills it.
  VUN2DPolygonRep(const float* points, int count, int fill);

  int GetPointCount() const { return static_cast<int>(points_.size() / 2); }
  const std::vector<float>& GetPoints() const { return points_; }
  int GetFill() const { return fill_; }

  // "polygon 4 points (100,-4)..(250,4) filled"
  std::string Describe() const override;

 protected:
  ~VUN2DPolygonRep() override;

 private:
  std::vector<float> points_;
  int fill_;
};
