// The graphic attributes a representation draws a primitive with: two packed attribute words
// (kept as given), a colour index of the viewer's colour map and a true colour with alpha.
#pragma once

#include <array>
#include <cstdint>

class VUNGraphicAttributeSet {
 public:
  VUNGraphicAttributeSet() = default;
  VUNGraphicAttributeSet(std::uint32_t first, std::uint32_t second) : words_{first, second} {}

  const std::array<std::uint32_t, 2>& GetWords() const { return words_; }

  // Index into the viewer's colour map; -1 until set.
  void SetColor(int index);
  int GetColor() const { return color_; }
  // Components 0 to 255; unset until called.
  void SetColorRGBA(int r, int g, int b, int a);
  bool HasColorRGBA() const { return hasRGBA_; }
  const std::array<int, 4>& GetColorRGBA() const { return rgba_; }

  friend bool operator==(const VUNGraphicAttributeSet&, const VUNGraphicAttributeSet&) = default;

 private:
  std::array<std::uint32_t, 2> words_{};
  int color_ = -1;
  bool hasRGBA_ = false;
  std::array<int, 4> rgba_{};
};
