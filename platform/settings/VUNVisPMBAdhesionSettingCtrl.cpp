/*
 * Makes the PMB adhesion settings controller available as a component with a typed interface.
 * Static objects at the end register, at load, how to create the controller, the record of its
 * interface and the function that binds the two. A call on the interface then goes through a tie
 * to the controller, which reads or writes a slot of its repository.
 */
#include "VUNVisPMBAdhesionSettingCtrl.h"

#include "VUNComponentModel.h"
#include "VUNIVisPMBAdhesionSettingAtt.h"
#include "VUNStandardRepositories.h"

const IID IID_VUNIVisPMBAdhesionSettingAtt = {
    0x6E0A1C23, 0x3B44, 0x4D5A, {0x8F, 0x03, 0x56, 0x55, 0x4E, 0x50, 0x4D, 0x42}};

VUN_IMPLEMENT_CLASS(VUNVisPMBAdhesionSettingCtrl, VUNKindImplementation, VUNSysSettingController, "VUNNull")

VUNVisPMBAdhesionSettingCtrl::VUNVisPMBAdhesionSettingCtrl() : VUNSysSettingController(VUNRepPMBAdhesion) {}
VUNVisPMBAdhesionSettingCtrl::~VUNVisPMBAdhesionSettingCtrl() = default;
VUNBaseUnknown* VUNVisPMBAdhesionSettingCtrl::CreateItself() {
  return new VUNVisPMBAdhesionSettingCtrl;
}

namespace {
class TieVUNIVisPMBAdhesionSettingAtt final : public VUNTie<VUNIVisPMBAdhesionSettingAtt> {
 public:
  using VUNTie::VUNTie;

// Each row of the .def becomes the tie methods for its type, on the slot constant named after it.
// The repository's schema is built from the same .def, so an attribute added there reaches both.
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) \
  VUN_CORE_TIE_##Type(Name, VUNPMBSlot_##Name)
#include "VUNPMBAdhesionAttributes.def"

 private:
  VUNSysSettingController* Ctrl() {
    // The cast is not checked at run time; it relies on Bind being registered below for this
    // controller's class and no other.
    return static_cast<VUNSysSettingController*>(Tie_StackCtx::Run(tie_));
  }
};

VUNMetaClass* InterfaceRecord() {
  static VUNMetaClass* record = [] {
    auto* r = new VUNMetaClass(IID_VUNIVisPMBAdhesionSettingAtt, "VUNIVisPMBAdhesionSettingAtt",
                               VUNBaseUnknown::MetaObject(), nullptr, VUNKindInterface);
    r->AddDictionary(IID_VUNIVisPMBAdhesionSettingAtt, "MetaObject");
    r->SetFWname("VUNSystem");
    return r;
  }();
  return record;
}

VUNBaseUnknown* Bind(VUNBaseUnknown* object, VUNBaseUnknown* implementation) {
  return new TieVUNIVisPMBAdhesionSettingAtt(object, implementation, InterfaceRecord());
}

// The component is known by its class name and bound to its core interface at load.
struct Registration {
  Registration() {
    VUNVisPMBAdhesionSettingCtrl::MetaObject()->SetCreateFunction(
        &VUNVisPMBAdhesionSettingCtrl::CreateItself);
  }
} registration;
VUNFillDictionary interfaceEntry(IID_VUNIVisPMBAdhesionSettingAtt, CLSID_VUNMetaClass, InterfaceRecord(),
                                 nullptr);
VUNFillDictionary bindingEntry(VUNVisPMBAdhesionSettingCtrl::MetaObject(), InterfaceRecord(), &Bind, nullptr,
                               1);
}  // namespace
