/*
 * Defines the user-settings interface's identifier and record, registers the record at load, and
 * supplies the marker argument for reloading a page.
 */
#include "VUNIUserSettings.h"

#include "VUNDictionary.h"
#include "VUNMetaClass.h"

const IID IID_VUNIUserSettings = {
    0x5A1E0102, 0x2F6B, 0x4C8E, {0x9A, 0x31, 0x56, 0x55, 0x4E, 0x55, 0x53, 0x52}};

VUNMetaClass* VUNIUserSettings::MetaObject() {
  static VUNMetaClass* record = [] {
    auto* r = new VUNMetaClass(IID_VUNIUserSettings, "VUNIUserSettings", VUNBaseUnknown::MetaObject(),
                               nullptr, VUNKindInterface);
    r->AddDictionary(IID_VUNIUserSettings, "MetaObject");
    r->SetFWname("VUNIAApplicationFrame");
    return r;
  }();
  return record;
}

// Only the address matters: it is non-null, the same on each call and shared with no other object,
// so an editor recognises a reload by comparing pointers.
void* VUNReloadEditorFrameArgument() {
  static char reload;
  return &reload;
}

namespace {
VUNFillDictionary interfaceEntry(IID_VUNIUserSettings, CLSID_VUNMetaClass, VUNIUserSettings::MetaObject(),
                                 nullptr);
}  // namespace
