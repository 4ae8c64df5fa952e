// A 2D text drawn in model space: `height` model units high from its position (the left end
// of its base line), in a stroke font or, without one, in the kernel's fixed-width text
// font, stretched along x by a horizontal scale.
//
// In a stroke font, a font unit is 1 / kFontUnitsPerHeight of the text height, and each
// character (code 1..254) advances by its glyph's advance (VUNFont::GetAdvance). Without a
// font, each character advances by kFixedAdvance of the height.
#pragma once

#include <string>
#include <vector>

#include "VUNGraphicPrimitive.h"
#include "VUNMathPoint2Df.h"

class VUNFont;

class VUN2DGeometricTextGP : public VUNGraphicPrimitive {
 public:
  static constexpr float kFontUnitsPerHeight = 16;
  static constexpr float kFixedAdvance = 0.6f;

  // `font` (may be null) is not owned; fonts stay valid once loaded (VUNFont::sUnloadFont).
  VUN2DGeometricTextGP(const VUNMathPoint2Df& position, const char* text, float height,
                       const VUNFont* font = nullptr, float horizontalScale = 1);

  // Position, width (the sum of the advances, scaled) and height in model units.
  void Get(VUNMathPoint2Df* position, float* width, float* height) const;
  // The advance of character `index` in model units, 0 outside the text.
  float GetAdvance(int index) const;

  const std::string& GetText() const { return text_; }
  const VUNFont* GetFont() const { return font_; }
  float GetHorizontalScale() const { return scale_; }
  // The strokes of the glyphs in model coordinates, one polyline each; none without a font.
  std::vector<std::vector<VUNMathPoint2Df>> GetStrokes() const;

  // "text "12 -" h4" or "text 15 chars font LINE.font h4 x0.5"
  std::string Describe() const override;

 protected:
  ~VUN2DGeometricTextGP() override;

 private:
  float Unit() const { return height_ / kFontUnitsPerHeight; }

  VUNMathPoint2Df position_;
  std::string text_;
  float height_;
  const VUNFont* font_;
  float scale_;
};
