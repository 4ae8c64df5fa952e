// Propagation of every visualization attribute to 10, 100 and 1,000 open viewers, against
// BM_DirectLoop, a hand-written loop that makes the same viewer and window calls directly
// with values read once, through a controller obtained once: the same useful work without the
// framework. Journals are off, as in a session nobody traces. BM_Read breaks one automation
// read down into its parts.
//
// After the run the program prints, for each viewer count, the ratio of the median times of
// BM_Propagation and BM_DirectLoop measured in this run; the goal is at most 2 for 1,000
// viewers. Every benchmark runs in 9 repetitions unless --benchmark_repetitions says otherwise,
// and the medians are over the repetitions (also with --benchmark_report_aggregates_only);
// --benchmark_enable_random_interleaving=true spreads the repetitions of both over the run,
// which evens out a machine whose load changes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VUN3DViewer.h"
#include "VUN3DViewpoint.h"
#include "VUNCallHooks.h"
#include "VUNColorMap.h"
#include "VUNComponentModel.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNGraphicSupport.h"
#include "VUNIAVisualizationSettingAtt.h"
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

using Settings = VUNIAVisualizationSettingAtt;
using Rgb = std::array<int, 3>;
using ColorGet = HRESULT (Settings::*)(int&, int&, int&);

struct Entry {
  int index;
  ColorGet get;
};
constexpr Entry kEntries[] = {{251, &Settings::get_SelectedElementRGB},
                              {239, &Settings::get_SelectedEdgeRGB},
                              {252, &Settings::get_UnderIntensifiedRGB},
                              {241, &Settings::get_HandlesRGB},
                              {240, &Settings::get_UpdateNeededRGB}};

// The values the updates tell the viewers.
struct Values {
  unsigned char scaleDisplay = 1;
  int samples = 0;
  double staticLOD = 0.5, dynamicLOD = 3.0;
  int staticCull = 2, dynamicCull = 3;
  unsigned char occlusion = 1, transparency = 1, gravity = 0;
  int axis = 0;
  Rgb background{}, noShow{};
  std::array<Rgb, 5> entries{};
};

Values Read(Settings& s) {
  Values v;
  s.get_DisplayCurrentScale(v.scaleDisplay);
  int mode = 0;
  s.get_FullSceneAntiAliasingMode(mode);
  v.samples = mode >= 1 && mode <= 4 ? 1 << mode : 0;
  s.get_StaticLOD(v.staticLOD);
  s.get_StaticCull(v.staticCull);
  s.get_DynamicLOD(v.dynamicLOD);
  s.get_DynamicCull(v.dynamicCull);
  s.get_OcclusionCullingMode(v.occlusion);
  s.get_TransparencyMode(v.transparency);
  s.get_Gravity(v.gravity);
  s.get_GravityAxis(v.axis);
  s.get_BackgroundRGB(v.background[0], v.background[1], v.background[2]);
  s.get_NoShowBackgroundRGB(v.noShow[0], v.noShow[1], v.noShow[2]);
  for (std::size_t i = 0; i < v.entries.size(); ++i)
    (s.*kEntries[i].get)(v.entries[i][0], v.entries[i][1], v.entries[i][2]);
  return v;
}

float Unit(int c) {
  return static_cast<float>(c / 255.0);
}

template <class Visit>
void ForEachViewer(Visit&& visit) {
  VUNViewer::InitViewerClassList();
  while (VUNViewer* viewer = VUNViewer::GetNextClassElement()) visit(*viewer);
}

// The same calls, in the same order, as the five updates make.
void DirectUpdate(Settings& s) {
  Values v = Read(s);
  ForEachViewer([&](VUNViewer& viewer) {
    viewer.GetSupport()->SetNbJitteringSamples(v.samples);
    if (VUNSysDynamicCast(VUNNavigation3DViewer::MetaObject(), &viewer)) {
      static_cast<VUNNavigation3DViewer&>(viewer).GetViz3DViewer()->SetCurrentScaleDisplay(
          v.scaleDisplay ? 1 : 0);
      viewer.Draw();
    }
  });

  VUNVizViewer::SetSessionDynamicQuality(static_cast<float>(v.dynamicLOD), v.dynamicCull);
  ForEachViewer([&](VUNViewer& viewer) {
    viewer.SetOcclusionCullingMode(v.occlusion ? 1 : 0);
    viewer.SetTransparencyMode(v.transparency ? 1 : 0);
    viewer.SetStaticQuality(static_cast<float>(v.staticLOD), v.staticCull);
    viewer.SetDynamicQuality(static_cast<float>(v.dynamicLOD), v.dynamicCull);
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
    if (!hideShow || hideShow->IsNoShowSpace() != 0) continue;
    viewer->SetNoShowBackgroundColor(Unit(v.noShow[0]), Unit(v.noShow[1]), Unit(v.noShow[2]), 0);
  }
  ForEachViewer([&](VUNViewer& viewer) {
    for (std::size_t i = 0; i < v.entries.size(); ++i) {
      const Rgb& c = v.entries[i];
      viewer.GetVUNColormap()->SetColor(kEntries[i].index, Unit(c[0]), Unit(c[1]), Unit(c[2]));
    }
    viewer.Draw();
  });

  VUNModify notification(nullptr, VUNBaseUnknown::ClassId(), 1);
  VUNVisManager::GetVisManager()->Commit(&notification, nullptr);
}

void BM_DirectLoop(benchmark::State& state) {
  VUNCallJournal::Enable(false);
  VUNSession session(Options(static_cast<int>(state.range(0))));
  VUNRef<Settings> settings;
  if (VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIAVisualizationSettingAtt,
                              settings.out()) != S_OK) {
    state.SkipWithError("no visualization controller");
    return;
  }
  for (auto _ : state) DirectUpdate(*settings.get());
  state.SetComplexityN(state.range(0));
}

// Breakdown of one automation read, on a component made once: the read through the
// automation interface (a boolean, a colour), a query and release of the core interface (a
// read does not make one: its controller keeps the interface), and the core read alone.
struct Component {
  VUNRef<VUNBaseUnknown> object;
  VUNRef<Settings> automation;
  VUNRef<VUNIVizVisualizationSettingAtt> core;
  Component() {
    VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNBaseUnknown, object.out());
    if (!object) return;
    object->QueryInterface(IID_VUNIAVisualizationSettingAtt, automation.out());
    object->QueryInterface(IID_VUNIVizVisualizationSettingAtt, core.out());
  }
};

int AutomationBool(Component& c) {
  unsigned char value = 0;
  c.automation->get_OcclusionCullingMode(value);
  return value;
}
int AutomationColor(Component& c) {
  int r = 0, g = 0, b = 0;
  c.automation->get_SelectedElementRGB(r, g, b);
  return r + g + b;
}
int QueryRelease(Component& c) {
  void* p = nullptr;
  c.object->QueryInterface(IID_VUNIVizVisualizationSettingAtt, &p);
  if (p) static_cast<VUNBaseUnknown*>(p)->Release();
  return p != nullptr;
}
int CoreBool(Component& c) {
  unsigned char value = 0;
  c.core->GetOcclusionCullingMode(value);
  return value;
}

void BM_Read(benchmark::State& state, int (*read)(Component&)) {
  VUNCallJournal::Enable(false);
  VUNSession session(Options(1));
  Component c;
  if (!c.automation || !c.core) {
    state.SkipWithError("no visualization controller");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(read(c));
}

BENCHMARK_CAPTURE(BM_Read, AutomationBool, &AutomationBool);
BENCHMARK_CAPTURE(BM_Read, AutomationColor, &AutomationColor);
BENCHMARK_CAPTURE(BM_Read, QueryRelease, &QueryRelease);
BENCHMARK_CAPTURE(BM_Read, CoreBool, &CoreBool);
BENCHMARK(BM_Propagation)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);
BENCHMARK(BM_DirectLoop)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

// Passes every report to the usual display and keeps, per benchmark and argument, the times
// of its runs and the median the library computes over repetitions.
class MedianRecorder : public benchmark::BenchmarkReporter {
 public:
  explicit MedianRecorder(benchmark::BenchmarkReporter* display) : display_(display) {}

  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      Times& times = times_[{run.run_name.function_name, run.run_name.args}];
      if (run.run_type == Run::RT_Iteration)
        times.runs.push_back(run.GetAdjustedRealTime());
      else if (run.aggregate_name == "median")
        times.median = run.GetAdjustedRealTime();
    }
    display_->ReportRuns(runs);
  }
  void Finalize() override { display_->Finalize(); }

  // The median time (ns) of a benchmark at one argument: over its runs when they were
  // reported, else the library's median of the repetitions; 0 when it did not run.
  struct Median {
    double time = 0;
    std::string over;
  };
  Median MedianOf(const std::string& function, const std::string& args) const {
    const auto it = times_.find({function, args});
    if (it == times_.end()) return {};
    std::vector<double> runs = it->second.runs;
    if (runs.empty()) return {it->second.median, "the median of the repetitions"};
    std::sort(runs.begin(), runs.end());
    const std::size_t n = runs.size();
    const double median = n % 2 ? runs[n / 2] : (runs[n / 2 - 1] + runs[n / 2]) / 2;
    return {median, "the median of " + std::to_string(n) + (n == 1 ? " run" : " runs")};
  }

 private:
  struct Times {
    std::vector<double> runs;
    double median = 0;  // the library's, when only aggregates are reported
  };
  benchmark::BenchmarkReporter* display_;
  std::map<std::pair<std::string, std::string>, Times> times_;
};

void PrintRatios(const MedianRecorder& recorder) {
  for (const std::string viewers : {"10", "100", "1000"}) {
    const MedianRecorder::Median framework = recorder.MedianOf("BM_Propagation", viewers);
    const MedianRecorder::Median direct = recorder.MedianOf("BM_DirectLoop", viewers);
    if (framework.time <= 0 || direct.time <= 0) continue;
    std::printf("propagation to %s viewers: %.2f times BM_DirectLoop (%.0f ns / %.0f ns, each %s)%s\n",
                viewers.c_str(), framework.time / direct.time, framework.time, direct.time,
                framework.over.c_str(), viewers == "1000" ? "; goal: at most 2" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Repetitions by default: a ratio of single runs says little. A --benchmark_repetitions of the
  // command line comes after this one and wins.
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=9";
  args.insert(args.begin() + 1, repetitions);
  args.push_back(nullptr);
  argc = static_cast<int>(args.size()) - 1;
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianRecorder recorder(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&recorder);
  PrintRatios(recorder);
  benchmark::Shutdown();
  return 0;
}
