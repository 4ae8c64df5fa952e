/*
 * Publishes the VRML settings as a component: the controller only picks the repository, and its
 * base class does the reading and writing. Callers use the interface through a tie that Bind
 * creates around a controller, and static registration objects make class, interface and binding
 * known at load.
 */
#include "VUNVisVrmlSettingCtrl.h"

#include "VUNComponentModel.h"
#include "VUNIVisVrmlSettingAtt.h"
#include "VUNStandardRepositories.h"

const IID IID_VUNIVisVrmlSettingAtt = {
    0x6E0A1C22, 0x3B44, 0x4D5A, {0x8F, 0x02, 0x56, 0x55, 0x4E, 0x56, 0x52, 0x4D}};

VUN_IMPLEMENT_CLASS(VUNVisVrmlSettingCtrl, VUNKindImplementation, VUNSysSettingController, "VUNNull")

VUNVisVrmlSettingCtrl::VUNVisVrmlSettingCtrl() : VUNSysSettingController(VUNRepVrml) {}
VUNVisVrmlSettingCtrl::~VUNVisVrmlSettingCtrl() = default;
VUNBaseUnknown* VUNVisVrmlSettingCtrl::CreateItself() {
  return new VUNVisVrmlSettingCtrl;
}

namespace {
class TieVUNIVisVrmlSettingAtt final : public VUNTie<VUNIVisVrmlSettingAtt> {
 public:
  using VUNTie::VUNTie;

#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) \
  VUN_CORE_TIE_##Type(Name, VUNVrmlSlot_##Name)
#include "VUNVrmlAttributes.def"

 private:
  VUNSysSettingController* Ctrl() {
    return static_cast<VUNSysSettingController*>(Tie_StackCtx::Run(tie_));
  }
};

VUNMetaClass* InterfaceRecord() {
  // Built on first use and shared from then on: both dictionary entries and every tie get this
  // same pointer, whichever asks first.
  static VUNMetaClass* record = [] {
    auto* r = new VUNMetaClass(IID_VUNIVisVrmlSettingAtt, "VUNIVisVrmlSettingAtt",
                               VUNBaseUnknown::MetaObject(), nullptr, VUNKindInterface);
    r->AddDictionary(IID_VUNIVisVrmlSettingAtt, "MetaObject");
    r->SetFWname("VUNSystem");
    return r;
  }();
  return record;
}

VUNBaseUnknown* Bind(VUNBaseUnknown* object, VUNBaseUnknown* implementation) {
  return new TieVUNIVisVrmlSettingAtt(object, implementation, InterfaceRecord());
}

// The component is known by its class name and bound to its core interface at load.
struct Registration {
  // Statics in one source file are built in the order they stand, so the create function is set
  // before the two entries below are made.
  Registration() {
    VUNVisVrmlSettingCtrl::MetaObject()->SetCreateFunction(&VUNVisVrmlSettingCtrl::CreateItself);
  }
} registration;
VUNFillDictionary interfaceEntry(IID_VUNIVisVrmlSettingAtt, CLSID_VUNMetaClass, InterfaceRecord(), nullptr);
VUNFillDictionary bindingEntry(VUNVisVrmlSettingCtrl::MetaObject(), InterfaceRecord(), &Bind, nullptr, 1);
}  // namespace
