// A 2D arrow of a fixed size on the screen: from an origin along a direction, `length`
// millimetres long with a head of `headLength`, and an optional text at its tip.
#pragma once

#include <string>

#include "VUNGraphicPrimitive.h"
#include "VUNMathPoint2Df.h"

class VUN2DFixedArrowGP : public VUNGraphicPrimitive {
 public:
  VUN2DFixedArrowGP(const VUNMathPoint2Df& origin, const VUNMathPoint2Df& direction, float length,
                    float headLength, float headRatio, int style);

  // Shows `text` at the tip (a copy; null removes it).
  void AssociateText(const char* text);

  const VUNMathPoint2Df& GetOrigin() const { return origin_; }
  const VUNMathPoint2Df& GetDirection() const { return direction_; }
  float GetLength() const { return length_; }
  float GetHeadLength() const { return headLength_; }
  float GetHeadRatio() const { return headRatio_; }
  int GetStyle() const { return style_; }
  const std::string& GetText() const { return text_; }

  // "arrow (0,0) (1,0) "H""
  std::string Describe() const override;

 protected:
  ~VUN2DFixedArrowGP() override;

 private:
  VUNMathPoint2Df origin_;
  VUNMathPoint2Df direction_;
  float length_;
  float headLength_;
  float headRatio_;
  int style_;
  std::string text_;
};
