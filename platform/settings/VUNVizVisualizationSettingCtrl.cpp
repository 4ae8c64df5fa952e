/*
 * Connects the visualization attributes to the component model. The controller opens the
 * visualization repository, the tie turns each attribute of the .def into interface methods on a
 * slot, and the static entries at the end let the interface be found and bound to the controller
 * by its class.
 */
#include "VUNVizVisualizationSettingCtrl.h"

#include "VUNComponentModel.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNStandardRepositories.h"

const IID IID_VUNIVizVisualizationSettingAtt = {
    0x6E0A1C21, 0x3B44, 0x4D5A, {0x8F, 0x01, 0x56, 0x55, 0x4E, 0x56, 0x49, 0x5A}};

VUN_IMPLEMENT_CLASS(VUNVizVisualizationSettingCtrl, VUNKindImplementation, VUNSysSettingController, "VUNNull")

VUNVizVisualizationSettingCtrl::VUNVizVisualizationSettingCtrl()
    : VUNSysSettingController(VUNRepVisualization) {}
VUNVizVisualizationSettingCtrl::~VUNVizVisualizationSettingCtrl() = default;
// The base constructor looks the repository up at once, so the new object stays with the store
// that is current now.
VUNBaseUnknown* VUNVizVisualizationSettingCtrl::CreateItself() {
  return new VUNVizVisualizationSettingCtrl;
}

namespace {
class TieVUNIVizVisualizationSettingAtt final : public VUNTie<VUNIVizVisualizationSettingAtt> {
 public:
  using VUNTie::VUNTie;

// The type column selects the macro: a Bool row expands VUN_CORE_TIE_Bool. The slot constant has
// to stand for the same setting as in the repository's schema, since the controller passes on the
// number and no name.
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) \
  VUN_CORE_TIE_##Type(Name, VUNVizSlot_##Name)
#include "VUNVisualizationAttributes.def"

 private:
  VUNSysSettingController* Ctrl() {
    return static_cast<VUNSysSettingController*>(Tie_StackCtx::Run(tie_));
  }
};

VUNMetaClass* InterfaceRecord() {
  static VUNMetaClass* record = [] {
    auto* r = new VUNMetaClass(IID_VUNIVizVisualizationSettingAtt, "VUNIVizVisualizationSettingAtt",
                               VUNBaseUnknown::MetaObject(), nullptr, VUNKindInterface);
    r->AddDictionary(IID_VUNIVizVisualizationSettingAtt, "MetaObject");
    r->SetFWname("VUNSystem");
    return r;
  }();
  return record;
}

// Each call makes a new tie, while the interface record is the same one for all of them.
VUNBaseUnknown* Bind(VUNBaseUnknown* object, VUNBaseUnknown* implementation) {
  return new TieVUNIVizVisualizationSettingAtt(object, implementation, InterfaceRecord());
}

// The component is known by its class name and bound to its core interface at load.
struct Registration {
  Registration() {
    VUNVizVisualizationSettingCtrl::MetaObject()->SetCreateFunction(
        &VUNVizVisualizationSettingCtrl::CreateItself);
  }
} registration;
VUNFillDictionary interfaceEntry(IID_VUNIVizVisualizationSettingAtt, CLSID_VUNMetaClass, InterfaceRecord(),
                                 nullptr);
VUNFillDictionary bindingEntry(VUNVizVisualizationSettingCtrl::MetaObject(), InterfaceRecord(), &Bind,
                               nullptr, 1);
}  // namespace
