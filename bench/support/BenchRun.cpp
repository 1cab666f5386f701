/*
 * Collects each benchmark's CPU times while the console report is printed, then hands their
 * medians to the program's own printer. RunBenchmarks drives it: ReportRuns fills times_ during
 * the run, and Median and RunCount read it afterwards.
 */
#include "bench/support/BenchRun.h"

#include <algorithm>

namespace liftconv::bench {

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Repetitions also yield aggregate rows such as mean and stddev, which would distort the
    // median if counted as runs.
    if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
    // The key omits suffixes such as min_time, so lookups need just name and arguments.
    times_[name].push_back(run.GetAdjustedCPUTime());
  }
  ConsoleReporter::ReportRuns(runs);
}

std::optional<double> MedianReporter::Median(const std::string& name) const {
  const auto found = times_.find(name);
  if (found == times_.end() || found->second.empty()) return std::nullopt;
  std::vector<double> values = found->second;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // Five runs give values[2]; four give the mean of values[1] and values[2].
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::size_t MedianReporter::RunCount(const std::string& name) const {
  const auto found = times_.find(name);
  return found == times_.end() ? 0 : found->second.size();
}

int RunBenchmarks(int argc, char** argv,
                  const std::function<void(const MedianReporter&)>& printRatios) {
  // Given first, so that a flag on the command line still wins.
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave.data());
  // Counted before the null terminator is added, so argc excludes it.
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printRatios(reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace liftconv::bench
