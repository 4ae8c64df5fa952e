/*
 * Stores drawing calls as records in the order they are made, and prints them on request as one
 * line of text each. Attribute changes sit in the same list as the draws, so a record's place
 * tells which attributes were set before it. The list grows until Clear() is called.
 */
#include "VUNRender.h"

#include <cstdio>

#include "VUNChangeJournal.h"

void VUNRender::SetCurrentAttribute(std::uint32_t attribute, std::uint32_t mask) {
  Call call;
  call.op = Op::Attribute;
  call.attribute = attribute;
  call.mask = mask;
  calls_.push_back(std::move(call));
}

void VUNRender::ImmediateDraw2DLine(const float* points, int count, int mode, int /*reserved*/) {
  Call call;
  call.op = Op::Line;
  call.mode = mode;
  // Each point takes two floats, so a count of 3 copies 6. A null array or a count below 1 still
  // leaves a record, with no points.
  if (points && count > 0) call.points.assign(points, points + 2 * static_cast<std::size_t>(count));
  calls_.push_back(std::move(call));
}

void VUNRender::ImmediateDraw2DAnnotationText(const VUNMathPoint2Df& position, const char* text, int anchor,
                                              int /*a*/, int /*b*/, int /*c*/, int /*d*/) {
  Call call;
  call.op = Op::Text;
  call.mode = anchor;
  // Describe() reads both coordinates without checking the size, so text and marker records must
  // hold two floats.
  call.points = {position.x, position.y};
  // A std::string cannot be assigned from a null pointer, so null text is recorded as empty.
  call.text = text ? text : "";
  calls_.push_back(std::move(call));
}

void VUNRender::ImmediateDraw2DMarker(const VUNMathPoint2Df& position, int symbol) {
  Call call;
  call.op = Op::Marker;
  call.mode = symbol;
  call.points = {position.x, position.y};
  calls_.push_back(std::move(call));
}

std::string VUNRender::Describe() const {
  using J = VUNChangeJournal;
  std::string out;
  for (const Call& c : calls_) {
    switch (c.op) {
      case Op::Attribute: {
        char text[64];
        // With both words at eight hex digits the text takes 31 characters, well within the
        // buffer.
        std::snprintf(text, sizeof text, "attribute 0x%08X 0x%X", unsigned(c.attribute), unsigned(c.mask));
        out += text;
        break;
      }
      case Op::Line:
        out += "line " + std::to_string(c.mode) + " " + std::to_string(c.points.size() / 2) + " points";
        break;
      case Op::Text:
        out += "text (" + J::Number(c.points[0]) + "," + J::Number(c.points[1]) + ") \"" + c.text + "\"";
        break;
      case Op::Marker:
        out += "marker " + std::to_string(c.mode) + " (" + J::Number(c.points[0]) + "," +
               J::Number(c.points[1]) + ")";
        break;
    }
    out += '\n';
  }
  return out;
}
