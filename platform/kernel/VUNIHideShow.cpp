#include "VUNIHideShow.h"

#include "VUNDictionary.h"
#include "VUNMetaClass.h"

const IID IID_VUNIHideShow = {0x6E0A1C40, 0x3B44, 0x4D5A, {0x8F, 0x02, 0x56, 0x55, 0x4E, 0x48, 0x53, 0x49}};

namespace {
// The interface is known by identifier and by name, so that name-based queries find it.
VUNMetaClass* InterfaceRecord() {
  static VUNMetaClass* record = [] {
    auto* r = new VUNMetaClass(IID_VUNIHideShow, "VUNIHideShow", VUNBaseUnknown::MetaObject(), nullptr,
                               VUNKindInterface);
    r->SetFWname("VUNVisualization");
    return r;
  }();
  return record;
}
VUNFillDictionary interfaceEntry(IID_VUNIHideShow, CLSID_VUNMetaClass, InterfaceRecord(), nullptr);
}  // namespace
