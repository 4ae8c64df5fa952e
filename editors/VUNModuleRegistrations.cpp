// What every tab's registrations share, and what the module keeps from its load: the record
// of the host's check-header class.
#include "VUNModuleRegistrations.h"

#include "VUNFrmCheckHeader.h"

VUNMetaClass* VUNNewFactoryInterfaceRecord(const IID& id, const char* name) {
  auto* record = new VUNMetaClass(id, name, VUNIGenericFactory::MetaObject(), nullptr, VUNKindInterface);
  record->AddDictionary(id, "MetaObject");
  record->SetFWname("VUNIAApplicationFrame");
  return record;
}

namespace {
// Initializers within one source file run from top to bottom, so this record is fetched after the
// interface, binding and command rows above have been entered. The pointer is visible in this file
// only; other code gets it through the function below.
VUNMetaClass* checkHeaderRecord = VUNFrmCheckHeader::MetaObject();
}  // namespace

// Returns the stored pointer without any lookup. It is null until this file's static
// initialization has reached the variable, so it must not be called from another file's static
// initializer, whose order relative to this one is not fixed.
VUNMetaClass* VUNModuleCheckHeaderMetaObject() {
  return checkHeaderRecord;
}
