/*
 * Prepares the values a table is built from, gathers the rig's figures about them and words those
 * figures as lines of text. TableValues resamples lift files and the master alike, so both end up
 * on the same step before they are compared. RigFiguresOf then takes those values with their
 * summary, fills a RigFigures and may add a warning to the summary. DescribeRigFigures only
 * formats what that struct holds, and an empty optional in it drops its line or changes its
 * wording.
 */
#include "cli/RigFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cli/ConvertFile.h"
#include "core/LiftTables.h"
#include "core/PaneLines.h"
#include "core/ValueText.h"
#include "curve/Resample.h"
#include "files/LiftFile.h"

namespace liftconv {
namespace {

std::string Degrees(double value) {
  return FigureNumber(value) + " degrees";
}

// "line 121 (120 degrees)", or "line 121" without degrees.
std::string Where(const MotionExtreme& e) {
  return "line " + std::to_string(e.line) + (e.degrees ? " (" + Degrees(*e.degrees) + ")" : "");
}

std::string HeightName(const std::vector<double>& heights, std::size_t index) {
  return "at " + ShortNumber(heights[index]);
}

}  // namespace

// Rounds to six significant digits by printing and reading back, so that ShortNumber gets a value
// without the noise of the arithmetic: 1234.5678 is printed as "1234.57" and read as 1234.57.
// snprintf and strtod follow the same locale, so the decimal point agrees between them.
std::string FigureNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return ShortNumber(std::strtod(buffer, nullptr));
}

LiftProfile TableValues(const LiftProfile& read, std::optional<double> degreesPerLine,
                        const RigRequest& request) {
  // From here on degreesPerLine is dereferenced unchecked: a request with a step must come with
  // degrees per line.
  if (!request.resampleStep) return read;
  const double step = *request.resampleStep;
  if (ResampledCount(read.size(), *degreesPerLine, step) == 0) {
    // The curve's length counts the gaps between values, one fewer than the values: 11 values at
    // 0.5 degrees span 5 degrees.
    throw RigUsageError("option '--resample': a step of " + ShortNumber(step) +
                        " degrees is larger than the curve (" +
                        FigureNumber(static_cast<double>(read.size() - 1) * *degreesPerLine) +
                        " degrees)");
  }
  return ResampleLift(read, *degreesPerLine, step);
}

LiftProfile ReadMaster(const std::string& fileName, char decimalSymbol,
                       std::optional<double> degreesPerLine, const RigRequest& request) {
  LiftProfile read;
  try {
    const std::string text = ReadPaneText(fileName);
    LiftProfileBuilder builder(decimalSymbol);
    ForEachPaneLine(text, [&builder](std::string_view line) { builder.Add(line); });
    read = builder.Take();
    // Called only for its failure: a master without a peak is refused here, on the values as read,
    // before resampling.
    RequirePeak(read);
  } catch (const std::exception& failure) {
    throw UsageError("option '--reference': " + FailureLine(fileName, failure));
  }
  // Kept outside the try block so that a step larger than the master's curve keeps its
  // '--resample' message instead of being reworded as a '--reference' failure.
  return TableValues(read, degreesPerLine, request);
}

// The summary must describe `values`, not `read`, because its degrees per line and heights are
// applied to `values` below. Besides returning the figures, this changes summary.warnings.
RigFigures RigFiguresOf(const LiftProfile& read, const LiftProfile& values, LiftSummary& summary,
                        const RigRequest& request) {
  RigFigures f;
  f.readLines = read.size();
  f.resampleStep = request.resampleStep;
  f.tableValues = values.size();
  f.smoothWindow = request.smoothWindow;
  f.degreesPerLine = summary.degreesPerLine;
  if (request.motion) f.motion = SummarizeMotion(values, summary, request.smoothWindow);
  if (request.master) {
    MasterOptions options;
    // The first height asked for is the one the lobes are aligned at; with no heights, the default
    // of MasterOptions stays.
    if (!summary.atHeights.empty()) options.alignHeight = summary.atHeights.front().height;
    options.degreesPerLine = summary.degreesPerLine;
    f.master = CompareWithMaster(values, *request.master, options);
    f.masterName = request.masterName;
    f.maxDeviation = request.maxDeviation;
    const MasterComparison& m = *f.master;
    // The sign is ignored and the limit itself is allowed: with a limit of 0.01, a deviation of
    // -0.02 warns and one of exactly 0.01 does not.
    if (request.maxDeviation && m.compared &&
        std::fabs(m.largestDeviation) > *request.maxDeviation) {
      summary.warnings.push_back(
          {m.largestLine, "deviates from the master by " + FormatLiftValue(m.largestDeviation) +
                              " on line " + std::to_string(m.largestLine) +
                              (m.largestDegrees ? " (" + Degrees(*m.largestDegrees) + ")" : "") +
                              ", more than " + ShortNumber(*request.maxDeviation)});
      // The new warning was appended last, so sorting moves it to its line; being stable, the sort
      // leaves it after earlier warnings for the same line.
      std::stable_sort(summary.warnings.begin(), summary.warnings.end(),
                       [](const LiftWarning& a, const LiftWarning& b) { return a.line < b.line; });
    }
  }
  return f;
}

// `heights` must be the list the areas were computed for, in the same order, since areas and
// heights are paired by index alone.
std::vector<std::string> DescribeRigFigures(const RigFigures& f,
                                            const std::vector<double>& heights) {
  std::vector<std::string> lines;
  const char* per = f.degreesPerLine ? "degree" : "line";
  const std::string unit = f.degreesPerLine ? "degrees" : "lines";
  if (f.resampleStep) {
    lines.push_back("resampled: " + std::to_string(f.readLines) + " lines read, " +
                    std::to_string(f.tableValues) + " values every " +
                    ShortNumber(*f.resampleStep) + (*f.resampleStep == 1 ? " degree" : " degrees"));
  }
  if (f.motion) {
    const MotionFigures& m = *f.motion;
    lines.push_back("velocity: opening " + FigureNumber(m.openingVelocity.value) + " on " +
                    Where(m.openingVelocity) + ", closing " +
                    FigureNumber(m.closingVelocity.value) + " on " + Where(m.closingVelocity) +
                    ", per " + per +
                    (f.smoothWindow > 1 ? "; smoothed over " + std::to_string(f.smoothWindow) +
                                              " points (Savitzky-Golay, quadratic)"
                                        : ""));
    lines.push_back("acceleration: largest " + FigureNumber(m.positiveAcceleration.value) + " on " +
                    Where(m.positiveAcceleration) + ", most negative " +
                    FigureNumber(m.negativeAcceleration.value) + " on " +
                    Where(m.negativeAcceleration) + ", per " + per + " squared");
    std::string area =
        "lift area: above zero " + (m.areaAboveZero ? FigureNumber(*m.areaAboveZero) : "none");
    // Stops at the shorter of the two lists, so a missing height drops its area rather than
    // reading past the end.
    for (std::size_t k = 0; k < m.areaAtHeights.size() && k < heights.size(); ++k) {
      area += ", " + HeightName(heights, k) + ": " +
              (m.areaAtHeights[k] ? FigureNumber(*m.areaAtHeights[k]) : "not reached");
    }
    lines.push_back(area + " (lift x " + unit + ")");
    // The label reads heights[0] without a check, so an intensity may only be set when there is at
    // least one height.
    if (m.intensity) {
      lines.push_back("intensity: " + FigureNumber(*m.intensity) + " " + unit +
                      " (above zero minus " + HeightName(heights, 0) + ")");
    }
  }
  if (f.master) {
    const MasterComparison& m = *f.master;
    std::string line = "master: '" + EscapeControls(f.masterName) + "', ";
    // Without a common alignment height the other fields carry no result, so none of them is
    // printed.
    if (!m.compared) {
      line += "nothing to compare (the alignment height is not reached)";
    } else {
      line += "shift " + FigureNumber(m.shift) + (std::fabs(m.shift) == 1 ? " line" : " lines") +
              (m.shiftDegrees ? " (" + Degrees(*m.shiftDegrees) + ")" : "") +
              ", largest deviation " + FigureNumber(m.largestDeviation) + " on line " +
              std::to_string(m.largestLine) +
              (m.largestDegrees ? " (" + Degrees(*m.largestDegrees) + ")" : "") + ", rms " +
              FigureNumber(m.rmsDeviation);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace liftconv
