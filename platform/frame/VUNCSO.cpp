/*
 * Keeps selected objects unique by pointer identity, in insertion order, with one shared walk
 * position that Empty also resets.
 */
#include "VUNCSO.h"

void VUNCSO::AddElement(VUNBaseUnknown* element) {
  if (!element) return;
  for (const VUNRef<VUNBaseUnknown>& held : elements_)
    if (held.get() == element) return;
  element->AddRef();
  elements_.push_back(VUNRef<VUNBaseUnknown>::Adopt(element));
}

void VUNCSO::Empty() {
  elements_.clear();
  next_ = 0;
}

VUNBaseUnknown* VUNCSO::NextElement() {
  return next_ < elements_.size() ? elements_[next_++].get() : nullptr;
}
