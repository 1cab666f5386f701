#include "plot/RigPlot.h"

#include <utility>

#include "curve/CurvePlace.h"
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
  const CurveAngles& made = conversion.TableAngles();
  plot.peakPlace =
      OnPlaceText(CurvePlaces(made, conversion.readAngles).Of(conversion.tables.peakIndex));
  if (conversion.resampled) {
    // Each value read on the plotted line its angle falls on among the values made (a whole
    // turn's, one a degree, asked for or not; those read past the turn's end a turn on).
    const CurveAngles& angles = conversion.readAngles;
    const double first = made.At(0), step = made.Step().value_or(1);
    PlotMeasured measured{conversion.read, std::vector<double>(angles.Count())};
    for (std::size_t i = 0; i < measured.lines.size(); ++i)
      measured.lines[i] = 1 + (angles.At(i) - first) / step;
    plot.measured = std::move(measured);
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
