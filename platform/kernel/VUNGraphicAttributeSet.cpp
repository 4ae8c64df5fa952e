/*
 * Stores colours and flag bits as given, without range checks; colour index and RGBA are set
 * independently.
 */
#include "VUNGraphicAttributeSet.h"

void VUNGraphicAttributeSet::SetColor(int index) {
  color_ = index;
}

void VUNGraphicAttributeSet::SetColorRGBA(int r, int g, int b, int a) {
  rgba_ = {r, g, b, a};
  hasRGBA_ = true;
}

void VUNGraphicAttributeSet::SetFlag(int flag, int on) {
  if (on)
    flags_ |= flag;
  else
    flags_ &= ~flag;
}
