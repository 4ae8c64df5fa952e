/*
 * Defines the identifier and class record of the interface that saves a standard's page, and
 * registers the record at load.
 */
#include "VUNIStandardUserFrame.h"

#include "VUNDictionary.h"
#include "VUNMetaClass.h"

const IID IID_VUNIStandardUserFrame = {
    0x5A1E0104, 0x2F6B, 0x4C8E, {0x9A, 0x31, 0x56, 0x55, 0x4E, 0x53, 0x55, 0x46}};

VUNMetaClass* VUNIStandardUserFrame::MetaObject() {
  // One record serves the whole process: the load-time entry below and later callers get the same
  // pointer, so records can be compared by address.
  static VUNMetaClass* record = [] {
    auto* r = new VUNMetaClass(IID_VUNIStandardUserFrame, "VUNIStandardUserFrame",
                               VUNBaseUnknown::MetaObject(), nullptr, VUNKindInterface);
    r->AddDictionary(IID_VUNIStandardUserFrame, "MetaObject");
    r->SetFWname("VUNIAApplicationFrame");
    return r;
  }();
  return record;
}

namespace {
VUNFillDictionary interfaceEntry(IID_VUNIStandardUserFrame, CLSID_VUNMetaClass,
                                 VUNIStandardUserFrame::MetaObject(), nullptr);
}  // namespace
