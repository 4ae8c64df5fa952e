/*
 * Lets callers end a primitive through Destroy, as its destructor is protected.
 */
#include "VUNGraphicPrimitive.h"

VUNGraphicPrimitive::~VUNGraphicPrimitive() = default;

void VUNGraphicPrimitive::Destroy() {
  delete this;
}
