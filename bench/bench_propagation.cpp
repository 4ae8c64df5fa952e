// Propagation of every visualization attribute to 10, 100 and 1,000 open viewers, against a
// hand-written loop that makes the same viewer and window calls directly with values read once.
// Journals are off, as in a session nobody traces.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <vector>

#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNCallHooks.h"
#include "VUNColorMap.h"
#include "VUNComponentModel.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNGraphicSupport.h"
#include "VUNIHideShow.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNModify.h"
#include "VUNNavigation3DViewer.h"
#include "VUNSession.h"
#include "VUNSettingsPropagation.h"
#include "VUNVisManager.h"
#include "VUNViz3DViewer.h"
#include "VUNVizViewer.h"

namespace {

// Half navigation 3D and half navigation 2D windows, as the host opens them.
VUNSessionOptions Options(int viewers) {
  VUNSessionOptions options;
  options.journal = false;
  options.windows.clear();
  for (int i = 0; i < viewers; ++i)
    options.windows.push_back(i % 2 ? VUNWindowKind::kNavigation2D : VUNWindowKind::kNavigation3D);
  return options;
}

VUNListValVUNUnicodeString EveryAttribute() {
  VUNListValVUNUnicodeString names;
#define VUN_ATTRIBUTE(Name, ...) names.Append(#Name);
#include "VUNVisualizationAttributes.def"
  return names;
}

void BM_Propagation(benchmark::State& state) {
  VUNCallJournal::Enable(false);
  VUNSession session(Options(static_cast<int>(state.range(0))));
  VUNListValVUNUnicodeString names = EveryAttribute();
  for (auto _ : state) benchmark::DoNotOptimize(VUNUpdateVisuFromSettings(names));
  state.SetComplexityN(state.range(0));
}

// What the updates tell the viewers, read once from the store.
struct Values {
  unsigned char scaleDisplay = 1;
  int samples = 0;
  float staticLOD = 0.5f, dynamicLOD = 3.0f;
  int staticCull = 2, dynamicCull = 3;
  unsigned char occlusion = 1, transparency = 1, gravity = 0;
  int axis = 0;
  std::array<unsigned int, 3> background{}, noShow{};
  std::array<std::array<unsigned int, 3>, 5> entries{};
};

constexpr int kIndices[] = {251, 239, 252, 241, 240};

Values Read(VUNIVizVisualizationSettingAtt& core) {
  Values v;
  core.GetDisplayCurrentScale(v.scaleDisplay);
  int stored = 0;
  core.GetFullSceneAntiAliasingMode(stored);
  v.samples = stored == 2 ? 2 : stored == 3 ? 4 : stored == 4 ? 8 : stored == 5 ? 16 : 0;
  core.GetStaticLOD(v.staticLOD);
  core.GetStaticCull(v.staticCull);
  core.GetDynamicLOD(v.dynamicLOD);
  core.GetDynamicCull(v.dynamicCull);
  core.GetOcclusionCullingMode(v.occlusion);
  core.GetTransparencyMode(v.transparency);
  core.GetGravity(v.gravity);
  core.GetGravityAxis(v.axis);
  core.GetBackgroundRGB(v.background[0], v.background[1], v.background[2]);
  core.GetNoShowBackgroundRGB(v.noShow[0], v.noShow[1], v.noShow[2]);
  core.GetSelectedElementRGB(v.entries[0][0], v.entries[0][1], v.entries[0][2]);
  core.GetSelectedEdgeRGB(v.entries[1][0], v.entries[1][1], v.entries[1][2]);
  core.GetUnderIntensifiedRGB(v.entries[2][0], v.entries[2][1], v.entries[2][2]);
  core.GetHandlesRGB(v.entries[3][0], v.entries[3][1], v.entries[3][2]);
  core.GetUpdateNeededRGB(v.entries[4][0], v.entries[4][1], v.entries[4][2]);
  return v;
}

float Unit(unsigned int c) {
  return static_cast<float>(c / 255.0);
}

template <class Visit>
void ForEachViewer(Visit&& visit) {
  VUNViewer::InitViewerClassList();
  while (VUNViewer* viewer = VUNViewer::GetNextClassElement()) visit(*viewer);
}

// The same calls, in the same order, as the five updates make.
void DirectUpdate(VUNIVizVisualizationSettingAtt& core) {
  const Values v = Read(core);
  ForEachViewer([&](VUNViewer& viewer) {
    viewer.GetSupport()->SetNbJitteringSamples(v.samples);
    if (VUNSysDynamicCast(VUNNavigation3DViewer::MetaObject(), &viewer)) {
      static_cast<VUNNavigation3DViewer&>(viewer).GetViz3DViewer()->SetCurrentScaleDisplay(
          v.scaleDisplay ? 1 : 0);
      viewer.Draw();
    }
  });

  VUNVizViewer::SetSessionDynamicQuality(v.dynamicLOD, v.dynamicCull);
  ForEachViewer([&](VUNViewer& viewer) {
    viewer.SetOcclusionCullingMode(v.occlusion ? 1 : 0);
    viewer.SetTransparencyMode(v.transparency ? 1 : 0);
    viewer.SetStaticQuality(v.staticLOD, v.staticCull);
    viewer.SetDynamicQuality(v.dynamicLOD, v.dynamicCull);
    viewer.Draw();
  });

  const VUNMathDirection first{0, 0, 1}, second{1, 0, 0};
  ForEachViewer([&](VUNViewer& viewer) {
    if (VUNSysDynamicCast(VUN3DViewer::MetaObject(), &viewer)) {
      auto& viewer3D = static_cast<VUN3DViewer&>(viewer);
      viewer3D.GetMain3DViewpoint()->SetGravity(v.gravity ? 2 : 0);
      viewer3D.SetGround(first, second);
    }
    viewer.Draw();
  });

  for (VUNFrmWindow* window : VUNFrmLayout::GetCurrentLayout()->GetWindowList(0, 0)) {
    window->SetBackgroundColor(Unit(v.background[0]), Unit(v.background[1]), Unit(v.background[2]));
    VUNViewer* viewer = window->GetViewer();
    VUNRef<VUNIHideShow> hideShow;
    viewer->QueryInterface(IID_VUNIHideShow, hideShow.out());
    if (hideShow && hideShow->IsNoShowSpace() == 0)
      viewer->SetNoShowBackgroundColor(Unit(v.noShow[0]), Unit(v.noShow[1]), Unit(v.noShow[2]), 0);
  }
  ForEachViewer([&](VUNViewer& viewer) {
    for (std::size_t i = 0; i < v.entries.size(); ++i)
      viewer.GetVUNColormap()->SetColor(kIndices[i], Unit(v.entries[i][0]), Unit(v.entries[i][1]),
                                        Unit(v.entries[i][2]));
    viewer.Draw();
  });

  VUNModify notification(nullptr, VUNBaseUnknown::ClassId(), 1);
  VUNVisManager::GetVisManager()->Commit(&notification, nullptr);
}

void BM_DirectLoop(benchmark::State& state) {
  VUNCallJournal::Enable(false);
  VUNSession session(Options(static_cast<int>(state.range(0))));
  VUNRef<VUNIVizVisualizationSettingAtt> core;
  if (VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIVizVisualizationSettingAtt,
                              core.out()) != S_OK) {
    state.SkipWithError("no visualization controller");
    return;
  }
  for (auto _ : state) DirectUpdate(*core.get());
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_Propagation)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);
BENCHMARK(BM_DirectLoop)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
