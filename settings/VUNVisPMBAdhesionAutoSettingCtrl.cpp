/*
 * Gives scripts access to the PMB adhesion settings by expanding one attribute list twice, first
 * into the controller's methods and then into those of the tie that presents the script interface.
 * A call that comes in through the tie ends at the core settings interface, which the controller
 * finds through core_ on its component. Gets share one template that turns the stored byte into 0
 * or 1.
 */
#include "VUNVisPMBAdhesionAutoSettingCtrl.h"

#include "VUNIAPMBAdhesionSettingAtt.h"
#include "VUNIVisPMBAdhesionSettingAtt.h"

VUN_IMPLEMENT_CLASS(VUNVisPMBAdhesionAutoSettingCtrl, VUNKindDataExtension, VUNBaseUnknown,
                    "VUNVisPMBAdhesionSettingCtrl")

VUNVisPMBAdhesionAutoSettingCtrl::VUNVisPMBAdhesionAutoSettingCtrl() = default;
// Defaulted here and not in the header, where the core interface behind core_ is only
// forward-declared; this file includes its full type.
VUNVisPMBAdhesionAutoSettingCtrl::~VUNVisPMBAdhesionAutoSettingCtrl() = default;
VUNBaseUnknown* VUNVisPMBAdhesionAutoSettingCtrl::CreateItself() {
  return new VUNVisPMBAdhesionAutoSettingCtrl;
}

namespace {
// Unlike the other controllers, a get here writes its output as soon as it has the core
// interface: false when the core get fails.
template <HRESULT (VUNIVisPMBAdhesionSettingAtt::*Get)(unsigned char&)>
HRESULT GetAdhesion(VUNAutomationCore::CoreLink<VUNIVisPMBAdhesionSettingAtt>& link,
                    VUNBaseUnknown* component, unsigned char& value) {
  HRESULT hr;
  // When no interface comes back, the code Find left in hr is returned and value keeps what the
  // caller had in it.
  VUNIVisPMBAdhesionSettingAtt* core = link.Find(component, IID_VUNIVisPMBAdhesionSettingAtt, hr);
  if (!core) return hr;
  unsigned char stored = 0;
  const HRESULT got = (core->*Get)(stored);
  // A nonzero byte becomes 1, so a stored 255 reads as 1. After a failed get, only the returned
  // code tells this 0 from a stored false.
  value = SUCCEEDED(got) && stored != 0 ? 1 : 0;
  return got;
}
}  // namespace

// Every PMB adhesion attribute is a boolean.
#define VUN_ATTRIBUTE(Name, Type, ...)                                                                      \
  HRESULT VUNVisPMBAdhesionAutoSettingCtrl::get_##Name(unsigned char& value) {                              \
    return GetAdhesion<&VUNIVisPMBAdhesionSettingAtt::Get##Name>(core_, GetImpl(), value);                  \
  }                                                                                                         \
  VUN_AUTO_DEFINE_PUT_##Type(VUNVisPMBAdhesionAutoSettingCtrl, VUNIVisPMBAdhesionSettingAtt, Name, nullptr, \
                             0)                                                                             \
      VUN_AUTO_DEFINE_INFO_LOCK(VUNVisPMBAdhesionAutoSettingCtrl, VUNIVisPMBAdhesionSettingAtt, Name)
#include "VUNPMBAdhesionAttributes.def"

namespace {
class TieVUNIAPMBAdhesionSettingAtt final
    : public VUNAutomationTie<VUNIAPMBAdhesionSettingAtt, VUNVisPMBAdhesionAutoSettingCtrl> {
 public:
  using VUNAutomationTie::VUNAutomationTie;

// Both expansions read the same list, so an attribute added there gains its controller and tie
// methods together.
#define VUN_ATTRIBUTE(Name, Type, ...) VUN_AUTO_TIE_##Type(VUNIAPMBAdhesionSettingAtt, Name)
#include "VUNPMBAdhesionAttributes.def"
};
}  // namespace

// The C linkage comes from the header's declaration, so the exported symbol is this plain name.
VUNBaseUnknown* CreateTIEVUNIAPMBAdhesionSettingAttVUNVisPMBAdhesionAutoSettingCtrl(
    VUNBaseUnknown* object, VUNBaseUnknown* implementation) {
  return VUNBindAutomationTie<TieVUNIAPMBAdhesionSettingAtt>(object, implementation,
                                                             VUNIAPMBAdhesionSettingAtt::MetaObject());
}
