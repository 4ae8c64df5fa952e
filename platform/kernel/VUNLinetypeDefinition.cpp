/*
 * Supplies the starting line types from a fixed table, decides which definitions are acceptable
 * and prints them as text. The meaning of the pattern field hangs on the kind: a 16-bit dash mask
 * for kind 1, a glyph number for kind 2, and both Check and Describe branch on it.
 */
#include "VUNLinetypeDefinition.h"

#include <cmath>
#include <cstdio>

#include "VUNChangeJournal.h"

namespace {
// Bit 0 is the first cell: 0x0FFF sets bits 0 to 11, so twelve cells are inked and four left
// blank.
struct DashRow {
  unsigned short pattern;
  unsigned short ratio;
};
// Line types 1 to 8 are the system's; 9 to 39 more dash patterns a user starts from.
constexpr DashRow kDashes[] = {
    {0xFFFF, 1},  // 1 solid
    {0x0FFF, 1},  // 2 long dash
    {0x3333, 1},  // 3 short dash
    {0x1111, 1},  // 4 dotted
    {0x1C7F, 1},  // 5 dash dot
    {0x18FF, 1},  // 6 long dash, dot
    {0x24FF, 1},  // 7 dash, two dots
    {0x5555, 1},  // 8 dense dots
    {0x00FF, 1}, {0x00FF, 2}, {0x00FF, 4}, {0x0F0F, 1}, {0x0F0F, 2}, {0x0F0F, 4}, {0x3F3F, 1}, {0x3F3F, 2},
    {0x0101, 1}, {0x0101, 2}, {0x0101, 4}, {0x7FFF, 2}, {0x7FFF, 4}, {0x07FF, 2}, {0x07FF, 4}, {0x3FFF, 3},
    {0x1C7F, 2}, {0x1C7F, 4}, {0x18FF, 2}, {0x18FF, 4}, {0x24FF, 2}, {0x24FF, 4}, {0x5555, 2}, {0x5555, 4},
    {0x3333, 2}, {0x3333, 4}, {0x1111, 2}, {0x1111, 4}, {0x0FFF, 2}, {0x0FFF, 4}, {0x0FFF, 8},
};
constexpr int kDashCount = static_cast<int>(sizeof kDashes / sizeof kDashes[0]);
static_assert(kDashCount == 39);
constexpr int kGlyphCount = 10;
}  // namespace

VUNLinetypeDefinition VUNLinetypeDefinition::Default(int index) {
  VUNLinetypeDefinition d;
  // An index outside 1..63 gets the member defaults, a solid line, rather than an error.
  if (index < 1 || index > kCount) return d;
  if (index <= kDashCount) {
    d.pattern = kDashes[index - 1].pattern;
    d.ratio = kDashes[index - 1].ratio;
    d.kind = 1;
    return d;
  }
  // 40..49: the glyphs 1..10 of the starting line font; 50..63 solid until a user edits them.
  if (index <= kDashCount + kGlyphCount) {
    // Index 42 gives glyph 42 - 39 = 3.
    d.pattern = static_cast<unsigned short>(index - kDashCount);
    d.ratio = 0;
    d.kind = 2;
  }
  return d;
}

// Kind 1 takes any pattern, even 0, but needs a ratio of at least 1; kind 2 also accepts ratio 0,
// which the starting glyph types have.
HRESULT VUNLinetypeDefinition::Check(unsigned short pattern, unsigned short ratio, unsigned short kind) {
  if (kind == 1) return ratio >= 1 && ratio <= 255 ? S_OK : E_INVALIDARG;
  if (kind == 2) return pattern >= 1 && pattern <= 254 && ratio <= 255 ? S_OK : E_INVALIDARG;
  return E_INVALIDARG;
}

HRESULT VUNLinetypeDefinition::CheckSegments(int count, const float* values) {
  if (count < 0 || count > kMaxSegments || (count > 0 && !values)) return E_INVALIDARG;
  // Negative values pass; only infinities and NaN are refused.
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return E_INVALIDARG;
  return S_OK;
}

std::string VUNLinetypeDefinition::Describe() const {
  char head[64];
  if (kind == 1)
    std::snprintf(head, sizeof head, "kind 1 pattern 0x%04X ratio %u", unsigned(pattern), unsigned(ratio));
  else
    std::snprintf(head, sizeof head, "kind %u glyph %u ratio %u", unsigned(kind), unsigned(pattern),
                  unsigned(ratio));
  std::string text = head;
  if (!segments.empty()) {
    text += " print";
    for (float v : segments) text += " " + VUNChangeJournal::Number(v);
  }
  return text;
}
