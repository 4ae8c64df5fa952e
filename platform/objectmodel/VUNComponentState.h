// The component model's bookkeeping for one component object: the ties made for it and its
// extension objects. Both die with the object. Only the component model's sources use it.
#pragma once

#include "VUNBaseUnknown.h"
#include "VUNGUID.h"
#include "VUNInlineVector.h"
#include "VUNSmallBlockPool.h"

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
  struct ExtensionEntry {
    VUNMetaClass* record;
    VUNBaseUnknown* object;
  };
  // A component has a few ties and extensions: the lists stay in the state, which is then
  // the only allocation of the bookkeeping.
  VUNInlineVector<TieEntry, 4> ties;
  VUNInlineVector<ExtensionEntry, 2> extensions;

  // Made and destroyed with every component that is queried: its memory is recycled.
  static void* operator new(std::size_t size) { return VUNSmallBlockPool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) { VUNSmallBlockPool::Free(block, size); }

  VUNComponentState() = default;
  VUNComponentState(const VUNComponentState&) = delete;
  VUNComponentState& operator=(const VUNComponentState&) = delete;
  ~VUNComponentState() {
    for (TieEntry& entry : ties) delete entry.tie;
    for (ExtensionEntry& entry : extensions) entry.object->Release();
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
