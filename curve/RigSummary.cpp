/*
 * Sums up a converted lobe and tells the motion extremes and the largest master deviation by the
 * file's lines instead of the tables'. SummarizeRig first sets the degrees and angles that fit the
 * tables, then lets SummarizeLift fill the summary and hands it to AddRigFigures, which works from
 * its heights and degrees and so must come after. Both functions append warnings to that one
 * summary and keep them in line order.
 */
#include "curve/RigSummary.h"

#include <algorithm>
#include <cmath>

#include "core/ValueText.h"
#include "curve/MasterLobe.h"
#include "curve/MotionCurves.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

void SortWarnings(LiftSummary& summary) {
  std::stable_sort(summary.warnings.begin(), summary.warnings.end(),
                   [](const LiftWarning& a, const LiftWarning& b) { return a.line < b.line; });
}

}  // namespace

LiftSummary SummarizeRig(const RigConversion& conversion, SummaryOptions options,
                         const RigRequest& request) {
  // Later settings win: the conversion's degrees replace the user's, and the spacing of resampled
  // tables replaces both. The pointers set below reach into `conversion`, so it must stay alive
  // while `options` is used.
  if (conversion.degreesPerLine) options.degreesPerLine = conversion.degreesPerLine;
  if (conversion.resampled) {
    // One value every step, or a degree for a whole turn.
    options.degreesPerLine = request.resampleStep ? request.resampleStep : 1.0;
    options.readValues = &conversion.read;
    options.profileAngles = &conversion.tableAngles;
  }
  options.readAngles = &conversion.readAngles;
  const PaneConversion& tables = conversion.tables;
  LiftSummary summary =
      SummarizeLift(tables.profile, static_cast<std::ptrdiff_t>(tables.peakIndex), options);
  AddRigFigures(conversion.ReadValues(), tables.profile, summary, request, &conversion.readAngles,
                &conversion.TableAngles());
  summary.scale = request.scale;
  summary.baseLevel = conversion.baseLevel;
  if (conversion.headerLines > 0) summary.headerLines = conversion.headerLines;
  summary.turnedDegrees = conversion.turnedDegrees;
  if (const std::optional<TurnRepeat>& repeat = conversion.turnRepeat) {
    // The tolerance grows with the peak: a peak of 10 and a monotonyTolerance of 0.00001 give
    // 0.0001, so lifts of 0.013 and 0.01, which are 0.003 apart, are warned about.
    const double tolerance = std::fabs(summary.peakValue) * options.monotonyTolerance;
    if (std::fabs(repeat->last - repeat->first) > tolerance) {
      summary.warnings.push_back(
          {repeat->line, "the last line repeats the first a turn on, but its lift " +
                             FormatLiftValue(repeat->last) + " differs from the first's " +
                             FormatLiftValue(repeat->first) + " by more than the tolerance (" +
                             FormatLiftValue(tolerance) + "); the first is kept"});
    }
  }
  // Needed although AddRigFigures sorts too: it does so only after adding its own warning, and the
  // one above comes later.
  SortWarnings(summary);
  return summary;
}

void AddRigFigures(const LiftProfile& read, const LiftProfile& values, LiftSummary& summary,
                   const RigRequest& request, const CurveAngles* readAngles,
                   const CurveAngles* valueAngles) {
  if (request.resampleStep) summary.readLines = read.size();
  summary.smoothWindow = request.smoothWindow;
  const CurveAngles plain = summary.degreesPerLine
                                ? CurveAngles::Even(values.size(), 0, *summary.degreesPerLine)
                                : CurveAngles::Lines(values.size());
  const CurvePlaces places(valueAngles ? *valueAngles : plain, readAngles ? *readAngles : plain);
  // A derived curve's extreme on its value, as the file has it.
  const auto told = [&](MotionExtreme& e) {
    // Lines count from 1 and Of takes an index from 0, so `line` must be at least 1. Afterwards it
    // names a line of the file and no longer a place in `values`, so each extreme may be
    // translated only once.
    const CurvePlace place = places.Of(e.line - 1);
    e.line = place.line;
    e.degrees = place.degrees;
    e.nearest = place.nearest;
  };
  if (request.motion) {
    summary.motion = SummarizeMotion(values, summary, request.smoothWindow, valueAngles);
    MotionFigures& m = *summary.motion;
    for (MotionExtreme* e :
         {&m.openingVelocity, &m.closingVelocity, &m.positiveAcceleration, &m.negativeAcceleration})
      told(*e);
  }
  if (!request.master) return;
  MasterOptions options;
  if (!summary.atHeights.empty()) options.alignHeight = summary.atHeights.front().height;
  options.degreesPerLine = summary.degreesPerLine;
  summary.master = CompareWithMaster(values, *request.master, options);
  summary.masterName = request.masterName;
  summary.maxDeviation = request.maxDeviation;
  MasterComparison& m = *summary.master;
  // Translated before the tolerance test, so that the summary and the warning name the same line.
  if (m.compared) {
    const CurvePlace place = places.Of(m.largestLine - 1);
    m.largestLine = place.line;
    m.largestDegrees = place.degrees;
    m.largestNearest = place.nearest;
  }
  // BeyondTolerance has to be false when no maxDeviation is given, since the message below reads
  // its value.
  if (!BeyondTolerance(m, request.maxDeviation)) return;
  const CurvePlace place{m.largestLine, m.largestDegrees, m.largestNearest};
  summary.warnings.push_back({m.largestLine, "deviates from the master by " +
                                                 FormatLiftValue(m.largestDeviation) + " on " +
                                                 PlaceWithDegreesText(place) + ", more than " +
                                                 ShortNumber(*request.maxDeviation)});
  SortWarnings(summary);
}

}  // namespace liftconv
