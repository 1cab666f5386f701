// What the figures, checks and plot of a curve cost on a million lines: the conversion as
// liftconv does it, with and without SummarizeLift (target: under 10% more), and the plot laid
// out, written as SVG and saved (target: under 100 ms). The ratio of the two conversions' medians
// is printed after the run, in CPU time: the wall time of a machine shared with other work varies
// more than the difference measured.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <numbers>
#include <optional>
#include <random>
#include <string>

#include "bench/support/BenchRun.h"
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

void PrintRatio(const liftconv::bench::MedianReporter& runs) {
  const std::optional<double> plain = runs.Median(PlainName), checked = runs.Median(CheckedName);
  if (!plain || !checked) return;
  std::cout << "figures and checks add " << 100 * (*checked / *plain - 1) << "% to converting "
            << LineCount << " lines (CPU medians " << *plain << " ms and " << *checked << " ms)\n";
  // The same from the summary's own time, which a busy machine blurs less.
  if (const std::optional<double> alone = runs.Median("SummarizeOnly")) {
    std::cout << "SummarizeLift alone: " << *alone << " ms, " << 100 * *alone / *plain
              << "% of the conversion\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  return liftconv::bench::RunBenchmarks(argc, argv, PrintRatio);
}
