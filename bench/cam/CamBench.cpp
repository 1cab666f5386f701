// What the cam's shape costs: a whole turn of 3,600 lines (0.1 degree a line) made for a flat
// face, turned into a roller's lift with the contour, its figures and checks (target: under
// 10 ms), and the contour alone. Each figure is printed after the run from CPU-time medians.
#include <benchmark/benchmark.h>

#include <cmath>
#include <iostream>
#include <numbers>
#include <optional>
#include <string>

#include "bench/support/BenchRun.h"
#include "cam/CamShape.h"
#include "cam/ContourFiles.h"

namespace {

constexpr double DegreesPerLine = 0.1;
constexpr std::size_t TurnLines = 3600;
constexpr double TargetMs = 10;

// A lobe of 10 over 150 degrees about 180, smooth into the base circle (a polynomial bump).
const liftconv::LiftProfile& Turn() {
  static const liftconv::LiftProfile lift = [] {
    liftconv::LiftProfile values;
    for (std::size_t i = 0; i < TurnLines; ++i) {
      const double y = (static_cast<double>(i) * DegreesPerLine - 180) / 75;
      const double q = 1 - y * y;
      values.push_back(std::abs(y) < 1 ? 10 * q * q * q * q : 0.0);
    }
    return values;
  }();
  return lift;
}

liftconv::CamRequest Request(std::optional<liftconv::Follower> to) {
  liftconv::CamRequest request;
  request.baseCircle = 18;
  request.from = {liftconv::FollowerKind::Flat, 0};
  request.to = to;
  request.degreesPerLine = DegreesPerLine;
  request.wholeTurn = true;
  request.wheelRadius = 100;
  return request;
}

// The conversion with the contour, its files' text and every figure and check.
void ConvertToRoller(benchmark::State& state) {
  const liftconv::CamRequest request =
      Request(liftconv::Follower{liftconv::FollowerKind::Roller, 8});
  for (auto _ : state) {
    liftconv::CamShape shape = liftconv::WorkOutCam(Turn(), request);
    std::string csv = liftconv::ContourCsv(shape);
    std::string dxf = liftconv::ContourDxf(shape);
    benchmark::DoNotOptimize(shape);
    benchmark::DoNotOptimize(csv);
    benchmark::DoNotOptimize(dxf);
  }
}

// The contour and its figures, no follower to convert to.
void ContourOnly(benchmark::State& state) {
  const liftconv::CamRequest request = Request(std::nullopt);
  for (auto _ : state) {
    liftconv::CamShape shape = liftconv::WorkOutCam(Turn(), request);
    benchmark::DoNotOptimize(shape);
  }
}

constexpr int Repetitions = 5;
BENCHMARK(ConvertToRoller)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);
BENCHMARK(ContourOnly)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions);

void PrintFigures(const liftconv::bench::MedianReporter& runs) {
  if (const std::optional<double> ms = runs.Median("ConvertToRoller"))
    std::cout << "3,600 lines, flat face to a roller, with the contour: " << *ms
              << " ms (target under " << TargetMs << " ms)\n";
  if (const std::optional<double> ms = runs.Median("ContourOnly"))
    std::cout << "the contour and its figures alone: " << *ms << " ms\n";
}

}  // namespace

int main(int argc, char** argv) {
  return liftconv::bench::RunBenchmarks(argc, argv, PrintFigures);
}
