#include "VUNVizVisualizationAutoSettingCtrl.h"

#include <iterator>

#include "VUNIAVisualizationSettingAtt.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNSettingsPropagation.h"

VUN_IMPLEMENT_CLASS(VUNVizVisualizationAutoSettingCtrl, VUNKindDataExtension, VUNBaseUnknown,
                    "VUNVizVisualizationSettingCtrl")

namespace {
// Room for the writes of a long script before the list has to grow.
constexpr int kReservedWrites = 4 * VUNVizSlotCount;
}  // namespace

// The room for the writes is made at the first put, not here: most controllers (one per
// setting frame of an options page) are made, read and released without writing anything.
VUNVizVisualizationAutoSettingCtrl::VUNVizVisualizationAutoSettingCtrl() = default;
VUNVizVisualizationAutoSettingCtrl::~VUNVizVisualizationAutoSettingCtrl() = default;
VUNListOfInt* VUNVizVisualizationAutoSettingCtrl::WriteLog() {
  if (!logReserved_) {
    modified_.Reserve(kReservedWrites);
    logReserved_ = true;
  }
  return &modified_;
}

VUNBaseUnknown* VUNVizVisualizationAutoSettingCtrl::CreateItself() {
  return new VUNVizVisualizationAutoSettingCtrl;
}

HRESULT VUNVizVisualizationAutoSettingCtrl::SaveRepository() {
  const HRESULT saved = VUNSysAutoSettingController::SaveRepository();
  if (FAILED(saved)) return saved;
  VUNListValVUNUnicodeString names = ModifiedNames();
  const HRESULT propagated = VUNUpdateVisuFromSettings(names);
  modified_.RemoveAll();
  return propagated;
}

// Every attribute but these two follows its type's rules.
#define VUN_AUTO_HANDWRITTEN_FullSceneAntiAliasingMode VUN_AUTO_MARK
#define VUN_AUTO_HANDWRITTEN_BackFaceCullingMode VUN_AUTO_MARK
#define VUN_VIZ_GET_PUT(Name, Type)                                                                        \
  VUN_AUTO_DEFINE_GET_##Type(VUNVizVisualizationAutoSettingCtrl, VUNIVizVisualizationSettingAtt, Name)     \
      VUN_AUTO_DEFINE_PUT_##Type(VUNVizVisualizationAutoSettingCtrl, VUNIVizVisualizationSettingAtt, Name, \
                                 WriteLog(), VUNVizSlot_##Name)
#define VUN_ATTRIBUTE(Name, Type, ...) \
  VUN_AUTO_UNLESS_HANDWRITTEN(Name)    \
  (VUN_VIZ_GET_PUT(Name, Type))        \
      VUN_AUTO_DEFINE_INFO_LOCK(VUNVizVisualizationAutoSettingCtrl, VUNIVizVisualizationSettingAtt, Name)
#include "VUNVisualizationAttributes.def"
#undef VUN_VIZ_GET_PUT

namespace {
using Core = VUNIVizVisualizationSettingAtt;

// Script values 0 to 4 of full-scene anti-aliasing stand for the stored modes 0, 2, 3, 4, 5
// (no jittering, then 2, 4, 8 and 16 samples); stored mode 1 has no script value.
constexpr int kStoredAntiAliasing[] = {0, 2, 3, 4, 5};
constexpr int kScriptAntiAliasingCount = static_cast<int>(std::size(kStoredAntiAliasing));

// Back-face culling is stored as 0 to 3: 0 and 1 cull the front faces (off, on), 2 and 3 the
// back faces (on, off).
bool IsCullingMode(int stored) {
  return stored >= 0 && stored <= 3;
}
}  // namespace

HRESULT VUNVizVisualizationAutoSettingCtrl::get_FullSceneAntiAliasingMode(int& value) {
  VUNRef<Core> core;
  HRESULT hr = VUNAutomationCore::Query(GetImpl(), IID_VUNIVizVisualizationSettingAtt, core);
  if (FAILED(hr) || !core) return hr;
  int stored = 0;
  hr = core->GetFullSceneAntiAliasingMode(stored);
  if (FAILED(hr)) return hr;
  for (int script = 0; script < kScriptAntiAliasingCount; ++script)
    if (kStoredAntiAliasing[script] == stored) value = script;
  return hr;
}

HRESULT VUNVizVisualizationAutoSettingCtrl::put_FullSceneAntiAliasingMode(int value) {
  VUNRef<Core> core;
  const HRESULT hr = VUNAutomationCore::Query(GetImpl(), IID_VUNIVizVisualizationSettingAtt, core);
  if (FAILED(hr) || !core) return hr;
  const int stored = value >= 0 && value < kScriptAntiAliasingCount ? kStoredAntiAliasing[value] : 0;
  const HRESULT set = core->SetFullSceneAntiAliasingMode(stored);
  WriteLog()->Append(VUNVizSlot_FullSceneAntiAliasingMode);
  return set;
}

HRESULT VUNVizVisualizationAutoSettingCtrl::get_BackFaceCullingMode(unsigned char& on) {
  VUNRef<Core> core;
  HRESULT hr = VUNAutomationCore::Query(GetImpl(), IID_VUNIVizVisualizationSettingAtt, core);
  if (FAILED(hr) || !core) return hr;
  int stored = 0;
  hr = core->GetBackFaceCullingMode(stored);
  if (FAILED(hr)) return hr;
  if (stored == 1 || stored == 2) on = 1;
  if (stored == 0 || stored == 3) on = 0;
  return hr;
}

// Switches culling on or off on the side already chosen. Only a byte of exactly 1 means on.
// This form records no name: scripts that change the side use the integer form.
HRESULT VUNVizVisualizationAutoSettingCtrl::put_BackFaceCullingMode(unsigned char on) {
  VUNRef<Core> core;
  const HRESULT hr = VUNAutomationCore::Query(GetImpl(), IID_VUNIVizVisualizationSettingAtt, core);
  if (FAILED(hr) || !core) return hr;
  const bool culling = on == 1;
  int stored = 0;
  if (FAILED(core->GetBackFaceCullingMode(stored))) return core->SetBackFaceCullingMode(0);
  if (stored == 0 || stored == 1) return core->SetBackFaceCullingMode(culling ? 1 : 0);
  if (stored == 2 || stored == 3) return core->SetBackFaceCullingMode(culling ? 2 : 3);
  return core->SetBackFaceCullingMode(stored);
}

HRESULT VUNVizVisualizationAutoSettingCtrl::get_BackFaceCullingMode(int& value) {
  VUNRef<Core> core;
  HRESULT hr = VUNAutomationCore::Query(GetImpl(), IID_VUNIVizVisualizationSettingAtt, core);
  if (FAILED(hr) || !core) return hr;
  int stored = 0;
  hr = core->GetBackFaceCullingMode(stored);
  if (SUCCEEDED(hr) && IsCullingMode(stored)) value = stored;
  return hr;
}

HRESULT VUNVizVisualizationAutoSettingCtrl::put_BackFaceCullingMode(int value) {
  VUNRef<Core> core;
  const HRESULT hr = VUNAutomationCore::Query(GetImpl(), IID_VUNIVizVisualizationSettingAtt, core);
  if (FAILED(hr) || !core) return hr;
  const HRESULT set = core->SetBackFaceCullingMode(IsCullingMode(value) ? value : 0);
  WriteLog()->Append(VUNVizSlot_BackFaceCullingMode);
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
