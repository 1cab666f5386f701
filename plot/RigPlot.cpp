#include "plot/RigPlot.h"

#include <utility>

#include "curve/MotionCurves.h"

namespace liftconv {

PlotOptions RigPlotOptions(std::string title, const RigConversion& conversion,
                           const SummaryOptions& summary, const RigRequest& rig,
                           std::optional<MasterComparison> comparison) {
  // The degrees per line of the lines read: as given, or of a file's even column angles, or
  // one for a whole turn read a degree a line.
  SummaryOptions read = summary;
  if (conversion.degreesPerLine) read.degreesPerLine = conversion.degreesPerLine;
  PlotOptions plot =
      RigPlotOptions(std::move(title), conversion.tables.profile, read, rig, std::move(comparison));
  if (conversion.resampled) {
    // A whole turn is resampled to one value a degree, asked for or not. Angles not evenly
    // spaced have no one step: the lines read are spread evenly over the values made.
    const double step = rig.resampleStep.value_or(1);
    const std::size_t made = conversion.tables.profile.size(), lines = conversion.read.size();
    const double linesPerRead = read.degreesPerLine ? *read.degreesPerLine / step
                                : lines > 1
                                    ? static_cast<double>(made - 1) / static_cast<double>(lines - 1)
                                    : 1;
    plot.measured = PlotMeasured{conversion.read, linesPerRead};
  }
  return plot;
}

PlotOptions RigPlotOptions(std::string title, const LiftProfile& values,
                           const SummaryOptions& summary, const RigRequest& rig,
                           std::optional<MasterComparison> comparison) {
  PlotOptions plot;
  plot.title = std::move(title);
  plot.checkingHeights = summary.checkingHeights;
  plot.degreesPerLine = rig.resampleStep ? rig.resampleStep : summary.degreesPerLine;
  if (rig.motion) {
    MotionCurves motion = DeriveMotion(values, plot.degreesPerLine, rig.smoothWindow);
    plot.velocity = std::move(motion.velocity);
    plot.acceleration = std::move(motion.acceleration);
  }
  if (rig.master) {
    if (!comparison) {
      MasterOptions options;
      if (!plot.checkingHeights.empty()) options.alignHeight = plot.checkingHeights.front();
      options.degreesPerLine = plot.degreesPerLine;
      comparison = CompareWithMaster(values, *rig.master, options);
    }
    if (comparison->compared) {
      plot.master = PlotMaster{*rig.master, comparison->shift, std::move(comparison->deviation),
                               rig.maxDeviation};
    }
  }
  return plot;
}

}  // namespace liftconv
