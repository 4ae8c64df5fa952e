#include "VUNIVRDaemon.h"

#include "VUNDictionary.h"
#include "VUNMetaClass.h"

const IID IID_VUNIVRDaemon = {0x6E0A1C42, 0x3B44, 0x4D5A, {0x8F, 0x02, 0x56, 0x52, 0x44, 0x41, 0x45, 0x4D}};

namespace {
// Known by identifier and by name: the VR editor lists the classes offering it by name.
VUNMetaClass* InterfaceRecord() {
  static VUNMetaClass* record = [] {
    auto* r = new VUNMetaClass(IID_VUNIVRDaemon, "VUNIVRDaemon", VUNBaseUnknown::MetaObject(), nullptr,
                               VUNKindInterface);
    r->SetFWname("VUNVisualization");
    return r;
  }();
  return record;
}
VUNFillDictionary interfaceEntry(IID_VUNIVRDaemon, CLSID_VUNMetaClass, InterfaceRecord(), nullptr);
}  // namespace
