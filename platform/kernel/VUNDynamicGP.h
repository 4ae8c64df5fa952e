// A graphic primitive that draws itself at every redraw through the render it is given
// (a grid that depends on the zoom, a cursor). A viewer calls Draw for each dynamic
// primitive of the representations it shows, in order, after setting the attribute word of
// the primitive's attribute set.
#pragma once

#include <string>

#include "VUNGraphicPrimitive.h"

class VUNRender;
class VUNViewport;

class VUNDynamicGP : public VUNGraphicPrimitive {
 public:
  // `inside` is 1 for a primitive drawn in the viewer's main viewpoint.
  virtual void Draw(VUNRender& render, int inside, VUNViewport* viewport) = 0;

  std::string Describe() const override { return "dynamic"; }

 protected:
  VUNDynamicGP() = default;
  ~VUNDynamicGP() override;
};
