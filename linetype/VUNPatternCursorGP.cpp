/*
 * Draws the pattern editor's cursor straight from its stored position, in plane coordinates, with
 * each length scaled from millimetres by the viewport's ratio so that the cursor keeps its size on
 * screen at any zoom.
 */
#include "VUNPatternCursorGP.h"

#include "VUNMathPoint.h"
#include "VUNRender.h"
#include "VUNViewport.h"

VUNPatternCursorGP::VUNPatternCursorGP(const VUNMathPoint2Df& position, float size)
    : position_(position), size_(size) {}

VUNPatternCursorGP::~VUNPatternCursorGP() = default;

void VUNPatternCursorGP::SetTexts(const char* x, const char* y) {
  if (x) xText_ = x;
  if (y) yText_ = y;
  hasTexts_ = hasTexts_ || x || y;
}

void VUNPatternCursorGP::Draw(VUNRender& render, int /*inside*/, VUNViewport* viewport) {
  const float r = !viewport || viewport->GetDimension() == 2
                      ? render.GetMMFromModelRatio()
                      : render.GetMMFromModelRatio(VUNMathPoint{0, 0, 0});
  // Half the square's side in model units: size 2 at 0.5 units per millimetre gives h = 1, so a
  // square 2 units wide and cross arms reaching 3 units from the centre.
  const float h = r * size_, x = position_.x, y = position_.y;
  const float square[] = {x - h, y + h, x + h, y + h, x + h, y - h, x - h, y - h};
  render.ImmediateDraw2DLine(square, 4, VUNRender::kLoop, 0);
  const float cross[] = {x, y + 3 * h, x, y - 3 * h, x - 3 * h, y, x + 3 * h, y};
  render.ImmediateDraw2DLine(cross, 4, VUNRender::kSegments, 0);
  if (hasTexts_) {
    render.ImmediateDraw2DAnnotationText({x + h + 0.5f * r, y + h + 3 * r}, xText_.c_str(), 3, 0, 0, 0, 0);
    render.ImmediateDraw2DAnnotationText({x + h + 0.5f * r, y + h}, yText_.c_str(), 3, 0, 0, 0, 0);
  }
  if (highlight_ == 1) render.ImmediateDraw2DMarker({x - h - r, y + h + r}, 1);
}

std::string VUNPatternCursorGP::Describe() const {
  return "pattern cursor (" + xText_ + "," + yText_ + ")";
}
