// Base of the 2D representations that are not built by hand from primitives (a line, a
// polygon): drawn with one attribute set and line type. A viewer it is added to shows it
// without owning it; either may go first, the other forgets it.
#pragma once

#include <string>
#include <vector>

#include "VUNGraphicAttributeSet.h"

class VUN2DViewer;

class VUN2DRep {
 public:
  VUN2DRep(const VUN2DRep&) = delete;
  VUN2DRep& operator=(const VUN2DRep&) = delete;

  // Destroys the representation, which leaves the viewers showing it.
  void Destroy();

  // Line type index of the kernel's table it is drawn with; 0 (solid) until set.
  void SetLineType(int index) { lineType_ = index; }
  int GetLineType() const { return lineType_; }
  void SetGraphicAttributeSet(const VUNGraphicAttributeSet& attributes) { attributes_ = attributes; }
  const VUNGraphicAttributeSet& GetGraphicAttributeSet() const { return attributes_; }

  // For the text print of a viewer.
  virtual std::string Describe() const = 0;

 protected:
  VUN2DRep() = default;
  virtual ~VUN2DRep();

 private:
  friend class VUN2DViewer;
  void AttachViewer(VUN2DViewer* viewer);
  void DetachViewer(VUN2DViewer* viewer);

  int lineType_ = 0;
  VUNGraphicAttributeSet attributes_;
  std::vector<VUN2DViewer*> viewers_;
};
