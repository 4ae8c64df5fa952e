/*
 * Measures a text and turns it into strokes by stepping a pen along x, one byte at a time.
 * GetAdvance supplies the step for both Get and GetStrokes, so the reported width and the drawn
 * glyphs agree.
 */
#include "VUN2DGeometricTextGP.h"

#include <filesystem>

#include "VUNChangeJournal.h"
#include "VUNFont.h"

VUN2DGeometricTextGP::VUN2DGeometricTextGP(const VUNMathPoint2Df& position, const char* text, float height,
                                           const VUNFont* font, float horizontalScale)
    : position_(position), text_(text ? text : ""), height_(height), font_(font), scale_(horizontalScale) {}

VUN2DGeometricTextGP::~VUN2DGeometricTextGP() = default;

float VUN2DGeometricTextGP::GetAdvance(int index) const {
  if (index < 0 || index >= static_cast<int>(text_.size())) return 0;
  // At height 4 and scale 0.5 each character takes 0.6 * 4 * 0.5 = 1.2 units.
  if (!font_) return kFixedAdvance * height_ * scale_;
  // Through unsigned char, bytes above 127 give codes 128 to 255 rather than negative ones where
  // char is signed.
  const int code = static_cast<unsigned char>(text_[static_cast<std::size_t>(index)]);
  return font_->GetAdvance(code) * Unit() * scale_;
}

void VUN2DGeometricTextGP::Get(VUNMathPoint2Df* position, float* width, float* height) const {
  if (position) *position = position_;
  if (width) {
    float w = 0;
    for (int i = 0; i < static_cast<int>(text_.size()); ++i) w += GetAdvance(i);
    *width = w;
  }
  if (height) *height = height_;
}

std::vector<std::vector<VUNMathPoint2Df>> VUN2DGeometricTextGP::GetStrokes() const {
  std::vector<std::vector<VUNMathPoint2Df>> strokes;
  if (!font_) return strokes;
  const float unit = Unit();
  float x = position_.x;
  for (int i = 0; i < static_cast<int>(text_.size()); ++i) {
    const int code = static_cast<unsigned char>(text_[static_cast<std::size_t>(i)]);
    if (const VUNFont::Glyph* glyph = font_->GetGlyph(code)) {
      for (const auto& stroke : glyph->strokes) {
        std::vector<VUNMathPoint2Df>& out = strokes.emplace_back();
        // The horizontal scale applies to x only. At height 4 a font unit is 0.25, so with scale
        // 0.5 the point (8, 8) lands 1 right of the pen and 2 above the base line.
        for (const VUNFont::Point& p : stroke)
          out.push_back(
              {x + static_cast<float>(p.x) * unit * scale_, position_.y + static_cast<float>(p.y) * unit});
      }
    }
    // The pen moves even when the font has no glyph for the code.
    x += GetAdvance(i);
  }
  return strokes;
}

std::string VUN2DGeometricTextGP::Describe() const {
  std::string text;
  // With a font only the length and the bare file name are printed, so the result does not depend
  // on the font's folder.
  if (font_)
    text = "text " + std::to_string(text_.size()) + " chars font " +
           std::filesystem::path(font_->GetFileName()).filename().string();
  else
    text = "text \"" + text_ + "\"";
  text += " h" + VUNChangeJournal::Number(height_);
  if (scale_ != 1) text += " x" + VUNChangeJournal::Number(scale_);
  return text;
}
