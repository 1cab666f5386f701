/*
 * Turns pane text into lift tables, with optional scaling, zeroing on the base circle and
 * resampling, and sums up the result. When none of the three is asked for, the text goes straight
 * through ConvertPaneText; otherwise the values are read, scaled, zeroed and resampled in that
 * order before the peak is found and the texts are built. A master lobe takes the same steps, so
 * that it can be compared with the tables. AddRigFigures runs after SummarizeLift because it reads
 * the heights and degrees already in the summary.
 */
#include "curve/RigConversion.h"

#include <algorithm>
#include <cmath>

#include "core/DoubleText.h"
#include "core/LiftTables.h"
#include "core/PaneLines.h"
#include "core/ValueText.h"
#include "curve/BaseCircle.h"
#include "curve/MasterLobe.h"
#include "curve/MotionCurves.h"
#include "curve/Resample.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

LiftProfile ReadValuesOf(std::string_view paneText, char decimalSymbol) {
  LiftProfileBuilder builder(decimalSymbol);
  ForEachPaneLine(paneText, [&builder](std::string_view line) { builder.Add(line); });
  return builder.Take();
}

// The values read brought to the tables' unit and zero, as the request asks.
std::optional<double> ScaleAndZero(LiftProfile& values, const RigRequest& request) {
  // Scaling comes first, so the base circle is sought, and its level returned, in the tables'
  // unit.
  if (request.scale) {
    ScaleAndShift(values, *request.scale, 0);
    // A finite value can overflow here: 1e300 times 1e10 is infinite. It is refused before
    // FindBaseCircle sees it, and the message counts the first such line from 1.
    const auto huge =
        std::find_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); });
    if (huge != values.end()) {
      throw ScaleError("the lift on line " + std::to_string(huge - values.begin() + 1) + " times " +
                       ShortNumber(*request.scale) + " is more than a number can hold");
    }
  }
  if (!request.zeroBase) return std::nullopt;
  const double level = FindBaseCircle(values).level;
  ScaleAndShift(values, 1, level);
  return level;
}

// Only the presence of a scale counts, so a scale of 1 also rebuilds. Motion, master and smoothing
// are left out because they touch only the summary.
bool RebuildsValues(const RigRequest& request) {
  return request.resampleStep || request.scale || request.zeroBase;
}

}  // namespace

// Refuses a curve whose lines times degrees overflow a double: 2 lines at 1e308 throw, 1 line
// passes. Without degrees per line there is nothing to check.
void RequireFiniteSpan(std::size_t lines, std::optional<double> degreesPerLine) {
  if (!degreesPerLine || std::isfinite(static_cast<double>(lines) * *degreesPerLine)) return;
  throw CurveSpanError(std::to_string(lines) + (lines == 1 ? " line" : " lines") + " at " +
                       ShortNumber(*degreesPerLine) +
                       " degrees per line span more degrees than a number can hold");
}

// With a step in the request, degreesPerLine must be set and `read` must not be empty; without one
// the values come back as a copy.
LiftProfile TableValues(const LiftProfile& read, std::optional<double> degreesPerLine,
                        const RigRequest& request) {
  if (!request.resampleStep) return read;
  const double step = *request.resampleStep;
  // Throws on every call, so the lines after it run only for a usable count. The span has one
  // interval fewer than there are lines: 5 lines at 2 degrees cover 8 degrees.
  const auto refuse = [&](const char* relation, const char* reason) {
    throw ResampleStepError("a step of " + ShortNumber(step) + " degrees is " + relation +
                            " the curve (" +
                            PersonNumber(static_cast<double>(read.size() - 1) * *degreesPerLine) +
                            " degrees)" + reason);
  };
  const std::size_t count = ResampledCount(read.size(), *degreesPerLine, step);
  if (count == 0) refuse("larger than", "");
  if (count > LiftProfile().max_size()) refuse("too small for", ": more values than can be held");
  return ResampleLift(read, *degreesPerLine, step);
}

LiftProfile MasterFromText(std::string_view paneText, char decimalSymbol,
                           std::optional<double> degreesPerLine, const RigRequest& request) {
  LiftProfile read = ReadValuesOf(paneText, decimalSymbol);
  RequirePeak(read);
  RequireFiniteSpan(read.size(), degreesPerLine);
  ScaleAndZero(read, request);
  return TableValues(read, degreesPerLine, request);
}

RigConversion ConvertRigText(std::string_view paneText, char decimalSymbol,
                             std::optional<double> degreesPerLine, const RigRequest& request) {
  RigConversion result;
  // On this road `read` is left unfilled and no base level is set: the tables' own profile is also
  // the values read.
  if (!RebuildsValues(request)) {
    result.tables = ConvertPaneText(paneText, decimalSymbol);
    RequireFiniteSpan(result.tables.profile.size(), degreesPerLine);
    return result;
  }
  result.read = ReadValuesOf(paneText, decimalSymbol);
  RequireFiniteSpan(result.read.size(), degreesPerLine);
  result.baseLevel = ScaleAndZero(result.read, request);
  result.resampled = request.resampleStep.has_value();
  // Without resampling the values read move on into the tables, so a long curve is held once;
  // `read` is needed only beside resampled tables.
  LiftProfile values =
      result.resampled ? TableValues(result.read, degreesPerLine, request) : std::move(result.read);
  const std::ptrdiff_t peak = RequirePeak(values);
  LiftTexts texts = BuildLiftTexts(values, peak);
  // Braces evaluate left to right, so the size is taken before the values move away.
  result.tables = PaneConversion{values.size(), static_cast<std::size_t>(peak), std::move(texts),
                                 std::move(values)};
  return result;
}

LiftSummary SummarizeRig(const RigConversion& conversion, SummaryOptions options,
                         const RigRequest& request) {
  if (conversion.resampled) {
    options.degreesPerLine = request.resampleStep;  // one value every step
    options.readValues = &conversion.read;
  }
  const PaneConversion& tables = conversion.tables;
  LiftSummary summary =
      SummarizeLift(tables.profile, static_cast<std::ptrdiff_t>(tables.peakIndex), options);
  AddRigFigures(conversion.ReadValues(), tables.profile, summary, request);
  summary.scale = request.scale;
  summary.baseLevel = conversion.baseLevel;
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
      {m.largestLine,
       "deviates from the master by " + FormatLiftValue(m.largestDeviation) + " on line " +
           std::to_string(m.largestLine) +
           (m.largestDegrees ? " (" + PersonNumber(*m.largestDegrees) + " degrees)" : "") +
           ", more than " + ShortNumber(*request.maxDeviation)});
  // The stable sort puts the new warning in line order, after those already on its line.
  std::stable_sort(summary.warnings.begin(), summary.warnings.end(),
                   [](const LiftWarning& a, const LiftWarning& b) { return a.line < b.line; });
}

}  // namespace liftconv
