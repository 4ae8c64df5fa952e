/*
 * Creates components by name and finds the ties that present their interfaces. A query first looks
 * for a tie already linked to the object, then for a binding of its class, its bases or an
 * extension of these, and builds and stores a tie from that binding. Ties and extension objects
 * sit in a state block that is made on first need and dies with the object. Ties pass their
 * reference counting on to the component, so holding an interface keeps the whole component alive.
 */
#include "VUNComponentModel.h"

#include <cstddef>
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

// The result is borrowed: the state keeps the creation reference and releases it when the object
// dies. One extension object is kept per extension class, so ties for several interfaces of that
// extension share its data.
VUNBaseUnknown* VUNComponentModel::ExtensionObject(VUNBaseUnknown* object, VUNMetaClass* extensionClass) {
  VUNComponentState& state = State(object);
  for (const VUNComponentState::ExtensionEntry& entry : state.extensions)
    if (entry.record == extensionClass) return entry.object;
  VUNBaseUnknown* ext = extensionClass->CreateInstance();
  if (!ext) return nullptr;
  SetExtended(ext, object);
  state.extensions.push_back({extensionClass, ext});
  return ext;
}

namespace {
// With a class D derived from B, a binding on D beats one on B, and a binding on B still beats one
// on an extension of D, because the second pass runs only when the first finds nothing. Within one
// class the binding entered first wins.
const VUNBindingEntry* FindBinding(VUNMetaClass* classRecord, VUNMetaClass* itf, bool* isExtension) {
  const auto& bindings = VUNDictionary::Bindings();
  // The class itself and its bases first, then the extensions of any of them.
  for (VUNMetaClass* c = classRecord; c; c = c->GetBase())
    for (const VUNBindingEntry& b : bindings)
      if (b.interfaceRecord == itf && b.classRecord == c) {
        *isExtension = false;
        return &b;
      }
  // A binding counts here only if its class is of an extension kind and extends the class now
  // being looked at, so extensions of a base serve derived components too.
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

// FindBinding's answers for the pairs asked last: the same components are made and queried
// for the same interfaces over and over (a settings controller for every setting frame of a
// page). An answer holds while the bindings stay as they were (their generation).
const VUNBindingEntry* FindBindingCached(VUNMetaClass* classRecord, VUNMetaClass* itf, bool* isExtension) {
  struct Answer {
    VUNMetaClass* classRecord = nullptr;
    VUNMetaClass* itf = nullptr;
    std::size_t bindings = 0;
    const VUNBindingEntry* binding = nullptr;
    bool isExtension = false;
  };
  constexpr std::size_t kAnswers = 8;
  // Each thread has its own answers, so no lock is needed. Unused slots have a null class record
  // and match no real class.
  thread_local Answer answers[kAnswers];
  thread_local std::size_t next = 0;
  // The generation is compared rather than the number of bindings: one removal and one addition
  // leave the number unchanged but raise the generation by two. It also guards the cached
  // pointers, which point into a vector whose entries move when it changes.
  const std::size_t bindings = VUNDictionary::BindingsGeneration();
  for (const Answer& a : answers)
    if (a.classRecord == classRecord && a.itf == itf && a.bindings == bindings) {
      *isExtension = a.isExtension;
      return a.binding;
    }
  const VUNBindingEntry* binding = FindBinding(classRecord, itf, isExtension);
  // Misses are stored as well, with a null binding. The slots are overwritten in turn, so the
  // ninth new pair replaces the first.
  answers[next] = {classRecord, itf, bindings, binding, *isExtension};
  next = (next + 1) % kAnswers;
  return binding;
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
  // The search by record also catches a tie whose stored identifier, taken from the record,
  // differs from the one the interface was registered under.
  if (VUNBaseUnknown* tie = Tie_Link(object, itf)) {
    tie->AddRef();
    *ppv = tie;
    return S_OK;
  }
  bool isExtension = false;
  const VUNBindingEntry* binding = FindBindingCached(object->GetMetaObject(), itf, &isExtension);
  if (!binding) return E_NOINTERFACE;
  // An extension's binding needs the extension object as its implementation, while the tie still
  // presents the component that was asked.
  VUNBaseUnknown* impl = isExtension ? ExtensionObject(object, binding->classRecord) : object;
  if (!impl) return E_NOINTERFACE;
  VUNBaseUnknown* tie = binding->bind(object, impl);
  if (!tie) return E_NOINTERFACE;
  VUNComponentState& state = State(object);
  if (!state.FindTie(itf)) state.ties.push_back({itf->GetClassId(), itf, tie});
  // The binding function returns an unreferenced tie, so the caller's reference is counted here on
  // the component itself.
  object->AddRef();
  *ppv = tie;
  return S_OK;
}

HRESULT VUNCreateClassInstance(const char* className, VUNBaseUnknown* outer, int flags, const IID& iid,
                               void** ppv) {
  if (ppv) *ppv = nullptr;
  // The output is cleared before this check, so a refused call still leaves null in it.
  if (outer || flags != 0) return E_INVALIDARG;
  return VUNInstantiateComponent(className, iid, ppv);
}

HRESULT VUNInstantiateComponent(const char* componentName, const IID& iid, void** ppv) {
  if (!ppv) return E_FAIL;
  *ppv = nullptr;
  VUNMetaClass* record = fct_FindMetaObject(componentName);
  if (!record) return E_FAIL;
  VUNBaseUnknown* object = record->CreateInstance();
  if (!object) return E_FAIL;
  HRESULT hr = object->QueryInterface(iid, ppv);
  // A new object starts with one reference. A successful query adds the caller's, so this release
  // leaves just that one; after a failed query it gives up the creation reference, and the object
  // is not kept.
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
  // Nothing is released, because a tie holds no counted reference to its component. The component
  // owns the tie, so a counted one would keep both alive for good.
  tie = VUNTieData{};
}

HRESULT Tie_Query(VUNTieData& tie, const IID& iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  // Asking the component means that its ties all give the same answers to a query, whichever of
  // them is asked.
  return tie.object ? tie.object->QueryInterface(iid, ppv) : E_NOINTERFACE;
}

VUNBaseUnknown* Tie_Link(VUNBaseUnknown* object, VUNMetaClass* interfaceRecord) {
  if (!object || !interfaceRecord || !object->state_) return nullptr;
  return object->state_->FindTie(interfaceRecord);
}
