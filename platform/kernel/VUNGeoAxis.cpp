#include "VUNGeoAxis.h"

#include "VUNDictionary.h"
#include "VUNMetaClass.h"

const IID IID_VUNGeoAxis = {0x6E0A1C41, 0x3B44, 0x4D5A, {0x8F, 0x02, 0x47, 0x45, 0x4F, 0x41, 0x58, 0x49}};

namespace {
// Known by identifier and by name, so that agents can filter picked objects on it.
VUNMetaClass* InterfaceRecord() {
  static VUNMetaClass* record = [] {
    auto* r = new VUNMetaClass(IID_VUNGeoAxis, "VUNGeoAxis", VUNBaseUnknown::MetaObject(), nullptr,
                               VUNKindInterface);
    r->SetFWname("VUNVisualization");
    return r;
  }();
  return record;
}
VUNFillDictionary interfaceEntry(IID_VUNGeoAxis, CLSID_VUNMetaClass, InterfaceRecord(), nullptr);
}  // namespace
