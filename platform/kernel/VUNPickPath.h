// What a manipulator's pick found under the mouse: the representation and, as its sub-element,
// the index of the picked primitive in it.
#pragma once

class VUN2DCustomRep;

class VUNPickPath {
 public:
  VUNPickPath(VUN2DCustomRep* representation, int subElement)
      : representation_(representation), subElement_(subElement) {}

  VUN2DCustomRep* GetRepresentation() const { return representation_; }
  bool HasSubElement() const { return subElement_ >= 0; }
  // The picked primitive's index, -1 without one.
  int GetCurrentSubElement() const { return subElement_; }

 private:
  VUN2DCustomRep* representation_;
  int subElement_;
};
