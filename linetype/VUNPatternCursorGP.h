// The cursor of the bi-dimensional pattern editor: a square with a cross at the grid point
// under the mouse, its coordinates beside it, and a marker when it stands on a point of the
// stroke being drawn. Its size is in millimetres of the screen.
#pragma once

#include <string>

#include "VUNDynamicGP.h"
#include "VUNMathPoint2Df.h"

class VUNPatternCursorGP : public VUNDynamicGP {
 public:
  VUNPatternCursorGP(const VUNMathPoint2Df& position, float size);
  void SetPosition(const VUNMathPoint2Df& position) { position_ = position; }
  const VUNMathPoint2Df& GetPosition() const { return position_; }
  // Copies each non-null text, replacing the previous copy.
  void SetTexts(const char* x, const char* y);
  const std::string& GetXText() const { return xText_; }
  const std::string& GetYText() const { return yText_; }
  void SetHighlight(int on) { highlight_ = on; }
  int GetHighlight() const { return highlight_; }
  void Draw(VUNRender& render, int inside, VUNViewport* viewport) override;
  std::string Describe() const override;

 protected:
  ~VUNPatternCursorGP() override;

 private:
  VUNMathPoint2Df position_;
  float size_;
  std::string xText_, yText_;
  bool hasTexts_ = false;
  int highlight_ = 0;
};
