// The render a viewer draws its dynamic primitives with. The headless kernel has no screen:
// the render records every immediate-mode call it is given, in order, so that tests and the
// text print can see what a primitive drew. A viewer keeps the render of its last redraw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "VUNMathPoint.h"
#include "VUNMathPoint2Df.h"

class VUNRender {
 public:
  enum class Op { Attribute, Line, Text, Marker };
  // One recorded call. Lines keep their points (x, y pairs), texts and markers their position
  // in `points`.
  struct Call {
    Op op = Op::Line;
    std::vector<float> points;
    int mode = 0;  // line mode (0 separate segments, 1 polyline, 2 closed loop), text anchor, marker symbol
    std::string text;
    std::uint32_t attribute = 0;
    std::uint32_t mask = 0;
  };

  // Line modes of ImmediateDraw2DLine.
  static constexpr int kSegments = 0;
  static constexpr int kPolyline = 1;
  static constexpr int kLoop = 2;

  // `modelPerMM`: model units per millimetre of the screen at the viewport's scale.
  explicit VUNRender(float modelPerMM = 1) : modelPerMM_(modelPerMM) {}

  // Model units per millimetre: for a 2D viewport, then at a point of a 3D one.
  float GetMMFromModelRatio() const { return modelPerMM_; }
  float GetMMFromModelRatio(const VUNMathPoint& /*at*/) const { return modelPerMM_; }

  // The packed attribute word (colour index in the top byte) and its mask for what follows.
  void SetCurrentAttribute(std::uint32_t attribute, std::uint32_t mask);
  // `count` points (2 * count floats) of `points`, joined as `mode` says. Nothing is read
  // for a null array or a count below 1.
  void ImmediateDraw2DLine(const float* points, int count, int mode, int reserved);
  void ImmediateDraw2DAnnotationText(const VUNMathPoint2Df& position, const char* text, int anchor, int a,
                                     int b, int c, int d);
  void ImmediateDraw2DMarker(const VUNMathPoint2Df& position, int symbol);

  const std::vector<Call>& GetCalls() const { return calls_; }
  void Clear() { calls_.clear(); }
  // One line per call: "attribute 0xFC040401 0xFF", "line 0 4 points", "text (1.5,3) \"12\"",
  // "marker 1 (0,0)".
  std::string Describe() const;

 private:
  float modelPerMM_;
  std::vector<Call> calls_;
};
