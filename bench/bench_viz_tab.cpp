// Cost of opening the Visualization tab as the options dialog does, against creating the same
// number of bare toolkit widgets. Goal: per widget, the tab costs at most 3 times a bare widget.
//
//   BM_VisualizationTab  the editor from its factory (the user-settings manager's extension,
//                        reached by the factory's exported identifier) as VUNIUserSettings, the
//                        page with its six setting frames and the colours preview built under a
//                        dialog, the values loaded, then everything released and destroyed
//   BM_BareWidgets       as many labels as the tab has widgets, created under a dialog and
//                        destroyed with it: the baseline of the goal
//
// Both report "widgets" and the per-widget time ("ns_per_widget"); each runs in repetitions and
// the per-widget ratio of their medians is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "VUNComponentModel.h"
#include "VUNDialog.h"
#include "VUNDlgDialog.h"
#include "VUNDlgLabel.h"
#include "VUNEventLoop.h"
#include "VUNIGenericFactory.h"
#include "VUNIUserSettings.h"
#include "VUNIVisualizationToolsEditorFactory.h"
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
  if (FAILED(VUNInstantiateComponent("VUNUserSettingsManager", IID_VUNIVisualizationToolsEditorFactory,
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

void BM_VisualizationTab(benchmark::State& state) {
  VUNSession session(BenchSession());
  const int widgets = TabWidgets();
  if (widgets == 0) {
    state.SkipWithError("the plug-in offers no Visualization editor");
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
BENCHMARK(BM_VisualizationTab)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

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
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && it != run.counters.end())
        medians_[run.run_name.function_name] = it->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double tab = medians_["BM_VisualizationTab"], bare = medians_["BM_BareWidgets"];
    if (tab > 0 && bare > 0)
      std::printf(
          "per-widget cost of the Visualization tab (medians): %.2f times a bare widget (goal: at most 3)\n",
          tab / bare);
  }

 private:
  std::map<std::string, double> medians_;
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
