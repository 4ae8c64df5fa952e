/*
 * Defines the generic factory interface's identifier and class record, and enters the record in
 * the interface dictionary while the program loads.
 */
#include "VUNIGenericFactory.h"

#include "VUNDictionary.h"
#include "VUNMetaClass.h"

const IID IID_VUNIGenericFactory = {
    0x5A1E0101, 0x2F6B, 0x4C8E, {0x9A, 0x31, 0x56, 0x55, 0x4E, 0x46, 0x52, 0x4D}};

VUNMetaClass* VUNIGenericFactory::MetaObject() {
  // The dictionary entry below asks for the record during static initialization; building it
  // inside the function makes it exist by then.
  static VUNMetaClass* record = [] {
    auto* r = new VUNMetaClass(IID_VUNIGenericFactory, "VUNIGenericFactory", VUNBaseUnknown::MetaObject(),
                               nullptr, VUNKindInterface);
    r->AddDictionary(IID_VUNIGenericFactory, "MetaObject");
    r->SetFWname("VUNIAApplicationFrame");
    return r;
  }();
  return record;
}

namespace {
VUNFillDictionary interfaceEntry(IID_VUNIGenericFactory, CLSID_VUNMetaClass, VUNIGenericFactory::MetaObject(),
                                 nullptr);
}  // namespace
