// A reporter that passes every report to the library's display reporter (so that
// --benchmark_color, --benchmark_counters_tabular and --benchmark_format apply to it as to any
// benchmark program) and keeps, per benchmark, the median of its runs: the library's "median"
// aggregate over repetitions, or the median of the runs it saw when there were none. The
// benchmark programs print their ratios from these medians, as plain lines.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class VUNBenchMedians : public benchmark::BenchmarkReporter {
 public:
  VUNBenchMedians() : display_(benchmark::CreateDefaultDisplayReporter()) {}

  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      Values& values = values_[run.run_name.function_name];
      if (run.run_type == Run::RT_Iteration) {
        values.runs["time"].push_back(run.GetAdjustedRealTime());
        for (const auto& [name, counter] : run.counters) values.runs[name].push_back(counter.value);
      } else if (run.aggregate_name == "median") {
        values.medians["time"] = run.GetAdjustedRealTime();
        for (const auto& [name, counter] : run.counters) values.medians[name] = counter.value;
      }
    }
    display_->ReportRuns(runs);
  }
  void Finalize() override { display_->Finalize(); }

  // The median real time of `benchmark` in the unit it reports, 0 when it did not run.
  double Median(const std::string& benchmark) const { return MedianOf(benchmark, "time"); }
  // The median of one of its counters.
  double CounterMedian(const std::string& benchmark, const std::string& counter) const {
    return MedianOf(benchmark, counter);
  }

 private:
  struct Values {
    std::map<std::string, std::vector<double>> runs;
    std::map<std::string, double> medians;  // the library's, over repetitions
  };
  double MedianOf(const std::string& benchmark, const std::string& what) const {
    const auto it = values_.find(benchmark);
    if (it == values_.end()) return 0;
    if (auto m = it->second.medians.find(what); m != it->second.medians.end()) return m->second;
    const auto r = it->second.runs.find(what);
    if (r == it->second.runs.end() || r->second.empty()) return 0;
    std::vector<double> values = r->second;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }

  benchmark::BenchmarkReporter* display_;  // the library's, which it keeps
  std::map<std::string, Values> values_;
};
