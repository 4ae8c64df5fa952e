// A 2D representation of one polyline (a rubber band, a preview line), drawn with the line
// type and attributes of the representation.
#pragma once

#include <string>
#include <vector>

#include "VUN2DRep.h"
#include "VUNMathPoint2Df.h"

class VUN2DLineRep : public VUN2DRep {
 public:
  // The segment from `from` to `to`.
  VUN2DLineRep(const VUNMathPoint2Df& from, const VUNMathPoint2Df& to);
  // `count` points (2 * count floats) of `points`; the options are kept as given.
  VUN2DLineRep(const float* points, int count, int firstOption, int secondOption, int thirdOption);

  // Makes the line the segment from `from` to `to`.
  void Modify(const VUNMathPoint2Df& from, const VUNMathPoint2Df& to);

  int GetPointCount() const { return static_cast<int>(points_.size() / 2); }
  const std::vector<float>& GetPoints() const { return points_; }

  // "line rep 2 points (0,0)-(10,0) line type 2"
  std::string Describe() const override;

 protected:
  ~VUN2DLineRep() override;

 private:
  std::vector<float> points_;
  int options_[3] = {0, 0, 0};
};
