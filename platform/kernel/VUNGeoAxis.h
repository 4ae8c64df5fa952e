// The geometric interface of an axis system in the scene: it gives its directions and origin.
#pragma once

#include "VUNBaseUnknown.h"
#include "VUNMathAxis.h"

extern const IID IID_VUNGeoAxis;

class VUNGeoAxis : public VUNBaseUnknown {
 public:
  // Fills `axis` with the axis system; S_OK, or a failure when it cannot be evaluated.
  virtual HRESULT GetMathAxis(VUNMathAxis& axis) = 0;
};
