/*
 * Looks up an editor factory by name: FindFactory walks the dictionary's bindings, asks a
 * short-lived manager object for each factory interface bound to this class, and stops at the
 * first factory that supports the name. A static object registers the create function at load.
 */
#include "VUNUserSettingsManager.h"

#include <algorithm>
#include <vector>

#include "VUNDictionary.h"
#include "VUNIGenericFactory.h"

VUN_IMPLEMENT_CLASS(VUNUserSettingsManager, VUNKindImplementation, VUNImplementationAdapter, "VUNNull")

VUNUserSettingsManager::VUNUserSettingsManager() = default;
VUNUserSettingsManager::~VUNUserSettingsManager() = default;
VUNBaseUnknown* VUNUserSettingsManager::CreateItself() {
  return new VUNUserSettingsManager;
}

VUNIGenericFactory* VUNUserSettingsManager::FindFactory(const char* editorName) {
  if (!editorName) return nullptr;
  // QueryInterface needs a live object, so one is made just for this search; the reference holder
  // lets go of it on whichever return is taken.
  auto manager = VUNRef<VUNBaseUnknown>::Adopt(CreateItself());
  VUNMetaClass* generic = VUNIGenericFactory::MetaObject();
  std::vector<const VUNMetaClass*> asked;
  for (const VUNBindingEntry& binding : VUNDictionary::Bindings()) {
    const VUNMetaClass* itf = binding.interfaceRecord;
    if (!binding.classRecord->Extends(ClassName()) || !itf->IsAKindOf(generic)) continue;
    // Several bindings may carry the same interface record; one that has already refused is not
    // asked again.
    if (std::find(asked.begin(), asked.end(), itf) != asked.end()) continue;
    asked.push_back(itf);
    VUNRef<VUNIGenericFactory> factory;
    if (FAILED(manager->QueryInterface(itf->GetClassId(), factory.out())) || !factory) continue;
    // Hands the reference over to the caller instead of dropping it at the end of the scope.
    if (factory->Support(editorName)) return factory.release();
  }
  return nullptr;
}

namespace {
// The component is known by name from load on, so instantiation finds it.
struct Registration {
  Registration() {
    VUNUserSettingsManager::MetaObject()->SetCreateFunction(&VUNUserSettingsManager::CreateItself);
  }
} registration;
}  // namespace
