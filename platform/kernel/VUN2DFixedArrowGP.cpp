/*
 * Holds an arrow's geometry, style and optional text exactly as given, without checking or
 * normalising them, and describes them in one line.
 */
#include "VUN2DFixedArrowGP.h"

#include "VUNChangeJournal.h"

VUN2DFixedArrowGP::VUN2DFixedArrowGP(const VUNMathPoint2Df& origin, const VUNMathPoint2Df& direction,
                                     float length, float headLength, float headRatio, int style)
    : origin_(origin),
      direction_(direction),
      length_(length),
      headLength_(headLength),
      headRatio_(headRatio),
      style_(style) {}

VUN2DFixedArrowGP::~VUN2DFixedArrowGP() = default;

void VUN2DFixedArrowGP::AssociateText(const char* text) {
  // Null becomes an empty text, because a std::string must not be assigned a null pointer;
  // Describe then prints empty quotes.
  text_ = text ? text : "";
}

std::string VUN2DFixedArrowGP::Describe() const {
  using J = VUNChangeJournal;
  return "arrow (" + J::Number(origin_.x) + "," + J::Number(origin_.y) + ") (" + J::Number(direction_.x) +
         "," + J::Number(direction_.y) + ") \"" + text_ + "\"";
}
