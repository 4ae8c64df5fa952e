/*
 * Builds the grid's line segments once, in the constructor, and replays the two stored arrays at
 * each draw, with the zoom deciding whether the fine one is drawn too.
 */
#include "VUNPatternGridGP.h"

#include <string>

#include "VUNMathPoint.h"
#include "VUNRender.h"
#include "VUNViewport.h"

namespace {
void Segment(std::vector<float>& v, float x0, float y0, float x1, float y1) {
  v.insert(v.end(), {x0, y0, x1, y1});
}

// Model units per millimetre of the viewport.
float Ratio(const VUNRender& render, const VUNViewport* viewport) {
  if (!viewport || viewport->GetDimension() == 2) return render.GetMMFromModelRatio();
  return render.GetMMFromModelRatio(VUNMathPoint{0, 0, 0});
}
}  // namespace

VUNPatternGridGP::VUNPatternGridGP(int halfSize) : half_(halfSize > 0 ? halfSize : 1) {
  const int n = half_;
  // Number of ten-unit steps across the 2n width, rounded up: n = 50 gives 109 / 10 = 10, so
  // eleven lines each way.
  const int m = (2 * n + 9) / 10;
  coarse_.reserve(static_cast<std::size_t>(m) * 8 + 8);
  // Exact size: 2n + 1 passes of two segments, four floats each, make 16n + 8.
  fine_.reserve(static_cast<std::size_t>(n) * 16 + 8);
  const auto f = [](int v) { return static_cast<float>(v); };
  for (int i = 0; i <= 2 * n; ++i) {
    Segment(fine_, 0, f(i - n), f(2 * n), f(i - n));
    Segment(fine_, f(i), f(-n), f(i), f(n));
  }
  for (int i = 0; i <= m; ++i) {
    Segment(coarse_, 0, f(10 * i - n), f(2 * n), f(10 * i - n));
    Segment(coarse_, f(10 * i), f(-n), f(10 * i), f(n));
  }
}

VUNPatternGridGP::~VUNPatternGridGP() = default;

void VUNPatternGridGP::Draw(VUNRender& render, int /*inside*/, VUNViewport* viewport) {
  if (Ratio(render, viewport) <= 0.5f) {
    render.SetCurrentAttribute(kFineAttribute, 0xFF);
    render.ImmediateDraw2DLine(fine_.data(), static_cast<int>(fine_.size() / 2), VUNRender::kSegments, 0);
  }
  // The coarse lines come last, so they cover the fine ones they share a place with.
  render.SetCurrentAttribute(kCoarseAttribute, 0xFF);
  render.ImmediateDraw2DLine(coarse_.data(), static_cast<int>(coarse_.size() / 2), VUNRender::kSegments, 0);
}

std::string VUNPatternGridGP::Describe() const {
  return "pattern grid " + std::to_string(half_);
}
