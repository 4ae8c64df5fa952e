#include "VUNBaseUnknown.h"

#include <string_view>

#include "VUNComponentModel.h"
#include "VUNComponentState.h"
#include "VUNDictionary.h"
#include "VUNMetaClass.h"

HRESULT VUNBaseUnknown::QueryInterface(const IID& iid, void** ppv) {
  if (!ppv) return E_POINTER;
  // A tie already made for this object answers first, with no dictionary lookup: interface
  // queries sit on every automation call. Ties exist only for interfaces that neither the
  // root nor QueryOwnInterface (an answer by class) gave, so checking them first changes no
  // answer. A tie counts its references on this object, which is counted here directly, as
  // the component model does when it hands out a new tie.
  if (state_)
    if (VUNBaseUnknown* tie = state_->FindTie(iid)) {
      AddRef();
      *ppv = tie;
      return S_OK;
    }
  *ppv = nullptr;
  if (iid == IID_VUNBaseUnknown) {
    AddRef();
    *ppv = this;
    return S_OK;
  }
  if (VUNBaseUnknown* own = QueryOwnInterface(iid)) {
    own->AddRef();
    *ppv = own;
    return S_OK;
  }
  return VUNComponentModel::QueryBinding(this, iid, ppv);
}

VUNBaseUnknown* VUNBaseUnknown::QueryInterface(const char* interfaceName) {
  if (!interfaceName) return nullptr;
  void* p = nullptr;
  if (std::string_view(interfaceName) == "VUNBaseUnknown") {
    QueryInterface(IID_VUNBaseUnknown, &p);
    return static_cast<VUNBaseUnknown*>(p);
  }
  VUNMetaClass* itf = VUNDictionary::FindInterfaceByName(interfaceName);
  if (!itf) return nullptr;
  if (FAILED(QueryInterface(itf->GetClassId(), &p))) return nullptr;
  return static_cast<VUNBaseUnknown*>(p);
}

ULONG VUNBaseUnknown::AddRef() {
  return ++refs_;
}

ULONG VUNBaseUnknown::Release() {
  ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

VUNBaseUnknown* VUNBaseUnknown::QueryOwnInterface(const IID&) {
  return nullptr;
}

VUNMetaClass* VUNBaseUnknown::MetaObject() {
  static VUNMetaClass* record =
      fct_RetrieveMetaObject("VUNBaseUnknown", VUNKindImplementation, nullptr, "VUNNull", "System", 0);
  return record;
}
const CLSID& VUNBaseUnknown::ClassId() {
  return MetaObject()->GetClassId();
}
const char* VUNBaseUnknown::ClassName() {
  return MetaObject()->GetName();
}
VUNMetaClass* VUNBaseUnknown::GetMetaObject() const {
  return MetaObject();
}
const char* VUNBaseUnknown::IsA() const {
  return GetMetaObject()->GetName();
}
int VUNBaseUnknown::IsAKindOf(const char* name) const {
  return GetMetaObject()->IsAKindOf(name);
}
