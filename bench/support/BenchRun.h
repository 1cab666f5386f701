#pragma once
// What every benchmark program of ours shares: repetitions interleaved at random, so that a busy
// spell of a shared machine falls on every benchmark alike, and the median time of each
// benchmark's runs, from which a program prints its ratios after the run.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace liftconv::bench {

// The console's report, with the CPU time per iteration of every run kept by benchmark name.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;

  // The median CPU time per iteration, in the benchmark's unit, of the runs of `name`: its name
  // and arguments ("Convert", "MotionAndFigures/9", "ParseFormat/Ours"). None when none ran
  // (a filter left it out).
  std::optional<double> Median(const std::string& name) const;
  std::size_t RunCount(const std::string& name) const;

 private:
  std::map<std::string, std::vector<double>> times_;
};

// main() of a benchmark program: runs the benchmarks the command line selects, interleaved
// unless the command line says otherwise, then hands the medians to `printRatios`.
int RunBenchmarks(int argc, char** argv,
                  const std::function<void(const MedianReporter&)>& printRatios);

}  // namespace liftconv::bench
