// A 2D rectangle primitive between two opposite corners, filled or outlined.
#pragma once

#include <string>

#include "VUNGraphicPrimitive.h"
#include "VUNMathPoint2Df.h"

class VUN2DRectangleGP : public VUNGraphicPrimitive {
 public:
  // `fill` 1 fills the rectangle, 0 draws its outline.
  VUN2DRectangleGP(const VUNMathPoint2Df& corner, const VUNMathPoint2Df& opposite, int fill);

  const VUNMathPoint2Df& GetCorner() const { return corner_; }
  const VUNMathPoint2Df& GetOpposite() const { return opposite_; }
  int GetFill() const { return fill_; }
  // True when `p` lies inside or on the rectangle.
  bool Contains(const VUNMathPoint2Df& p) const;

  // "rectangle (0,0)-(16,16) filled"
  std::string Describe() const override;

 protected:
  ~VUN2DRectangleGP() override;

 private:
  VUNMathPoint2Df corner_;
  VUNMathPoint2Df opposite_;
  int fill_;
};
