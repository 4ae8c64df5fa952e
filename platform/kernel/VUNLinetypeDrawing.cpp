#include "VUNLinetypeDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "VUNFont.h"

namespace {
struct Walker {
  std::vector<VUNPolyline2D>& out;
  int maxPieces;
  bool Full() const { return static_cast<int>(out.size()) >= maxPieces; }
};

void Dashes(const VUNLinetypeDefinition& d, const float* p, int count, float cell, Walker& w) {
  // The phase runs on along the whole polyline, so that corners do not restart the pattern.
  const float period = 16 * cell;
  float phase = 0;
  bool inking = false;
  int lastSegment = -1;  // the segment of the piece's last point, which a longer dash moves on
  for (int i = 0; i + 1 < count && !w.Full(); ++i) {
    const VUNMathPoint2Df a{p[2 * i], p[2 * i + 1]}, b{p[2 * i + 2], p[2 * i + 3]};
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    if (!(length > 0)) continue;
    float done = 0;
    while (done < length && !w.Full()) {
      int index = std::min(15, static_cast<int>(phase / cell));
      // phase / cell may round down just short of a cell's end: the step would then be nil
      // and the walk would never move on. Such a phase belongs to the next cell.
      if (index < 15 && static_cast<float>(index + 1) * cell - phase <= cell * 1e-4f) ++index;
      const bool on = (d.pattern >> index) & 1u;
      const float step = std::max(std::min(length - done, static_cast<float>(index + 1) * cell - phase),
                                  std::min(length - done, cell * 1e-4f));
      const float t0 = done / length, t1 = (done + step) / length;
      const VUNMathPoint2Df from{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0};
      const VUNMathPoint2Df to{a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1};
      if (on) {
        if (!inking) w.out.push_back({from});
        if (inking && lastSegment == i)
          w.out.back().back() = to;
        else
          w.out.back().push_back(to);
        lastSegment = i;
      }
      inking = on;
      done += step;
      phase += step;
      if (phase >= period - cell * 1e-4f) phase = 0;
    }
  }
}

void Glyphs(const VUNFont::Glyph& g, const float* p, int count, float unit, Walker& w) {
  const float advance = static_cast<float>(g.advance) * unit;
  for (int i = 0; i + 1 < count && !w.Full(); ++i) {
    const VUNMathPoint2Df a{p[2 * i], p[2 * i + 1]}, b{p[2 * i + 2], p[2 * i + 3]};
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    if (!(length > 0)) continue;
    const float ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;  // along; (-uy, ux) to the left
    for (float start = 0; start < length && !w.Full(); start += advance) {
      for (const auto& stroke : g.strokes) {
        if (w.Full()) break;
        VUNPolyline2D& piece = w.out.emplace_back();
        for (const VUNFont::Point& q : stroke) {
          // A glyph running past the end of the segment is cut at the end.
          const float along = std::min(start + static_cast<float>(q.x) * unit, length);
          const float side = static_cast<float>(q.y) * unit;
          piece.push_back({a.x + ux * along - uy * side, a.y + uy * along + ux * side});
        }
      }
    }
  }
}
}  // namespace

std::vector<VUNPolyline2D> VUNDrawWithLinetype(const VUNLinetypeDefinition& definition, const float* points,
                                               int count, float modelPerPixel, const VUNFont* font,
                                               int maxPieces) {
  std::vector<VUNPolyline2D> out;
  if (!points || count < 2 || !(modelPerPixel > 0) || maxPieces < 1) return out;
  Walker w{out, maxPieces};
  if (definition.kind == 2) {
    const VUNFont::Glyph* glyph = font ? font->GetGlyph(definition.pattern) : nullptr;
    if (glyph && !glyph->strokes.empty()) {
      Glyphs(*glyph, points, count, modelPerPixel, w);
      return out;
    }
  } else if (definition.kind == 1 && definition.pattern != 0xFFFF) {
    Dashes(definition, points, count, std::max<float>(1, definition.ratio) * modelPerPixel, w);
    return out;
  }
  out.emplace_back();
  for (int i = 0; i < count; ++i) out.back().push_back({points[2 * i], points[2 * i + 1]});
  return out;
}
