// A path through the model to a picked or selected object: the objects from the root of the
// scene down to the leaf, each held with a reference. The selection set and the acquisition
// agents hand out paths; a command looks at the last element for the object itself.
#pragma once

#include <vector>

#include "VUNBaseUnknown.h"
#include "VUNClassMacros.h"

class VUNPathElement : public VUNBaseUnknown {
  VUN_DECLARE_CLASS
 public:
  VUNPathElement() = default;
  // The path root..leaf; null objects are left out.
  explicit VUNPathElement(const std::vector<VUNBaseUnknown*>& objects);
  ~VUNPathElement() override;

  // Appends `object` as the new leaf (with a reference); null is ignored.
  void AddChildElement(VUNBaseUnknown* object);
  int GetSize() const { return static_cast<int>(objects_.size()); }
  // The element at `index` (0 is the root), without a reference; null out of range.
  VUNBaseUnknown* operator[](int index) const;
  // The last element, or null for an empty path.
  VUNBaseUnknown* GetLeaf() const { return objects_.empty() ? nullptr : objects_.back().get(); }

 private:
  std::vector<VUNRef<VUNBaseUnknown>> objects_;
};
