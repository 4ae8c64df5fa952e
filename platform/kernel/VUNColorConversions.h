// Conversions between the RGB and HSL colour models on integers: red, green, blue, saturation
// and lightness 0 to 255, hue 0 to 359 degrees (0 red, 120 green, 240 blue).
#pragma once

#include "VUNTypes.h"

// Inputs outside 0..255 are clamped. A grey (r = g = b) has hue 0 and saturation 0. Null
// outputs are skipped; E_POINTER when all three are null, else S_OK.
HRESULT VUNConvertIntRGBToIntHSL(int r, int g, int b, int* h, int* s, int* l);
// The hue is taken modulo 360, saturation and lightness are clamped to 0..255. Saturation 0
// gives the grey r = g = b = l. Null outputs as above.
HRESULT VUNConvertIntHSLToIntRGB(int h, int s, int l, int* r, int* g, int* b);
