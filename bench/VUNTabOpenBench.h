// The measurement shared by the tab-open benchmarks: the cost of opening one tab of the
// options dialog as the dialog does, against creating the same number of bare toolkit widgets
// in the same run. Goal: per widget, the tab costs at most 3 times a bare widget.
//
//   BM_<Title>Tab    the editor from its factory (the user-settings manager's extension, reached
//                    by the factory's exported identifier) as VUNIUserSettings, the page with its
//                    setting frames built under a dialog, the values loaded, then everything
//                    released and destroyed
//   BM_BareWidgets   as many labels as the tab has widgets, created under a dialog and destroyed
//                    with it: the baseline of the goal
//
// Both report "widgets" and the per-widget time ("ns_per_widget"). Each runs in repetitions;
// the ratio printed at the end is that of the two medians of the run (the "median" aggregate,
// reported even with --benchmark_report_aggregates_only, or the median of the runs seen when
// there are no repetitions).
//
// A benchmark program includes this header once and names its tab:
//   VUN_TAB_OPEN_BENCHMARK(Performance, IID_VUNIPerfoToolsEditorFactory)
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "VUNBenchMedians.h"
#include "VUNComponentModel.h"
#include "VUNDialog.h"
#include "VUNDlgDialog.h"
#include "VUNDlgLabel.h"
#include "VUNEventLoop.h"
#include "VUNIGenericFactory.h"
#include "VUNIUserSettings.h"
#include "VUNSession.h"

namespace vun_tab_bench {
constexpr int kRepetitions = 9;

inline VUNSessionOptions BenchSession() {
  VUNSessionOptions o;
  o.journal = false;
  return o;
}

inline int CountWidgets(const VUNDialog& widget) {
  int n = 1;
  for (const VUNDialog* child : widget.GetChildren()) n += CountWidgets(*child);
  return n;
}

// Opens the tab of the editor factory `iid` under `dialog` and releases the editor; false when
// the plug-in has no such editor.
inline bool OpenTab(const IID& iid, VUNDlgDialog& dialog) {
  VUNRef<VUNIGenericFactory> factory;
  if (FAILED(VUNInstantiateComponent("VUNUserSettingsManager", iid, factory.out()))) return false;
  auto created = VUNRef<VUNBaseUnknown>::Adopt(factory->Create("VUNIUserSettings"));
  VUNRef<VUNIUserSettings> settings;
  if (!created || FAILED(created->QueryInterface(IID_VUNIUserSettings, settings.out()))) return false;
  settings->CreateEditorFrame(&dialog);
  settings->RefreshEditorFrame(nullptr);
  return true;
}

// Widgets below the dialog once the tab is open.
inline int TabWidgets(const IID& iid) {
  VUNSession session(BenchSession());
  VUNDlgDialog dialog(nullptr, "OptionsDialog", 0);
  if (!OpenTab(iid, dialog)) return 0;
  return CountWidgets(dialog) - 1;
}

inline void ReportPerWidget(benchmark::State& state, int widgets) {
  state.counters["widgets"] = widgets;
  state.counters["ns_per_widget"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * widgets,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

inline void OpenTabs(benchmark::State& state, const IID& iid, const char* title) {
  VUNSession session(BenchSession());
  const int widgets = TabWidgets(iid);
  if (widgets == 0) {
    state.SkipWithError((std::string("the plug-in offers no ") + title + " editor").c_str());
    return;
  }
  for (auto _ : state) {
    {
      VUNDlgDialog dialog(nullptr, "OptionsDialog", 0);
      OpenTab(iid, dialog);
    }
    VUNEventLoop::ProcessPending();
  }
  ReportPerWidget(state, widgets);
}

inline void MakeBareWidgets(benchmark::State& state, const IID& iid) {
  VUNSession session(BenchSession());
  const int widgets = TabWidgets(iid);
  for (auto _ : state) {
    VUNDlgDialog dialog(nullptr, "OptionsDialog", 0);
    for (int i = 0; i < widgets; ++i) new VUNDlgLabel(&dialog, "Label", 0);
    benchmark::DoNotOptimize(dialog.GetChildCount());
  }
  ReportPerWidget(state, widgets);
}

// The display's report plus the per-widget ratio of the two benchmarks' medians.
class RatioReporter : public VUNBenchMedians {
 public:
  RatioReporter(std::string tab, std::string title) : tab_(std::move(tab)), title_(std::move(title)) {}

  void Finalize() override {
    VUNBenchMedians::Finalize();
    const double tab = PerWidget(tab_), bare = PerWidget("BM_BareWidgets");
    if (tab <= 0 || bare <= 0) return;
    std::printf(
        "per-widget cost of the %s tab (medians): %.1f ns against %.1f ns for a bare widget, %.2f times "
        "(goal: at most 3)\n",
        title_.c_str(), tab * 1e9, bare * 1e9, tab / bare);
  }
  // The median per-widget time of a benchmark, in seconds.
  double PerWidget(const std::string& benchmark) const { return CounterMedian(benchmark, "ns_per_widget"); }

 private:
  std::string tab_;
  std::string title_;
};

inline int Main(int argc, char** argv, const char* benchmark, const char* title) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(benchmark, title);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
}  // namespace vun_tab_bench

// The two benchmarks of tab `Title` (Performance, Visualization...) and the program's main.
#define VUN_TAB_OPEN_BENCHMARK(Title, FactoryIID)                                                      \
  static void BM_##Title##Tab(benchmark::State& state) {                                               \
    vun_tab_bench::OpenTabs(state, FactoryIID, #Title);                                                \
  }                                                                                                    \
  BENCHMARK(BM_##Title##Tab)->Unit(benchmark::kMicrosecond)->Repetitions(vun_tab_bench::kRepetitions); \
  static void BM_BareWidgets(benchmark::State& state) {                                                \
    vun_tab_bench::MakeBareWidgets(state, FactoryIID);                                                 \
  }                                                                                                    \
  BENCHMARK(BM_BareWidgets)->Unit(benchmark::kMicrosecond)->Repetitions(vun_tab_bench::kRepetitions);  \
  int main(int argc, char** argv) {                                                                    \
    return vun_tab_bench::Main(argc, argv, "BM_" #Title "Tab", #Title);                                \
  }
