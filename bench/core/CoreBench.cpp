// The value text against the C library's strtod + snprintf("%.10f") on the same realistic lift
// lines, and the whole conversion on a usual and a very large profile. The ratio of the first two
// is printed after the run (target: ours at least 10 times faster).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchRun.h"
#include "core/LiftTables.h"
#include "core/ValueText.h"

namespace {

constexpr std::size_t LineCount = 1'000'000;
constexpr std::uint64_t LineSeed = 2026;
const char* const OursName = "ParseFormat/Ours";
const char* const LibcName = "ParseFormat/StrtodSnprintf";

// 1 to 8 digits before the point, up to 12 after, the first digit nonzero.
std::vector<std::string> RealisticLines(std::size_t count) {
  std::mt19937_64 random(LineSeed);
  std::vector<std::string> lines;
  lines.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string line(1, static_cast<char>('1' + random() % 9));
    for (auto n = random() % 8; n > 0; --n) line += static_cast<char>('0' + random() % 10);
    const auto decimals = random() % 13;
    if (decimals > 0) {
      line += '.';
      for (auto n = decimals; n > 0; --n) line += static_cast<char>('0' + random() % 10);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = RealisticLines(LineCount);
  return lines;
}

// The output text with room for every line, its pages touched before the timing starts: growing
// and first touching 20 MB is the same cost on both sides, and in a virtual machine a large and
// varying one, which would blur the ratio.
std::string PreparedOutput(std::size_t lineCount) {
  constexpr std::size_t LongestLine = 24;  // "-12345678.1234567890" and a line break, with room
  std::string out(lineCount * LongestLine, '\0');
  out.clear();
  return out;
}

void ParseFormatOurs(benchmark::State& state) {
  const std::vector<std::string>& lines = Lines();
  std::string out = PreparedOutput(lines.size());
  for (auto _ : state) {
    out.clear();
    for (const std::string& line : lines) {
      liftconv::AppendLiftValue(out, liftconv::ParseLiftValue(line));
      out += '\n';
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

void ParseFormatLibc(benchmark::State& state) {
  const std::vector<std::string>& lines = Lines();
  std::string out = PreparedOutput(lines.size());
  for (auto _ : state) {
    out.clear();
    for (const std::string& line : lines) {
      char* end = nullptr;
      const double value = std::strtod(line.c_str(), &end);
      char buffer[400];
      const int length = std::snprintf(buffer, sizeof buffer, "%.10f", value);
      out.append(buffer, static_cast<std::size_t>(length));
      out += '\n';
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

// A lift curve of n lines: a smooth rise to one peak and fall, 4 to 10 decimals.
liftconv::LineList LiftCurve(std::size_t n) {
  std::mt19937_64 random(n);
  liftconv::LineList lines;
  lines.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double lift =
        12.5 * std::sin(std::numbers::pi * static_cast<double>(i) / static_cast<double>(n));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(4 + random() % 7), lift);
    lines.emplace_back(buffer);
  }
  return lines;
}

void ConvertLiftProfile(benchmark::State& state) {
  const liftconv::LineList lines = LiftCurve(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    liftconv::LiftTables tables = liftconv::ConvertLift(lines);
    benchmark::DoNotOptimize(tables);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Five runs of each, interleaved at random (RunBenchmarks), so that a busy spell of the machine
// falls on both sides alike; the ratio is that of the medians.
constexpr int RatioRepetitions = 5;
BENCHMARK(ParseFormatOurs)
    ->Name(OursName)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->Repetitions(RatioRepetitions);
BENCHMARK(ParseFormatLibc)
    ->Name(LibcName)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->Repetitions(RatioRepetitions);
BENCHMARK(ConvertLiftProfile)
    ->Name("ConvertLift")
    ->Arg(4000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

// strtod + snprintf against ours, from the medians of their interleaved runs.
void PrintRatio(const liftconv::bench::MedianReporter& runs) {
  const std::optional<double> ours = runs.Median(OursName), libc = runs.Median(LibcName);
  if (!ours || !libc || *ours <= 0) return;
  std::cout << "strtod + snprintf(\"%.10f\") / ours on " << LineCount
            << " lift lines: " << *libc / *ours << "x (medians of " << runs.RunCount(OursName)
            << " and " << runs.RunCount(LibcName) << " runs: " << *ours << " ms and " << *libc
            << " ms)\n";
}

}  // namespace

int main(int argc, char** argv) {
  return liftconv::bench::RunBenchmarks(argc, argv, PrintRatio);
}
