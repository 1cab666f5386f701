// What the figures, checks and plot of a curve cost on a million lines: the conversion as
// liftconv does it, with and without SummarizeLift (target: under 10% more), and the plot laid
// out, written as SVG and saved (target: under 100 ms). The ratio of the two conversions' medians
// is printed after the run, in CPU time: the wall time of a machine shared with other work varies
// more than the difference measured.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "core/PaneConversion.h"
#include "curve/LiftSummary.h"
#include "files/LiftFile.h"
#include "plot/PlotSvg.h"

namespace {

constexpr std::size_t LineCount = 1'000'000;
const char* const PlainName = "Convert";
const char* const CheckedName = "ConvertAndCheck";

// A lift curve's pane text: a smooth rise to one peak and a fall, 4 to 10 decimals, with a little
// measuring noise so that the checks have something to look at.
const std::string& PaneText() {
  static const std::string text = [] {
    std::mt19937_64 random(LineCount);
    std::string pane;
    for (std::size_t i = 0; i < LineCount; ++i) {
      const double lift = 12.5 * std::sin(std::numbers::pi * static_cast<double>(i) / LineCount) +
                          1e-4 * static_cast<double>(random() % 10);
      char buffer[64];
      const int length = std::snprintf(buffer, sizeof buffer, "%.*f\r\n",
                                       static_cast<int>(4 + random() % 7), lift);
      pane.append(buffer, static_cast<std::size_t>(length));
    }
    return pane;
  }();
  return text;
}

liftconv::SummaryOptions Checks() {
  liftconv::SummaryOptions options;
  options.checkingHeights = {0.5, 1, 6};
  options.degreesPerLine = 0.00036;
  return options;
}

void Convert(benchmark::State& state) {
  for (auto _ : state) {
    liftconv::PaneConversion conversion = liftconv::ConvertPaneText(PaneText(), '.');
    benchmark::DoNotOptimize(conversion);
  }
}

void ConvertAndCheck(benchmark::State& state) {
  const liftconv::SummaryOptions options = Checks();
  for (auto _ : state) {
    liftconv::PaneConversion conversion = liftconv::ConvertPaneText(PaneText(), '.');
    liftconv::LiftSummary summary = liftconv::SummarizeLift(
        conversion.profile, static_cast<std::ptrdiff_t>(conversion.peakIndex), options);
    benchmark::DoNotOptimize(conversion);
    benchmark::DoNotOptimize(summary);
  }
}

const liftconv::PaneConversion& Converted() {
  static const liftconv::PaneConversion conversion = liftconv::ConvertPaneText(PaneText(), '.');
  return conversion;
}

void SummarizeOnly(benchmark::State& state) {
  const liftconv::SummaryOptions options = Checks();
  const liftconv::PaneConversion& c = Converted();
  for (auto _ : state) {
    liftconv::LiftSummary summary =
        liftconv::SummarizeLift(c.profile, static_cast<std::ptrdiff_t>(c.peakIndex), options);
    benchmark::DoNotOptimize(summary);
  }
}

// The plot as `liftconv --plot` makes it: laid out, written as SVG, saved atomically.
void PlotWritten(benchmark::State& state) {
  const liftconv::PaneConversion& c = Converted();
  liftconv::PlotOptions options;
  options.title = "million.txt";
  options.checkingHeights = {0.5, 1, 6};
  options.degreesPerLine = 0.00036;
  const std::string file = "/tmp/liftconv-curve-bench-" + std::to_string(getpid()) + ".svg";
  std::size_t bytes = 0;
  for (auto _ : state) {
    const liftconv::PlotLayout layout =
        liftconv::LayOutPlot(c.profile, static_cast<std::ptrdiff_t>(c.peakIndex), options);
    const std::string svg = liftconv::PlotSvgDocument(layout);
    liftconv::SavePaneText(file, svg);
    bytes = svg.size();
  }
  std::remove(file.c_str());
  state.counters["svg_bytes"] = static_cast<double>(bytes);
}

constexpr int RatioRepetitions = 5;
BENCHMARK(Convert)->Name(PlainName)->Unit(benchmark::kMillisecond)->Repetitions(RatioRepetitions);
BENCHMARK(ConvertAndCheck)
    ->Name(CheckedName)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(RatioRepetitions);
BENCHMARK(SummarizeOnly)->Unit(benchmark::kMillisecond)->Repetitions(RatioRepetitions);
BENCHMARK(PlotWritten)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        seconds_[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio() const {
    const auto plain = seconds_.find(PlainName);
    const auto checked = seconds_.find(CheckedName);
    if (plain == seconds_.end() || checked == seconds_.end()) return;
    const double plainMedian = Median(plain->second), checkedMedian = Median(checked->second);
    std::cout << "figures and checks add " << 100 * (checkedMedian / plainMedian - 1)
              << "% to converting " << LineCount << " lines (CPU medians " << plainMedian
              << " ms and " << checkedMedian << " ms)\n";
    // The same from the summary's own time, which a busy machine blurs less.
    const auto alone = seconds_.find("SummarizeOnly");
    if (alone != seconds_.end()) {
      std::cout << "SummarizeLift alone: " << Median(alone->second) << " ms, "
                << 100 * Median(alone->second) / plainMedian << "% of the conversion\n";
    }
  }

 private:
  std::map<std::string, std::vector<double>> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave.data());
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  argv = arguments.data();
  argc = count;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
