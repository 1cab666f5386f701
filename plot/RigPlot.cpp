#include "plot/RigPlot.h"

#include <utility>

#include "curve/MotionCurves.h"

namespace liftconv {

PlotOptions RigPlotOptions(std::string title, const RigConversion& conversion,
                           const SummaryOptions& summary, const RigRequest& rig,
                           std::optional<MasterComparison> comparison) {
  PlotOptions plot = RigPlotOptions(std::move(title), conversion.tables.profile, summary, rig,
                                    std::move(comparison));
  if (conversion.resampled) {
    plot.measured = PlotMeasured{conversion.read, *summary.degreesPerLine / *rig.resampleStep};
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
