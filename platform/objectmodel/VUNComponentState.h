// The component model's bookkeeping for one component object: the ties made for it and its
// extension objects. Both die with the object. Only the component model's sources use it.
#pragma once

#include <utility>
#include <vector>

#include "VUNBaseUnknown.h"
#include "VUNGUID.h"

class VUNMetaClass;

struct VUNComponentState {
  // The interface identifier is kept beside its tie, so that a query compares it in place
  // instead of reading each interface record.
  struct TieEntry {
    IID iid;
    VUNMetaClass* record;
    VUNBaseUnknown* tie;
  };
  // The tie found last, first in the state: a component's queries mostly repeat one
  // interface, and this answers them without reading the list.
  TieEntry recent{};
  std::vector<TieEntry> ties;
  std::vector<std::pair<VUNMetaClass*, VUNBaseUnknown*>> extensions;  // extension class, object

  VUNComponentState() = default;
  VUNComponentState(const VUNComponentState&) = delete;
  VUNComponentState& operator=(const VUNComponentState&) = delete;
  ~VUNComponentState() {
    for (TieEntry& entry : ties) delete entry.tie;
    for (auto& [cls, ext] : extensions) ext->Release();
  }

  // The tie already made for the interface (borrowed), or null.
  VUNBaseUnknown* FindTie(const IID& iid) {
    if (recent.tie && recent.iid == iid) return recent.tie;
    for (const TieEntry& entry : ties)
      if (entry.iid == iid) {
        recent = entry;
        return entry.tie;
      }
    return nullptr;
  }
  VUNBaseUnknown* FindTie(const VUNMetaClass* record) const {
    for (const TieEntry& entry : ties)
      if (entry.record == record) return entry.tie;
    return nullptr;
  }
};
