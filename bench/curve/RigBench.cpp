// What the rig's additions cost against the conversion they ride on: the motion curves and
// their figures on a million lines (target: under 10% of converting them), resampling them
// (under 50%), and holding a batch of 1,000 lobes of 720 lines against a master (under 10% of
// converting the batch). Each ratio is printed after the run from CPU-time medians.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchRun.h"
#include "core/LiftTables.h"
#include "core/PaneConversion.h"
#include "core/PaneLines.h"
#include "curve/LiftSummary.h"
#include "curve/MasterLobe.h"
#include "curve/MotionCurves.h"
#include "rig/Resample.h"

namespace {

constexpr std::size_t LineCount = 1'000'000;
constexpr double DegreesPerLine = 0.00036;  // a million lines over 360 degrees
constexpr double ResampleStep = 0.0009;     // 0.4 -> 1 degree, scaled: 400,000 values
constexpr std::size_t BatchLobes = 1000;
constexpr std::size_t LobeLines = 720;

// A lobe with a rig's noise, as the pane text of a lift file.
std::string LobeText(std::size_t lines, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::string pane;
  for (std::size_t i = 0; i < lines; ++i) {
    const double lift =
        12.5 * std::sin(std::numbers::pi * static_cast<double>(i) / static_cast<double>(lines)) +
        2e-4 * static_cast<double>(random() % 21) - 2e-3;
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.4f\r\n", lift);
    pane.append(buffer, static_cast<std::size_t>(length));
  }
  return pane;
}

const std::string& MillionText() {
  static const std::string text = LobeText(LineCount, 1);
  return text;
}

const liftconv::PaneConversion& Million() {
  static const liftconv::PaneConversion c = liftconv::ConvertPaneText(MillionText(), '.');
  return c;
}

const std::vector<std::string>& Batch() {
  static const std::vector<std::string> batch = [] {
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < BatchLobes; ++k) texts.push_back(LobeText(LobeLines, k + 2));
    return texts;
  }();
  return batch;
}

void Convert(benchmark::State& state) {
  for (auto _ : state) {
    liftconv::PaneConversion c = liftconv::ConvertPaneText(MillionText(), '.');
    benchmark::DoNotOptimize(c);
  }
}

void MotionAndFigures(benchmark::State& state) {
  const liftconv::PaneConversion& c = Million();
  liftconv::SummaryOptions options;
  options.checkingHeights = {0.5};
  options.degreesPerLine = DegreesPerLine;
  const liftconv::LiftSummary summary =
      liftconv::SummarizeLift(c.profile, static_cast<std::ptrdiff_t>(c.peakIndex), options);
  const auto smooth = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    liftconv::MotionFigures f = liftconv::SummarizeMotion(c.profile, summary, smooth);
    benchmark::DoNotOptimize(f);
  }
}

// A resampled conversion: the lines read, resampled, and the tables built from the new values
// (fewer of them than the lines: 0.4 degrees brought to 1, scaled).
void ConvertResampled(benchmark::State& state) {
  for (auto _ : state) {
    liftconv::LiftProfileBuilder builder('.');
    builder.Reserve(LineCount);
    liftconv::ForEachPaneLine(MillionText(),
                              [&builder](std::string_view line) { builder.Add(line); });
    const liftconv::LiftProfile read = builder.Take();
    const liftconv::LiftProfile r = liftconv::ResampleLift(read, DegreesPerLine, ResampleStep);
    liftconv::LiftTexts texts = liftconv::BuildLiftTexts(r, liftconv::RequirePeak(r));
    benchmark::DoNotOptimize(texts);
  }
}

// The resampling alone.
void Resample(benchmark::State& state) {
  const liftconv::PaneConversion& c = Million();
  for (auto _ : state) {
    liftconv::LiftProfile r = liftconv::ResampleLift(c.profile, DegreesPerLine, ResampleStep);
    benchmark::DoNotOptimize(r);
  }
}

void ConvertBatch(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& text : Batch()) {
      liftconv::PaneConversion c = liftconv::ConvertPaneText(text, '.');
      benchmark::DoNotOptimize(c);
    }
  }
}

void CompareBatch(benchmark::State& state) {
  std::vector<liftconv::LiftProfile> lobes;
  for (const std::string& text : Batch()) {
    lobes.push_back(liftconv::ConvertPaneText(text, '.').profile);
  }
  const liftconv::LiftProfile& master = lobes.front();
  liftconv::MasterOptions options;
  options.alignHeight = 1;
  for (auto _ : state) {
    for (const liftconv::LiftProfile& lobe : lobes) {
      liftconv::MasterComparison m = liftconv::CompareWithMaster(lobe, master, options);
      benchmark::DoNotOptimize(m);
    }
  }
}

constexpr int Repetitions = 5;
BENCHMARK(Convert)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);
BENCHMARK(MotionAndFigures)
    ->Arg(1)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(Repetitions);
BENCHMARK(ConvertResampled)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);
BENCHMARK(Resample)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);
BENCHMARK(ConvertBatch)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);
BENCHMARK(CompareBatch)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);

// The share of `whole` that `part` takes, from their medians, against its target.
void PrintShare(const liftconv::bench::MedianReporter& runs, const char* what,
                const std::string& part, const std::string& whole, double target) {
  const std::optional<double> p = runs.Median(part), w = runs.Median(whole);
  if (!p || !w) return;
  std::cout << what << ": " << *p << " ms, " << 100 * *p / *w << "% of " << whole << " (" << *w
            << " ms; target under " << target << "%)\n";
}

void PrintRatios(const liftconv::bench::MedianReporter& runs) {
  PrintShare(runs, "motion curves and figures", "MotionAndFigures/1", "Convert", 10);
  PrintShare(runs, "the same, smoothed over 9 points", "MotionAndFigures/9", "Convert", 10);
  PrintShare(runs, "a resampled conversion", "ConvertResampled", "Convert", 150);
  PrintShare(runs, "the resampling alone", "Resample", "Convert", 50);
  PrintShare(runs, "the master comparison of the batch", "CompareBatch", "ConvertBatch", 10);
}

}  // namespace

int main(int argc, char** argv) {
  return liftconv::bench::RunBenchmarks(argc, argv, PrintRatios);
}
