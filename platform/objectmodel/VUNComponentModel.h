// Component instantiation and the per-object bookkeeping of ties and extensions.
#pragma once

#include "VUNBaseUnknown.h"
#include "VUNDictionary.h"
#include "VUNMetaClass.h"

// Creates a new object of the named component (a class record with a create function)
// and queries it for `iid`. E_FAIL when the component is unknown or lacks the interface.
HRESULT VUNInstantiateComponent(const char* componentName, const IID& iid, void** ppv);
// The system library's form of the same: a new object of the named class queried for `iid`.
// No aggregation: `outer` must be null and `flags` 0, else E_INVALIDARG.
HRESULT VUNCreateClassInstance(const char* className, VUNBaseUnknown* outer, int flags, const IID& iid,
                               void** ppv);

// Shared state of a tie: the component it presents, the implementation it forwards to,
// and the record of its interface.
struct VUNTieData {
  VUNBaseUnknown* object = nullptr;
  VUNBaseUnknown* implementation = nullptr;
  VUNMetaClass* interfaceRecord = nullptr;
};

void Tie_Construct(VUNTieData& tie, VUNBaseUnknown* object, VUNBaseUnknown* implementation,
                   VUNMetaClass* interfaceRecord);
void Tie_Destruct(VUNTieData& tie);
// Reference counting of a tie is its component's; inline, as it is on every query.
inline ULONG Tie_AddRef(VUNTieData& tie) {
  return tie.object ? tie.object->AddRef() : 0;
}
inline ULONG Tie_Release(VUNTieData& tie) {
  return tie.object ? tie.object->Release() : 0;
}
HRESULT Tie_Query(VUNTieData& tie, const IID& iid, void** ppv);
// The tie of `interfaceRecord` already linked to `object` (borrowed, no new reference), or null.
VUNBaseUnknown* Tie_Link(VUNBaseUnknown* object, VUNMetaClass* interfaceRecord);

// Per-call context: every forwarded call obtains its implementation through Run.
struct Tie_StackCtx {
  static VUNBaseUnknown* Run(VUNTieData& tie) { return tie.implementation; }
};

// A tie: presents `Interface` for a component and forwards reference counting and queries to
// it. Interface operations are written by the concrete tie, which forwards them to
// `Impl()`. Ties are owned by their component and destroyed with it.
template <class Interface>
class VUNTie : public Interface {
 public:
  VUNTie(VUNBaseUnknown* object, VUNBaseUnknown* implementation, VUNMetaClass* interfaceRecord) {
    Tie_Construct(tie_, object, implementation, interfaceRecord);
  }
  ~VUNTie() override { Tie_Destruct(tie_); }
  using Interface::QueryInterface;
  HRESULT QueryInterface(const IID& iid, void** ppv) override { return Tie_Query(tie_, iid, ppv); }
  ULONG AddRef() override { return Tie_AddRef(tie_); }
  ULONG Release() override { return Tie_Release(tie_); }
  VUNTieData& TieData() { return tie_; }

 protected:
  VUNTieData tie_;
};

struct VUNComponentModel {
  // Used by ties and tests.
  static VUNBaseUnknown* ExtensionObject(VUNBaseUnknown* object, VUNMetaClass* extensionClass);
  static HRESULT QueryBinding(VUNBaseUnknown* object, const IID& iid, void** ppv);
  static void SetExtended(VUNBaseUnknown* extension, VUNBaseUnknown* object) {
    extension->extended_ = object;
  }
  static VUNComponentState& State(VUNBaseUnknown* object);
};
