/*
 * Lets scripts read, write and lock the visualization settings, and shows what they saved in the
 * open viewers. A call enters through the tie object at the end, reaches the controller, and goes
 * on to the core setting interface that `core_` finds. Puts that record also append their
 * attribute's slot to `modified_`. SaveRepository turns that list into names for the propagation
 * and empties it, so viewers follow a save, not a put. Anti-aliasing and back-face culling are
 * written by hand because their script values differ from the stored modes or take two forms.
 */
#include "VUNVizVisualizationAutoSettingCtrl.h"

#include "VUNBackFaceCullingModes.h"
#include "VUNFullSceneAntiAliasing.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNSettingsPropagation.h"

// The component name has to match the one the propagation instantiates to read the settings back.
VUN_IMPLEMENT_CLASS(VUNVizVisualizationAutoSettingCtrl, VUNKindDataExtension, VUNBaseUnknown,
                    "VUNVizVisualizationSettingCtrl")

namespace {
// Room for the writes of a long script before the list has to grow.
constexpr int kReservedWrites = 4 * VUNVizSlotCount;
}  // namespace

VUNVizVisualizationAutoSettingCtrl::VUNVizVisualizationAutoSettingCtrl() = default;
VUNVizVisualizationAutoSettingCtrl::~VUNVizVisualizationAutoSettingCtrl() = default;
VUNBaseUnknown* VUNVizVisualizationAutoSettingCtrl::CreateItself() {
  return new VUNVizVisualizationAutoSettingCtrl;
}

// Most controllers (one per setting frame) never write; the room is made by the first put.
VUNListOfInt* VUNVizVisualizationAutoSettingCtrl::Recording() {
  if (!reserved_) {
    modified_.Reserve(kReservedWrites);
    reserved_ = true;
  }
  return &modified_;
}

// The order matters. A failed save returns early and keeps the list, so a later successful save
// still pushes those attributes. The names are taken before the list is emptied, and the list
// carries no values: the propagation reads them through a controller of its own.
HRESULT VUNVizVisualizationAutoSettingCtrl::SaveRepository() {
  const HRESULT saved = VUNSysAutoSettingController::SaveRepository();
  if (FAILED(saved)) return saved;
  VUNListValVUNUnicodeString names = ModifiedNames();
  const HRESULT propagated = VUNUpdateVisuFromSettings(names);
  modified_.RemoveAll();
  return propagated;
}

// Every attribute follows its type's rules, except the hand-written rows of the table, whose
// get and put are below.
#define VUN_VIZ_INFO_LOCK(Name) \
  VUN_AUTO_DEFINE_INFO_LOCK(VUNVizVisualizationAutoSettingCtrl, VUNIVizVisualizationSettingAtt, Name)
#define VUN_ATTRIBUTE(Name, Type, ...)                                                                     \
  VUN_AUTO_DEFINE_GET_##Type(VUNVizVisualizationAutoSettingCtrl, VUNIVizVisualizationSettingAtt, Name)     \
      VUN_AUTO_DEFINE_PUT_##Type(VUNVizVisualizationAutoSettingCtrl, VUNIVizVisualizationSettingAtt, Name, \
                                 Recording(), VUNVizSlot_##Name) VUN_VIZ_INFO_LOCK(Name)
// Hand-written rows get only their info and lock operations here; generating get and put as well
// would define them twice.
#define VUN_ATTRIBUTE_HANDWRITTEN(Name, ...) VUN_VIZ_INFO_LOCK(Name)
#include "VUNVisualizationAttributes.def"
#undef VUN_VIZ_INFO_LOCK

namespace {
using Core = VUNIVizVisualizationSettingAtt;
}  // namespace

HRESULT VUNVizVisualizationAutoSettingCtrl::get_FullSceneAntiAliasingMode(int& value) {
  HRESULT hr;
  // `hr` has no value yet, so Find must set it before the null check can return it.
  Core* core = core_.Find(GetImpl(), IID_VUNIVizVisualizationSettingAtt, hr);
  if (!core) return hr;
  int stored = 0;
  hr = core->GetFullSceneAntiAliasingMode(stored);
  if (FAILED(hr)) return hr;
  // A stored mode without a script value leaves `value` as it was.
  if (const int script = VUNScriptAntiAliasingOfStored(stored); script >= 0) value = script;
  return hr;
}

HRESULT VUNVizVisualizationAutoSettingCtrl::put_FullSceneAntiAliasingMode(int value) {
  HRESULT hr;
  Core* core = core_.Find(GetImpl(), IID_VUNIVizVisualizationSettingAtt, hr);
  if (!core) return hr;
  // Script value 3 (8 samples) is stored as 4; a value outside 0 to 4, such as 7, is stored as 0,
  // no anti-aliasing.
  const HRESULT set = core->SetFullSceneAntiAliasingMode(VUNStoredAntiAliasingOfScript(value));
  Recording()->Append(VUNVizSlot_FullSceneAntiAliasingMode);
  return set;
}

HRESULT VUNVizVisualizationAutoSettingCtrl::get_BackFaceCullingMode(unsigned char& on) {
  HRESULT hr;
  Core* core = core_.Find(GetImpl(), IID_VUNIVizVisualizationSettingAtt, hr);
  if (!core) return hr;
  int stored = 0;
  hr = core->GetBackFaceCullingMode(stored);
  if (FAILED(hr)) return hr;
  // Stored modes 1 and 2 give 1, modes 0 and 3 give 0, so the side is not visible in this form.
  // The range check also guards the table index.
  if (VUNIsBackFaceCullingMode(stored)) on = kVUNBackFaceCullingStates[stored].culling ? 1 : 0;
  return hr;
}

// Switches culling on or off on the side already chosen. Only a byte of exactly 1 means on.
// This form records no name: scripts that change the side use the integer form.
HRESULT VUNVizVisualizationAutoSettingCtrl::put_BackFaceCullingMode(unsigned char on) {
  HRESULT hr;
  Core* core = core_.Find(GetImpl(), IID_VUNIVizVisualizationSettingAtt, hr);
  if (!core) return hr;
  const bool culling = on == 1;
  int stored = 0;
  if (FAILED(core->GetBackFaceCullingMode(stored))) return core->SetBackFaceCullingMode(0);
  if (!VUNIsBackFaceCullingMode(stored)) return core->SetBackFaceCullingMode(stored);
  // The side comes from the stored mode: switching off turns 2 into 3 and 1 into 0, switching on
  // turns 0 into 1.
  return core->SetBackFaceCullingMode(
      VUNBackFaceCullingModeOf(culling, kVUNBackFaceCullingStates[stored].onSolids));
}

HRESULT VUNVizVisualizationAutoSettingCtrl::get_BackFaceCullingMode(int& value) {
  HRESULT hr;
  Core* core = core_.Find(GetImpl(), IID_VUNIVizVisualizationSettingAtt, hr);
  if (!core) return hr;
  int stored = 0;
  hr = core->GetBackFaceCullingMode(stored);
  // An out-of-range stored mode still returns success but leaves `value` untouched, so callers
  // should initialise it.
  if (SUCCEEDED(hr) && VUNIsBackFaceCullingMode(stored)) value = stored;
  return hr;
}

HRESULT VUNVizVisualizationAutoSettingCtrl::put_BackFaceCullingMode(int value) {
  HRESULT hr;
  Core* core = core_.Find(GetImpl(), IID_VUNIVizVisualizationSettingAtt, hr);
  if (!core) return hr;
  const HRESULT set = core->SetBackFaceCullingMode(VUNIsBackFaceCullingMode(value) ? value : 0);
  // The slot is recorded whatever the core answered; the caller learns of a refusal from `set`.
  Recording()->Append(VUNVizSlot_BackFaceCullingMode);
  return set;
}

namespace {
class TieVUNIAVisualizationSettingAtt final
    : public VUNAutomationTie<VUNIAVisualizationSettingAtt, VUNVizVisualizationAutoSettingCtrl> {
 public:
  using VUNAutomationTie::VUNAutomationTie;

#define VUN_ATTRIBUTE(Name, Type, ...) VUN_AUTO_TIE_##Type(VUNIAVisualizationSettingAtt, Name)
#include "VUNVisualizationAttributes.def"
};
}  // namespace

VUNBaseUnknown* CreateTIEVUNIAVisualizationSettingAttVUNVizVisualizationAutoSettingCtrl(
    VUNBaseUnknown* object, VUNBaseUnknown* implementation) {
  return VUNBindAutomationTie<TieVUNIAVisualizationSettingAtt>(object, implementation,
                                                               VUNIAVisualizationSettingAtt::MetaObject());
}
