// The set of selected objects of a document editor: the components the user selected, in the
// order they were selected, each held with a reference. Path elements (objects picked in the
// 3D scene) are among them; commands test each element's class. A walk starts with
// InitElementList and takes one element at a time with NextElement.
#pragma once

#include <vector>

#include "VUNBaseUnknown.h"

class VUNCSO {
 public:
  VUNCSO() = default;
  VUNCSO(const VUNCSO&) = delete;
  VUNCSO& operator=(const VUNCSO&) = delete;

  // Adds `element` (with a reference); null and an element already in the set are ignored.
  void AddElement(VUNBaseUnknown* element);
  // Removes every element.
  void Empty();

  int GetSize() const { return static_cast<int>(elements_.size()); }
  // Starts a walk over the elements.
  void InitElementList() { next_ = 0; }
  // The next element of the walk, without a reference, then null.
  VUNBaseUnknown* NextElement();

 private:
  std::vector<VUNRef<VUNBaseUnknown>> elements_;
  std::size_t next_ = 0;
};
