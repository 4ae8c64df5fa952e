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

  // --- Flags, line type, thickness and priority ---
  // Attribute flags: 1 the primitive cannot be picked for editing, 8 it is not drawn.
  static constexpr int kNoEdit = 1;
  static constexpr int kHidden = 8;
  // Sets (on non-zero) or clears the bits of `flag`.
  void SetFlag(int flag, int on);
  bool HasFlag(int flag) const { return (flags_ & flag) == flag && flag != 0; }
  int GetFlags() const { return flags_; }
  // Line type index of the kernel's table; 0 (solid) until set.
  void SetLineType(int index) { lineType_ = index; }
  int GetLineType() const { return lineType_; }
  // Line thickness index; 1 until set.
  void SetThickness(int thickness) { thickness_ = thickness; }
  int GetThickness() const { return thickness_; }
  // Lowers the drawing priority by `steps` (drawn behind what has a higher one); 0 at start.
  void DecreasePriority(int steps = 1) { priority_ -= steps; }
  int GetPriority() const { return priority_; }

 private:
  int flags_ = 0;
  int lineType_ = 0;
  int thickness_ = 1;
  int priority_ = 0;
  // --- end of flags, line type, thickness and priority ---

 private:
  std::array<std::uint32_t, 2> words_{};
  int color_ = -1;
  bool hasRGBA_ = false;
  std::array<int, 4> rgba_{};
};
