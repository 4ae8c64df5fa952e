// Base of the kernel's graphic primitives. A primitive is made with new and ended with
// Destroy(); a representation that holds it destroys it with itself.
#pragma once

#include <string>

class VUNGraphicPrimitive {
 public:
  VUNGraphicPrimitive(const VUNGraphicPrimitive&) = delete;
  VUNGraphicPrimitive& operator=(const VUNGraphicPrimitive&) = delete;

  // Deletes the primitive.
  void Destroy();

  // What the primitive is, for the text print of a viewer: "line(1,2) 70 points".
  virtual std::string Describe() const = 0;

 protected:
  VUNGraphicPrimitive() = default;
  virtual ~VUNGraphicPrimitive();
};
