// A console reporter that keeps the median of every benchmark of the run, for the ratios the
// benchmark programs print.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class VUNBenchMedians : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};
