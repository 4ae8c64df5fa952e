// How the kernel draws a polyline with a line type: the pieces actually inked, in model
// coordinates, for the viewers and pictures to stroke.
//
// A dash pattern (kind 1) repeats its 16 cells along the line, each cell `ratio` pixels
// long; cell i is inked when bit i is set. A glyph (kind 2) is repeated along each segment,
// one font unit a pixel, its x axis along the segment and its y axis to the left of it; a
// code without a glyph (or without a font) draws the segment solid.
#pragma once

#include <vector>

#include "VUNLinetypeDefinition.h"
#include "VUNMathPoint2Df.h"

class VUNFont;

using VUNPolyline2D = std::vector<VUNMathPoint2Df>;

// The inked pieces of the polyline of `count` points (2 * count floats), at `modelPerPixel`
// model units per pixel. At most `maxPieces` pieces, so that a long line at a tiny zoom
// stays bounded; the line is cut there.
std::vector<VUNPolyline2D> VUNDrawWithLinetype(const VUNLinetypeDefinition& definition, const float* points,
                                               int count, float modelPerPixel, const VUNFont* font,
                                               int maxPieces = 100000);
