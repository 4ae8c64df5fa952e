/*
 * Defines the standard editor factory interface and finds the component that implements it for a
 * given late type. The search goes through the dictionary's bindings, creates a candidate and asks
 * it for the interface, so it depends on components having registered their bindings before it is
 * called.
 */
#include "VUNIStandardUserEditorFactory.h"

#include "VUNDictionary.h"
#include "VUNMetaClass.h"

const IID IID_VUNIStandardUserEditorFactory = {
    0x5A1E0103, 0x2F6B, 0x4C8E, {0x9A, 0x31, 0x56, 0x55, 0x4E, 0x53, 0x54, 0x46}};

VUNMetaClass* VUNIStandardUserEditorFactory::MetaObject() {
  static VUNMetaClass* record = [] {
    auto* r = new VUNMetaClass(IID_VUNIStandardUserEditorFactory, "VUNIStandardUserEditorFactory",
                               VUNBaseUnknown::MetaObject(), nullptr, VUNKindInterface);
    r->AddDictionary(IID_VUNIStandardUserEditorFactory, "MetaObject");
    r->SetFWname("VUNIAApplicationFrame");
    return r;
  }();
  return record;
}

VUNIStandardUserEditorFactory* VUNFindStandardUserEditorFactory(const char* lateType) {
  if (!lateType) return nullptr;
  VUNMetaClass* itf = VUNIStandardUserEditorFactory::MetaObject();
  // The first binding that works wins. A class that cannot be created, or that refuses the query,
  // is passed over and the next one is tried.
  for (const VUNBindingEntry& binding : VUNDictionary::Bindings()) {
    if (binding.interfaceRecord != itf || !binding.classRecord->Extends(lateType)) continue;
    VUNBaseUnknown* object = binding.classRecord->CreateInstance();
    if (!object) continue;
    void* factory = nullptr;
    const HRESULT hr = object->QueryInterface(IID_VUNIStandardUserEditorFactory, &factory);
    // Drops the reference from creation whether or not the query succeeded. On success the
    // reference from QueryInterface remains, and that is the one the caller releases.
    object->Release();
    if (SUCCEEDED(hr) && factory) return static_cast<VUNIStandardUserEditorFactory*>(factory);
  }
  return nullptr;
}

namespace {
VUNFillDictionary interfaceEntry(IID_VUNIStandardUserEditorFactory, CLSID_VUNMetaClass,
                                 VUNIStandardUserEditorFactory::MetaObject(), nullptr);
}  // namespace
