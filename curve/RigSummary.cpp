#include "curve/RigSummary.h"

#include <algorithm>

#include "core/ValueText.h"
#include "curve/MasterLobe.h"
#include "curve/MotionCurves.h"
#include "text/PersonNumbers.h"

namespace liftconv {

LiftSummary SummarizeRig(const RigConversion& conversion, SummaryOptions options,
                         const RigRequest& request) {
  if (conversion.degreesPerLine) options.degreesPerLine = conversion.degreesPerLine;
  if (conversion.resampled) {
    // One value every step, or a degree for a whole turn.
    options.degreesPerLine = request.resampleStep ? request.resampleStep : 1.0;
    options.readValues = &conversion.read;
  }
  if (!conversion.readLines.empty()) options.readLines = &conversion.readLines;
  const PaneConversion& tables = conversion.tables;
  LiftSummary summary =
      SummarizeLift(tables.profile, static_cast<std::ptrdiff_t>(tables.peakIndex), options);
  AddRigFigures(conversion.ReadValues(), tables.profile, summary, request);
  summary.scale = request.scale;
  summary.baseLevel = conversion.baseLevel;
  if (conversion.headerLines > 0) summary.headerLines = conversion.headerLines;
  summary.turnedDegrees = conversion.turnedDegrees;
  return summary;
}

void AddRigFigures(const LiftProfile& read, const LiftProfile& values, LiftSummary& summary,
                   const RigRequest& request) {
  if (request.resampleStep) summary.readLines = read.size();
  summary.smoothWindow = request.smoothWindow;
  if (request.motion) summary.motion = SummarizeMotion(values, summary, request.smoothWindow);
  if (!request.master) return;
  MasterOptions options;
  if (!summary.atHeights.empty()) options.alignHeight = summary.atHeights.front().height;
  options.degreesPerLine = summary.degreesPerLine;
  summary.master = CompareWithMaster(values, *request.master, options);
  summary.masterName = request.masterName;
  summary.maxDeviation = request.maxDeviation;
  const MasterComparison& m = *summary.master;
  if (!BeyondTolerance(m, request.maxDeviation)) return;
  summary.warnings.push_back(
      {m.largestLine, "deviates from the master by " + FormatLiftValue(m.largestDeviation) +
                          " on line " + std::to_string(m.largestLine) +
                          (m.largestDegrees ? " (" + PersonDegrees(*m.largestDegrees) + ")" : "") +
                          ", more than " + ShortNumber(*request.maxDeviation)});
  std::stable_sort(summary.warnings.begin(), summary.warnings.end(),
                   [](const LiftWarning& a, const LiftWarning& b) { return a.line < b.line; });
}

}  // namespace liftconv
