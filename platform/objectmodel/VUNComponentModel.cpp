#include "VUNComponentModel.h"

#include <utility>

#include "VUNComponentState.h"

// Defined here, where the state is complete: destroying an object destroys its ties and
// releases its extensions.
VUNBaseUnknown::VUNBaseUnknown() = default;
VUNBaseUnknown::~VUNBaseUnknown() = default;

VUNComponentState& VUNComponentModel::State(VUNBaseUnknown* object) {
  if (!object->state_) object->state_ = std::make_unique<VUNComponentState>();
  return *object->state_;
}

VUNBaseUnknown* VUNComponentModel::ExtensionObject(VUNBaseUnknown* object, VUNMetaClass* extensionClass) {
  VUNComponentState& state = State(object);
  for (auto& [cls, ext] : state.extensions)
    if (cls == extensionClass) return ext;
  VUNBaseUnknown* ext = extensionClass->CreateInstance();
  if (!ext) return nullptr;
  SetExtended(ext, object);
  state.extensions.emplace_back(extensionClass, ext);
  return ext;
}

namespace {
const VUNBindingEntry* FindBinding(VUNMetaClass* classRecord, VUNMetaClass* itf, bool* isExtension) {
  const auto& bindings = VUNDictionary::Bindings();
  // The class itself and its bases first, then the extensions of any of them.
  for (VUNMetaClass* c = classRecord; c; c = c->GetBase())
    for (const VUNBindingEntry& b : bindings)
      if (b.interfaceRecord == itf && b.classRecord == c) {
        *isExtension = false;
        return &b;
      }
  for (VUNMetaClass* c = classRecord; c; c = c->GetBase())
    for (const VUNBindingEntry& b : bindings)
      if (b.interfaceRecord == itf && b.classRecord->Extends(c->GetName()) &&
          (b.classRecord->GetKind() == VUNKindDataExtension ||
           b.classRecord->GetKind() == VUNKindCodeExtension)) {
        *isExtension = true;
        return &b;
      }
  return nullptr;
}
}  // namespace

HRESULT VUNComponentModel::QueryBinding(VUNBaseUnknown* object, const IID& iid, void** ppv) {
  if (object->state_)
    if (VUNBaseUnknown* tie = object->state_->FindTie(iid)) {
      tie->AddRef();
      *ppv = tie;
      return S_OK;
    }
  VUNMetaClass* itf = VUNDictionary::FindInterface(iid);
  if (!itf) return E_NOINTERFACE;
  if (VUNBaseUnknown* tie = Tie_Link(object, itf)) {
    tie->AddRef();
    *ppv = tie;
    return S_OK;
  }
  bool isExtension = false;
  const VUNBindingEntry* binding = FindBinding(object->GetMetaObject(), itf, &isExtension);
  if (!binding) return E_NOINTERFACE;
  VUNBaseUnknown* impl = isExtension ? ExtensionObject(object, binding->classRecord) : object;
  if (!impl) return E_NOINTERFACE;
  VUNBaseUnknown* tie = binding->bind(object, impl);
  if (!tie) return E_NOINTERFACE;
  VUNComponentState& state = State(object);
  if (!state.FindTie(itf)) state.ties.push_back({itf->GetClassId(), itf, tie});
  object->AddRef();
  *ppv = tie;
  return S_OK;
}

HRESULT VUNInstantiateComponent(const char* componentName, const IID& iid, void** ppv) {
  if (!ppv) return E_FAIL;
  *ppv = nullptr;
  VUNMetaClass* record = fct_FindMetaObject(componentName);
  if (!record) return E_FAIL;
  VUNBaseUnknown* object = record->CreateInstance();
  if (!object) return E_FAIL;
  HRESULT hr = object->QueryInterface(iid, ppv);
  object->Release();
  if (FAILED(hr) || !*ppv) {
    *ppv = nullptr;
    return E_FAIL;
  }
  return S_OK;
}

void Tie_Construct(VUNTieData& tie, VUNBaseUnknown* object, VUNBaseUnknown* implementation,
                   VUNMetaClass* interfaceRecord) {
  tie.object = object;
  tie.implementation = implementation;
  tie.interfaceRecord = interfaceRecord;
}

void Tie_Destruct(VUNTieData& tie) {
  tie = VUNTieData{};
}

HRESULT Tie_Query(VUNTieData& tie, const IID& iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  return tie.object ? tie.object->QueryInterface(iid, ppv) : E_NOINTERFACE;
}

VUNBaseUnknown* Tie_Link(VUNBaseUnknown* object, VUNMetaClass* interfaceRecord) {
  if (!object || !interfaceRecord || !object->state_) return nullptr;
  return object->state_->FindTie(interfaceRecord);
}
