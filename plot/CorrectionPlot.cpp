#include "plot/CorrectionPlot.h"

#include <algorithm>
#include <utility>

namespace liftconv {

PlotLayout LayOutCorrectionPlot(const Correction& correction, const LiftProfile& master,
                                std::string title, double width, double height) {
  PlotOptions options;
  options.width = width;
  options.height = height;
  options.title = std::move(title);
  options.degreesPerLine = correction.degreesPerLine;
  // On the master's lines: no shift between the mean and the master.
  options.master = PlotMaster{master, 0, correction.error, std::nullopt};
  options.correction = correction.correction;
  const LiftProfile& mean = correction.mean;
  // A mean of lobes below zero everywhere has no peak of the tables' kind: its highest line.
  const std::ptrdiff_t peak =
      FindPeak(mean).value_or(std::max_element(mean.begin(), mean.end()) - mean.begin());
  return LayOutPlot(mean, peak, options);
}

}  // namespace liftconv
