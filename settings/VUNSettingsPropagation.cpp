#include "VUNSettingsPropagation.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNColorMap.h"
#include "VUNComponentModel.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNFullSceneAntiAliasing.h"
#include "VUNGraphicSupport.h"
#include "VUNGroundPlane.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNIHideShow.h"
#include "VUNModify.h"
#include "VUNNavigation3DViewer.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"
#include "VUNViewer.h"
#include "VUNVisManager.h"
#include "VUNViz3DViewer.h"
#include "VUNVizViewer.h"

namespace {

// The groups in the order the dispatcher runs them.
enum Group : int {
#define VUN_PROPAGATION_GROUP(Group, Update) kGroup##Group,
#include "VUNPropagationGroups.def"
  kGroupCount
};

using Update = HRESULT (*)(VUNListValVUNUnicodeString&);
constexpr std::array<Update, kGroupCount> kUpdates = {
#define VUN_PROPAGATION_GROUP(Group, Update) &Update,
#include "VUNPropagationGroups.def"
};

struct NameRow {
  Group group;
  std::string_view name;
};
constexpr NameRow kNames[] = {
#define VUN_PROPAGATION_NAME(Group, Name) {kGroup##Group, #Name},
#include "VUNPropagationGroups.def"
};

// The names of the visualization attributes, against which the group names are checked
// when this file compiles.
constexpr std::string_view kAttributeNames[] = {
#define VUN_ATTRIBUTE(Name, ...) #Name,
#include "VUNVisualizationAttributes.def"
};

consteval bool IsAttribute(std::string_view name) {
  for (std::string_view attribute : kAttributeNames)
    if (attribute == name) return true;
  return false;
}

#define VUN_PROPAGATION_NAME(Group, Name) \
  static_assert(IsAttribute(#Name), "propagation name " #Name " is no visualization attribute");
#define VUN_PROPAGATION_FOREIGN_NAME(Group, Name) \
  static_assert(!IsAttribute(#Name),              \
                #Name " is a visualization attribute: list it with VUN_PROPAGATION_NAME");
#include "VUNPropagationGroups.def"

using Controller = VUNRef<VUNIAVisualizationSettingAtt>;

HRESULT OpenController(Controller& controller) {
  return VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIAVisualizationSettingAtt,
                                 controller.out());
}

// Every live viewer, in the kernel's class list order.
template <class Visit>
void ForEachViewer(Visit&& visit) {
  VUNViewer::InitViewerClassList();
  while (VUNViewer* viewer = VUNViewer::GetNextClassElement()) visit(*viewer);
}

// An automation colour component (0 to 255) as the kernel takes it (0 to 1).
float Unit(int component) {
  return static_cast<float>(component / 255.0);
}

// Whether the viewer currently shows the show space, as its hide/show interface answers.
// A viewer without that interface does not.
bool ShowsShowSpace(VUNViewer& viewer) {
  VUNRef<VUNIHideShow> hideShow;
  if (FAILED(viewer.QueryInterface(IID_VUNIHideShow, hideShow.out())) || !hideShow) return false;
  return hideShow->IsNoShowSpace() == 0;
}

// Colour-map entries and the attributes they come from, in the order they are set.
using ColorGet = HRESULT (VUNIAVisualizationSettingAtt::*)(int&, int&, int&);
struct ColorEntry {
  int index;
  ColorGet get;
};
constexpr ColorEntry kColorMapEntries[] = {
    {251, &VUNIAVisualizationSettingAtt::get_SelectedElementRGB},
    {239, &VUNIAVisualizationSettingAtt::get_SelectedEdgeRGB},
    {252, &VUNIAVisualizationSettingAtt::get_UnderIntensifiedRGB},
    {241, &VUNIAVisualizationSettingAtt::get_HandlesRGB},
    {240, &VUNIAVisualizationSettingAtt::get_UpdateNeededRGB},
};

}  // namespace

HRESULT VUNUpdateVisuFromSettings(VUNListValVUNUnicodeString& names) {
  if (names.Size() == 0) return S_OK;

  std::array<bool, kGroupCount> named{};
  int found = 0;
  for (const VUNUnicodeString& name : names) {
    const std::string_view text = name.str();
    for (const NameRow& row : kNames) {
      if (named[row.group] || row.name != text) continue;
      named[row.group] = true;
      ++found;
      break;
    }
    if (found == kGroupCount) break;
  }

  // The groups' results are not the caller's concern: a group whose controller is missing
  // leaves its viewers as they were and the others still run.
  for (int group = 0; group < kGroupCount; ++group)
    if (named[static_cast<std::size_t>(group)]) kUpdates[static_cast<std::size_t>(group)](names);
  return S_OK;
}

HRESULT VUNUpdateAccuracyFromSettings(VUNListValVUNUnicodeString&) {
  // Committing a modification of every object has each representation tessellated again
  // with the current accuracy settings.
  VUNModify notification(nullptr, VUNBaseUnknown::ClassId(), 1);
  if (VUNVisManager* manager = VUNVisManager::GetVisManager()) manager->Commit(&notification, nullptr);
  return S_OK;
}

HRESULT VUNUpdateVisualizationFromSettings(VUNListValVUNUnicodeString&) {
  Controller controller;
  const HRESULT hr = OpenController(controller);
  if (hr == E_FAIL || !controller) return hr;

  unsigned char scaleDisplay = 1;
  controller->get_DisplayCurrentScale(scaleDisplay);
  int antiAliasing = 0;
  controller->get_FullSceneAntiAliasingMode(antiAliasing);
  const int samples = VUNJitteringSamplesOfScript(antiAliasing);

  VUNMetaClass* navigation3D = VUNNavigation3DViewer::MetaObject();
  ForEachViewer([&](VUNViewer& viewer) {
    if (VUNGraphicSupport* support = viewer.GetSupport()) support->SetNbJitteringSamples(samples);
    if (!VUNSysDynamicCast(navigation3D, &viewer)) return;
    // Only navigation 3D viewers show the scale, through their visualization viewer.
    if (VUNViz3DViewer* viz = static_cast<VUNNavigation3DViewer&>(viewer).GetViz3DViewer())
      viz->SetCurrentScaleDisplay(scaleDisplay ? 1 : 0);
    viewer.Draw();
  });
  return S_OK;
}

HRESULT VUNUpdatePerformanceFromSettings(VUNListValVUNUnicodeString&) {
  Controller controller;
  const HRESULT hr = OpenController(controller);
  if (hr == E_FAIL || !controller) return hr;

  double staticLOD = 0.5;
  controller->get_StaticLOD(staticLOD);
  int staticCull = 2;
  controller->get_StaticCull(staticCull);
  double dynamicLOD = 3.0;
  controller->get_DynamicLOD(dynamicLOD);
  int dynamicCull = 3;
  controller->get_DynamicCull(dynamicCull);
  VUNVizViewer::SetSessionDynamicQuality(static_cast<float>(dynamicLOD), dynamicCull);

  ForEachViewer([&](VUNViewer& viewer) {
    unsigned char occlusionCulling = 1;
    controller->get_OcclusionCullingMode(occlusionCulling);
    viewer.SetOcclusionCullingMode(occlusionCulling ? 1 : 0);
    unsigned char transparency = 1;
    controller->get_TransparencyMode(transparency);
    viewer.SetTransparencyMode(transparency ? 1 : 0);
    viewer.SetStaticQuality(static_cast<float>(staticLOD), staticCull);
    viewer.SetDynamicQuality(static_cast<float>(dynamicLOD), dynamicCull);
    viewer.Draw();
  });
  return S_OK;
}

HRESULT VUNUpdateNavigationFromSettings(VUNListValVUNUnicodeString&) {
  Controller controller;
  const HRESULT hr = OpenController(controller);
  if (hr == E_FAIL || !controller) return hr;

  unsigned char gravity = 0;
  controller->get_Gravity(gravity);
  int axis = 0;
  controller->get_GravityAxis(axis);
  const VUNGroundPlane ground = VUNGroundOfGravityAxis(axis);

  VUNMetaClass* kind3D = VUN3DViewer::MetaObject();
  ForEachViewer([&](VUNViewer& viewer) {
    if (VUNSysDynamicCast(kind3D, &viewer)) {
      auto& viewer3d = static_cast<VUN3DViewer&>(viewer);
      if (VUN3DViewpoint* viewpoint = viewer3d.GetMain3DViewpoint()) viewpoint->SetGravity(gravity ? 2 : 0);
      viewer3d.SetGround(ground.first, ground.second);
    }
    viewer.Draw();
  });
  return S_OK;
}

HRESULT VUNUpdateColorsFromSettings(VUNListValVUNUnicodeString&) {
  Controller controller;
  const HRESULT hr = OpenController(controller);
  if (hr == E_FAIL || !controller) return hr;

  // One colour is read after the other into the same components, so that a failed read
  // gives the colour read before it.
  int red = 0, green = 0, blue = 0;

  if (VUNFrmLayout* layout = VUNFrmLayout::GetCurrentLayout()) {
    controller->get_BackgroundRGB(red, green, blue);
    for (VUNFrmWindow* window : layout->GetWindowList(0, 0)) {
      if (!window) continue;
      window->SetBackgroundColor(Unit(red), Unit(green), Unit(blue));
      VUNViewer* viewer = window->GetViewer();
      if (!viewer || !ShowsShowSpace(*viewer)) continue;
      int noShowRed = 0, noShowGreen = 0, noShowBlue = 0;
      controller->get_NoShowBackgroundRGB(noShowRed, noShowGreen, noShowBlue);
      viewer->SetNoShowBackgroundColor(Unit(noShowRed), Unit(noShowGreen), Unit(noShowBlue), 0);
    }
  }

  VUNIAVisualizationSettingAtt& settings = *controller.get();
  ForEachViewer([&](VUNViewer& viewer) {
    VUNColorMap* colorMap = viewer.GetVUNColormap();
    for (const ColorEntry& entry : kColorMapEntries) {
      (settings.*entry.get)(red, green, blue);
      if (colorMap) colorMap->SetColor(entry.index, Unit(red), Unit(green), Unit(blue));
    }
    viewer.Draw();
  });
  return S_OK;
}

namespace {
// The attributes that a page gives the viewers at once, before any OK: the viewers show them
// as the page does. The others reach the viewers when an editor commits.
constexpr std::string_view kShownAtOnce[] = {"DisplayCurrentScale"};

// The viewers follow the store. An import, and a reload of what another program saved, change
// settings with no editor to commit them: every attribute they changed is pushed. A rollback (Cancel) and a
// reset (Reset, "Reset to default") push the attributes the viewers were given at once, so that they show the
// stored value again; the others the viewers have not been given yet (the next commit pushes them).
void PushChangedSettings(const char* repository, VUNSettingChange how,
                         const std::vector<std::string>& names) {
  if (!repository || std::string_view(repository) != VUNRepVisualization) return;
  VUNListValVUNUnicodeString list;
  for (const std::string& name : names) {
    bool atOnce = false;
    for (std::string_view shown : kShownAtOnce) atOnce = atOnce || shown == name;
    if (how == VUNSettingChange::Import || how == VUNSettingChange::Reload || atOnce)
      list.Append(VUNUnicodeString(name));
  }
  VUNUpdateVisuFromSettings(list);
}

// Listens from the module's load to its unload.
struct StoreListener {
  StoreListener() { previous = VUNSettingRepository::SetChangeListener(&PushChangedSettings); }
  ~StoreListener() { VUNSettingRepository::SetChangeListener(previous); }
  VUNSettingChangeListener previous = nullptr;
};
const StoreListener storeListener;
}  // namespace

// The viewers of a new session show what the store holds: the host calls this once it has
// built them, before any input.
extern "C" VUN_MODULE_EXPORT HRESULT VUNShowStoredSettingsInViewers() {
  VUNListValVUNUnicodeString none;
  VUNUpdateVisualizationFromSettings(none);
  VUNUpdatePerformanceFromSettings(none);
  VUNUpdateNavigationFromSettings(none);
  VUNUpdateColorsFromSettings(none);
  return S_OK;
}
