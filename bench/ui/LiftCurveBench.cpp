// The curve window's work: drawing the plot of a long curve, as every resize does (the layout
// made again, then painted), and showing the curve of a file just opened (its lines read into
// values, the figures and warnings, the first paint).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include <QImage>
#include <QPainter>

#include "core/LiftTables.h"
#include "platform/Forms.h"
#include "ui/Lift1.h"
#include "ui/LiftCurve.h"
#include "ui/LiftPlotView.h"
#include "ui/PainterCanvas.h"

namespace liftconv {
namespace {

// The plot's share of the curve window at its first size.
constexpr int PlotWidth = 700;
constexpr int PlotHeight = 456;

// `count` values of one smooth lift event between two base circles, with a little noise so
// that every pixel column holds a spread of values.
LineList LiftLines(int count) {
  const double pi = std::acos(-1.0);
  LineList lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double u = (static_cast<double>(i) / count - 0.05) / 0.9;
    const double lift = u > 0 && u < 1 ? 9.25 * std::pow(std::sin(pi * u), 2) : 0.0;
    char line[32];
    std::snprintf(line, sizeof line, "%.4f", lift + 0.001 * (i % 7));
    lines.emplace_back(line);
  }
  return lines;
}

void LayOutAndPaint(benchmark::State& state) {
  const LiftProfile profile = BuildLiftProfile(LiftLines(static_cast<int>(state.range(0))));
  const std::ptrdiff_t peak = RequirePeak(profile);
  const auto scale = static_cast<double>(state.range(1));
  QImage image(static_cast<int>(PlotWidth * scale), static_cast<int>(PlotHeight * scale),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  PlotOptions options;
  options.width = PlotWidth;
  options.height = PlotHeight;
  options.title = "bench.txt";
  for (auto _ : state) {
    const PlotLayout layout = LayOutPlot(profile, peak, options);
    QPainter painter(&image);
    PaintPlot(painter, layout);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

// From the values that "Open File" hands over to the curve on the screen.
void ShowCurveOfANewFile(benchmark::State& state) {
  const LiftProfile values = BuildLiftProfile(LiftLines(static_cast<int>(state.range(0))));
  const std::ptrdiff_t peak = RequirePeak(values);
  static TForm1* form = new TForm1;
  LiftCurve& curve = LiftCurve::Of(*form);
  curve.Show();
  for (auto _ : state) {
    state.PauseTiming();
    LiftProfile handed = values;  // "Open File" moves its own copy in
    state.ResumeTiming();
    curve.Follow("bench.txt", std::move(handed), peak);
    benchmark::DoNotOptimize(curve.Window()->Plot()->grab());
  }
}

BENCHMARK(LayOutAndPaint)
    ->ArgsProduct({{4000, 1000000}, {1, 2}})
    ->ArgNames({"values", "scale"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ShowCurveOfANewFile)->Arg(4000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace liftconv
