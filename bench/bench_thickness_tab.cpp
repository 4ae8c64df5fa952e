// Cost of opening the Thickness tab as the options dialog does, against creating the same
// number of bare toolkit widgets in the same run (VUNTabOpenBench.h). Goal: per widget, the tab
// costs at most 3 times a bare widget.
//
// The tab's list of 55 thicknesses counts as one widget, yet it shows 165 cells read from the
// kernel and formatted. BM_BareWidgetsAndTable is the same useful work without the plug-in,
// the editor, the store and the kernel: as many bare widgets, one of them a bare list filled
// with the same 165 texts formatted from plain arrays. The run prints the ratio to it too.
#include <array>
#include <charconv>
#include <string>

#include "VUNDlgMultiList.h"
#include "VUNIThicknessToolsEditorFactory.h"
#include "VUNTabOpenBench.h"

namespace {
constexpr int kRows = 55;

std::string Text(int value) {
  char text[16];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}
std::string Text(float value) {
  char digits[64];
  const auto [end, ec] =
      std::to_chars(digits, digits + sizeof digits, static_cast<double>(value), std::chars_format::fixed, 2);
  const auto n = static_cast<std::size_t>(end - digits);
  return std::string(n < 6 ? 6 - n : 0, ' ') + std::string(digits, n);
}

void BM_ThicknessTab(benchmark::State& state) {
  vun_tab_bench::OpenTabs(state, IID_VUNIThicknessToolsEditorFactory, "Thickness");
}
BENCHMARK(BM_ThicknessTab)->Unit(benchmark::kMicrosecond)->Repetitions(vun_tab_bench::kRepetitions);

void BM_BareWidgets(benchmark::State& state) {
  vun_tab_bench::MakeBareWidgets(state, IID_VUNIThicknessToolsEditorFactory);
}
BENCHMARK(BM_BareWidgets)->Unit(benchmark::kMicrosecond)->Repetitions(vun_tab_bench::kRepetitions);

void BM_BareWidgetsAndTable(benchmark::State& state) {
  VUNSession session(vun_tab_bench::BenchSession());
  const int widgets = vun_tab_bench::TabWidgets(IID_VUNIThicknessToolsEditorFactory);
  std::array<int, kRows> pixels{};
  std::array<float, kRows> mm{};
  for (int r = 0; r < kRows; ++r) {
    pixels[static_cast<std::size_t>(r)] = 1 + r % 16;
    mm[static_cast<std::size_t>(r)] = 0.13f + 0.5f * static_cast<float>(r);
  }
  for (auto _ : state) {
    VUNDlgDialog dialog(nullptr, "OptionsDialog", 0);
    for (int i = 1; i < widgets; ++i) new VUNDlgLabel(&dialog, "Label", 0);
    auto* list = new VUNDlgMultiList(&dialog, "List", 0);
    for (int r = 0; r < kRows; ++r) {
      list->SetColumnItem(0, Text(r + 1), r);
      list->SetColumnItem(1, Text(pixels[static_cast<std::size_t>(r)]), r);
      list->SetColumnItem(2, Text(mm[static_cast<std::size_t>(r)]), r);
    }
    benchmark::DoNotOptimize(list->GetLineCount());
  }
  vun_tab_bench::ReportPerWidget(state, widgets);
}
BENCHMARK(BM_BareWidgetsAndTable)->Unit(benchmark::kMicrosecond)->Repetitions(vun_tab_bench::kRepetitions);

// The tab's ratio to bare widgets, then to bare widgets with the bare table.
class TableRatioReporter : public vun_tab_bench::RatioReporter {
 public:
  TableRatioReporter() : RatioReporter("BM_ThicknessTab", "Thickness") {}
  void Finalize() override {
    RatioReporter::Finalize();
    const double tab = PerWidget("BM_ThicknessTab"), table = PerWidget("BM_BareWidgetsAndTable");
    if (tab <= 0 || table <= 0) return;
    std::printf(
        "per-widget cost of the Thickness tab (medians): %.1f ns against %.1f ns for bare widgets with the "
        "bare table, %.2f times (goal: at most 1.3)\n",
        tab * 1e9, table * 1e9, tab / table);
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
