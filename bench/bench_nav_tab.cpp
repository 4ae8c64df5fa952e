// Cost of opening the Navigation tab as the options dialog does, against creating the same
// number of bare toolkit widgets in the same run. Goal: per widget, the tab costs at most 3
// times a bare widget.
//
//   BM_NavigationTab   the editor from its factory (reached through the user-settings manager
//                      by the factory's exported identifier) as VUNIUserSettings, the page with
//                      its five setting frames built under a dialog, the values loaded, then
//                      everything released and destroyed
//   BM_BareWidgets     as many labels as the tab has widgets, created under a dialog and
//                      destroyed with it: the baseline of the goal
//
// Each runs several repetitions; the per-widget ratio printed at the end is that of the two
// medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "VUNComponentModel.h"
#include "VUNDialog.h"
#include "VUNDlgDialog.h"
#include "VUNDlgLabel.h"
#include "VUNEventLoop.h"
#include "VUNIGenericFactory.h"
#include "VUNINavigationToolsEditorFactory.h"
#include "VUNIUserSettings.h"
#include "VUNSession.h"

namespace {
constexpr int kRepetitions = 9;

VUNSessionOptions BenchSession() {
  VUNSessionOptions o;
  o.journal = false;
  return o;
}

int CountWidgets(const VUNDialog& widget) {
  int n = 1;
  for (const VUNDialog* child : widget.GetChildren()) n += CountWidgets(*child);
  return n;
}

// Opens the tab under `dialog` and releases the editor; false when the plug-in has no editor.
bool OpenTab(VUNDlgDialog& dialog) {
  VUNRef<VUNIGenericFactory> factory;
  if (FAILED(VUNInstantiateComponent("VUNUserSettingsManager", IID_VUNINavigationToolsEditorFactory,
                                     factory.out())))
    return false;
  auto created = VUNRef<VUNBaseUnknown>::Adopt(factory->Create("VUNIUserSettings"));
  VUNRef<VUNIUserSettings> settings;
  if (!created || FAILED(created->QueryInterface(IID_VUNIUserSettings, settings.out()))) return false;
  settings->CreateEditorFrame(&dialog);
  settings->RefreshEditorFrame(nullptr);
  return true;
}

// Widgets below the dialog once the tab is open.
int TabWidgets() {
  VUNSession session(BenchSession());
  VUNDlgDialog dialog(nullptr, "OptionsDialog", 0);
  if (!OpenTab(dialog)) return 0;
  return CountWidgets(dialog) - 1;
}

void ReportPerWidget(benchmark::State& state, int widgets) {
  state.counters["widgets"] = widgets;
  state.counters["ns_per_widget"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * widgets,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NavigationTab(benchmark::State& state) {
  VUNSession session(BenchSession());
  const int widgets = TabWidgets();
  if (widgets == 0) {
    state.SkipWithError("the plug-in offers no Navigation editor");
    return;
  }
  for (auto _ : state) {
    {
      VUNDlgDialog dialog(nullptr, "OptionsDialog", 0);
      OpenTab(dialog);
    }
    VUNEventLoop::ProcessPending();
  }
  ReportPerWidget(state, widgets);
}
BENCHMARK(BM_NavigationTab)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

void BM_BareWidgets(benchmark::State& state) {
  VUNSession session(BenchSession());
  const int widgets = TabWidgets();
  for (auto _ : state) {
    VUNDlgDialog dialog(nullptr, "OptionsDialog", 0);
    for (int i = 0; i < widgets; ++i) new VUNDlgLabel(&dialog, "Label", 0);
    benchmark::DoNotOptimize(dialog.GetChildCount());
  }
  ReportPerWidget(state, widgets);
}
BENCHMARK(BM_BareWidgets)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

// The console report plus the per-widget ratio of the two benchmarks' medians.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto it = run.counters.find("ns_per_widget");
      if (it == run.counters.end()) continue;
      // The median of the repetitions; a single run (--benchmark_repetitions=1) stands for it.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        median_[run.run_name.function_name] = it->second.value;
      else if (run.run_type == Run::RT_Iteration && !median_.count(run.run_name.function_name))
        single_[run.run_name.function_name] = it->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // Seconds per widget.
    const double tab = Median("BM_NavigationTab"), bare = Median("BM_BareWidgets");
    if (tab > 0 && bare > 0)
      std::printf(
          "per-widget cost of the Navigation tab (medians): %.1f ns against %.1f ns for a bare widget, "
          "%.2f times (goal: at most 3)\n",
          tab * 1e9, bare * 1e9, tab / bare);
  }

 private:
  double Median(const std::string& name) const {
    if (auto it = median_.find(name); it != median_.end()) return it->second;
    auto it = single_.find(name);
    return it != single_.end() ? it->second : 0;
  }
  std::map<std::string, double> median_;
  std::map<std::string, double> single_;
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
