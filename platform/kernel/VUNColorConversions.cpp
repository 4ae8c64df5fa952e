/*
 * Converts single colours between integer RGB and HSL by way of doubles in 0 to 1. Both directions
 * clamp their inputs and round at the end, so a colour sent there and back may come out slightly
 * different. Store is what lets a caller ask for only some of the outputs.
 */
#include "VUNColorConversions.h"

#include <algorithm>
#include <cmath>

namespace {
int Clamp255(int v) {
  return std::clamp(v, 0, 255);
}

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

void Store(int* out, int value) {
  if (out) *out = value;
}

// One RGB component of the HSL model, with p and q the bounds of the colour's range and t
// the hue of the component, in turns.
double Component(double p, double q, double t) {
  // The callers pass the hue shifted by up to a third of a turn, so one step is enough to bring t
  // back into 0 to 1.
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 1.0 / 2) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}
}  // namespace

HRESULT VUNConvertIntRGBToIntHSL(int r, int g, int b, int* h, int* s, int* l) {
  if (!h && !s && !l) return E_POINTER;
  const double red = Clamp255(r) / 255.0, green = Clamp255(g) / 255.0, blue = Clamp255(b) / 255.0;
  const double high = std::max({red, green, blue}), low = std::min({red, green, blue});
  const double lightness = (high + low) / 2;
  const double range = high - low;
  double hue = 0, saturation = 0;
  if (range > 0) {
    // The divisor is the widest range this lightness allows, which keeps saturation within 0 to 1;
    // it cannot be 0 while range is above 0.
    saturation = lightness > 0.5 ? range / (2 - high - low) : range / (high + low);
    if (high == red)
      hue = (green - blue) / range + (green < blue ? 6 : 0);
    else if (high == green)
      hue = (blue - red) / range + 2;
    else
      hue = (red - green) / range + 4;
    hue *= 60;
  }
  // A hue just below red can round up to a full turn: 255, 0, 1 gives 359.76, hence 360, stored as
  // 0.
  Store(h, Round(hue) % 360);
  Store(s, Round(saturation * 255));
  Store(l, Round(lightness * 255));
  return S_OK;
}

HRESULT VUNConvertIntHSLToIntRGB(int h, int s, int l, int* r, int* g, int* b) {
  if (!r && !g && !b) return E_POINTER;
  // The remainder keeps the sign of h, so a turn is added: -30 becomes 330.
  const double hue = ((h % 360) + 360) % 360 / 360.0;
  const double saturation = Clamp255(s) / 255.0, lightness = Clamp255(l) / 255.0;
  if (saturation == 0) {
    const int grey = Clamp255(l);
    Store(r, grey);
    Store(g, grey);
    Store(b, grey);
    return S_OK;
  }
  const double q =
      lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
  const double p = 2 * lightness - q;
  Store(r, Round(Component(p, q, hue + 1.0 / 3) * 255));
  Store(g, Round(Component(p, q, hue) * 255));
  Store(b, Round(Component(p, q, hue - 1.0 / 3) * 255));
  return S_OK;
}
