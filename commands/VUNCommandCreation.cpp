#include "VUNCommandCreation.h"

#include "VUNCmdDecodeAxisNamedViews.h"
#include "VUNCmdTrianglesCount.h"

VUNBaseUnknown* fctCreateVUNCmdTrianglesCount() {
  return new VUNCmdTrianglesCount;
}

VUNBaseUnknown* fctCreateVUNCmdDecodeAxisNamedViews() {
  return new VUNCmdDecodeAxisNamedViews;
}
