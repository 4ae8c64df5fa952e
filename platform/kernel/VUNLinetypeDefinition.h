// One line type as the kernel holds it: kind 1 is a dash pattern (16 cells, bit i drawn,
// counted from the left, repeated at a ratio of 1 to 255), kind 2 a glyph of the line font
// whose number (1 to 254) stands in the pattern field. The print segments are the dash
// lengths used when printing (at most kMaxSegments values).
#pragma once

#include <string>
#include <vector>

#include "VUNTypes.h"

struct VUNLinetypeDefinition {
  static constexpr int kCount = 63;  // line types 1..63
  static constexpr int kMaxSegments = 120;

  unsigned short pattern = 0xFFFF;
  unsigned short ratio = 1;
  unsigned short kind = 1;
  std::vector<float> segments;

  // The kernel's starting line type `index` (1..63): solid, dashes, dots and dash-dots up to
  // 39, the glyphs 1 to 10 of the line font for 40 to 49, solid lines after them.
  static VUNLinetypeDefinition Default(int index);
  // S_OK when (pattern, ratio, kind) is a definition the kernel draws, else E_INVALIDARG.
  static HRESULT Check(unsigned short pattern, unsigned short ratio, unsigned short kind);
  // S_OK for 0..kMaxSegments finite values (a null array only with count 0).
  static HRESULT CheckSegments(int count, const float* values);

  // "kind 1 pattern 0xF0F0 ratio 2", then " print 4 -2" when there are segments.
  std::string Describe() const;

  friend bool operator==(const VUNLinetypeDefinition&, const VUNLinetypeDefinition&) = default;
};
