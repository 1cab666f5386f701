// The page's work on one file, natively and in memory: bytes to pane text, the conversion, the
// figures and the plot, as the page's engine does them in the browser. bench/web/compare.sh sets
// this against the page in headless Chromium (target: the page, pick to finished, within 2 times
// this).
// Usage: web_bench FILE [benchmark options]   (FILE read once, before any timing)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/PaneConversion.h"
#include "curve/Figures.h"
#include "curve/LiftSummary.h"
#include "names/Names.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotSvg.h"

namespace {

std::string fileBytes;

void PageWork(benchmark::State& state) {
  for (auto _ : state) {
    const std::string paneText = liftconv::MakePaneText(fileBytes);
    const liftconv::PaneConversion conversion = liftconv::ConvertPaneText(paneText, '.');
    const auto peak = static_cast<std::ptrdiff_t>(conversion.peakIndex);
    const liftconv::LiftSummary summary = liftconv::SummarizeLift(conversion.profile, peak);
    benchmark::DoNotOptimize(liftconv::DescribeFigures(summary));
    liftconv::PlotOptions options;
    options.title = "large.txt";
    benchmark::DoNotOptimize(
        liftconv::PlotSvgElement(liftconv::LayOutPlot(conversion.profile, peak, options)));
    benchmark::DoNotOptimize(conversion.texts);
  }
}
BENCHMARK(PageWork)->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: web_bench FILE [benchmark options]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) {
    std::cerr << "web_bench: cannot read " << argv[1] << '\n';
    return 1;
  }
  fileBytes = std::move(bytes).str();
  argv[1] = argv[0];
  int count = argc - 1;
  benchmark::Initialize(&count, argv + 1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
