#include "rig/RigConversion.h"

#include <algorithm>
#include <cmath>

#include "core/DoubleText.h"
#include "core/LiftTables.h"
#include "core/PaneLines.h"
#include "core/ValueText.h"
#include "rig/BaseCircle.h"
#include "rig/LobeShape.h"
#include "rig/Resample.h"
#include "rig/RigTurn.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

LiftProfile ReadValuesOf(std::string_view paneText, char decimalSymbol) {
  LiftProfileBuilder builder(decimalSymbol);
  ForEachPaneLine(paneText, [&builder](std::string_view line) { builder.Add(line); });
  return builder.Take();
}

// The lifts brought to the tables' unit (--scale).
void Scale(LiftProfile& values, const RigRequest& request) {
  if (!request.scale) return;
  ScaleAndShift(values, *request.scale, 0);
  const auto huge =
      std::find_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); });
  if (huge != values.end()) {
    throw ScaleError("the lift on line " + std::to_string(huge - values.begin() + 1) + " times " +
                     ShortNumber(*request.scale) + " is more than a number can hold");
  }
}

// The base circle's level taken off (--zero-base).
std::optional<double> Zero(LiftProfile& values, const RigRequest& request) {
  if (!request.zeroBase) return std::nullopt;
  const double level = FindBaseCircle(values).level;
  ScaleAndShift(values, 1, level);
  return level;
}

// What is read off a lobe's flanks needs a lobe: the motion curves, the comparison with a master.
void RequireLobeFor(const LiftProfile& values, const RigRequest& request) {
  if (request.motion) RequireLobe(values, "motion curves");
  if (request.master) RequireLobe(values, "a comparison with a master");
}

bool RebuildsValues(const RigRequest& request) {
  return request.resampleStep || request.scale || request.zeroBase || request.columns ||
         request.turn;
}

// A rig file's curve as read: its values, the angles of uneven columns (from the first, 0),
// the degrees per line, and the file's line of each value where it is not i + 1.
struct ReadCurve {
  LiftProfile values;
  std::optional<LiftProfile> angles;
  std::optional<double> degreesPerLine;
  std::size_t headerLines = 0;
  std::optional<std::size_t> decimalCommaLine;
  std::vector<std::size_t> lines;
  double firstAngle = 0;  // the first line's angle in its column
};

ReadCurve ReadCurveOf(std::string_view paneText, char decimalSymbol,
                      std::optional<double> degreesPerLine, const RigRequest& request) {
  ReadCurve curve;
  if (!request.columns) {
    curve.values = ReadValuesOf(paneText, decimalSymbol);
    curve.degreesPerLine = degreesPerLine;
  } else {
    ColumnValues columns =
        ReadLiftColumns(paneText, decimalSymbol, *request.columns, request.decimalCommas);
    curve.headerLines = columns.headerLines;
    curve.decimalCommaLine = columns.decimalCommaLine;
    if (columns.headerLines > 0 || columns.falling) {
      curve.lines.resize(columns.lifts.size());
      for (std::size_t i = 0; i < curve.lines.size(); ++i) curve.lines[i] = columns.LineOf(i);
    }
    curve.degreesPerLine = EvenStep(columns.angles);
    if (!columns.angles.empty()) curve.firstAngle = columns.angles.front();
    if (!curve.degreesPerLine && columns.angles.size() > 1) {
      if (!request.resampleStep) {
        const AngleSteps steps = StepsOf(columns.angles);
        throw UnevenAnglesError("the angles are not evenly spaced (" +
                                PersonNumber(steps.smallest) + " to " +
                                PersonDegrees(steps.largest) + ")");
      }
      const double first = columns.angles.front();
      for (double& angle : columns.angles) angle -= first;
      if (!std::isfinite(columns.angles.back())) {
        throw CurveSpanError("the angles span more degrees than a number can hold",
                             Setting::Columns);
      }
      curve.angles = std::move(columns.angles);
    }
    curve.values = std::move(columns.lifts);
    // Even angles whose lines span more than a number can hold are the columns' fault, however
    // the step between them came out (x87 holds their difference where a double cannot).
    const bool finite =
        !curve.degreesPerLine ||
        std::isfinite(static_cast<double>(curve.values.size()) * *curve.degreesPerLine);
    if (!finite) {
      throw CurveSpanError("the angles span more degrees than a number can hold", Setting::Columns);
    }
  }
  RequireFiniteSpan(curve.values.size(), curve.degreesPerLine);
  return curve;
}

// The angles of the curve's lines, from the first (0).
LiftProfile AnglesOf(const ReadCurve& curve) {
  if (curve.angles) return *curve.angles;
  LiftProfile angles(curve.values.size());
  const double step = curve.degreesPerLine.value_or(1);
  for (std::size_t i = 0; i < angles.size(); ++i) angles[i] = static_cast<double>(i) * step;
  return angles;
}

// The values every step degrees, or a ResampleStepError.
LiftProfile ResampledValues(const ReadCurve& curve, double step) {
  const double span = curve.angles           ? curve.angles->back()
                      : curve.values.empty() ? 0
                                             : static_cast<double>(curve.values.size() - 1) *
                                                   curve.degreesPerLine.value_or(0);
  const auto refuse = [&](const char* relation, const char* reason) {
    throw ResampleStepError("a step of " + ShortNumber(step) + " degrees is " + relation +
                            " the curve (" + PersonDegrees(span) + ")" + reason);
  };
  // A line alone has no span to resample: that is the file's fault, not the step's.
  if (curve.values.size() < 2) throw ShortLobeError("one line is too short to resample");
  const std::size_t count = ResampledSpanCount(span, step);
  if (count == 0) refuse("larger than", "");
  if (!WithinResampleBound(count)) {
    refuse("too small for",
           (": more than " + std::to_string(MostResampledValues) + " values").c_str());
  }
  if (curve.angles) return ResampleAtAngles(*curve.angles, curve.values, step);
  return ResampleLift(curve.values, *curve.degreesPerLine, step);
}

// A whole turn's values, one a degree, rotated so that the peak stands on the S96 table's peak
// row; the values read (and their lines) rotated with them, from the line read at the angle
// that now comes first.
struct TurnedCurve {
  LiftProfile values;
  std::size_t shift = 0;  // degrees
};

TurnedCurve TurnCurve(ReadCurve& curve, const RigRequest& request) {
  const auto refuse = [&](const std::string& read) {
    throw TurnError("a whole turn needs one value a degree, " + std::to_string(TurnDegrees) +
                    " in all, not " + read);
  };
  // Lines without angles are a degree apart when they are a turn's 360 (with its repeat, 361).
  if (!curve.angles && !curve.degreesPerLine) {
    if (curve.values.size() != TurnDegrees && curve.values.size() != TurnDegrees + 1)
      refuse(Plural(curve.values.size(), " line", " lines"));
    curve.degreesPerLine = 1;
  }
  LiftProfile angles = AnglesOf(curve);
  const std::size_t before = curve.values.size();
  TakeTurn(angles, curve.values);
  if (curve.values.size() < before && !curve.lines.empty()) curve.lines.pop_back();
  const bool everyDegree =
      !request.resampleStep && curve.degreesPerLine == 1.0 && curve.values.size() == TurnDegrees;
  if (!everyDegree && request.resampleStep != 1.0) {
    refuse(
        Plural(curve.values.size(), " line", " lines") +
        (curve.degreesPerLine ? " at " + PersonDegrees(*curve.degreesPerLine) + " per line" : "") +
        (request.resampleStep
             ? " resampled every " + ShortNumber(*request.resampleStep) + " degrees"
             : ""));
  }
  TurnedCurve turned;
  LiftProfile values = everyDegree ? curve.values : TurnValuesEveryDegree(angles, curve.values);
  turned.shift = TurnShift(values);
  turned.values = Rotated(values, turned.shift);
  // The line read at the angle now first, or the first after it.
  const auto first = static_cast<std::size_t>(
      std::lower_bound(angles.begin(), angles.end(), static_cast<double>(turned.shift) - 1e-9) -
      angles.begin());
  const std::size_t readShift = first % curve.values.size();
  if (curve.lines.empty()) {
    curve.lines.resize(curve.values.size());
    for (std::size_t i = 0; i < curve.lines.size(); ++i) curve.lines[i] = i + 1;
  }
  curve.lines = [&] {
    std::vector<std::size_t> lines(curve.lines.size());
    for (std::size_t j = 0; j < lines.size(); ++j)
      lines[j] = curve.lines[(j + readShift) % lines.size()];
    return lines;
  }();
  curve.values = Rotated(curve.values, readShift);
  return turned;
}

}  // namespace

void RequireFiniteSpan(std::size_t lines, std::optional<double> degreesPerLine) {
  if (!degreesPerLine || std::isfinite(static_cast<double>(lines) * *degreesPerLine)) return;
  throw CurveSpanError(std::to_string(lines) + (lines == 1 ? " line" : " lines") + " at " +
                       ShortNumber(*degreesPerLine) +
                       " degrees per line span more degrees than a number can hold");
}

namespace {

// The values the tables are built from, and the curve read brought to the same unit and zero.
LiftProfile BuildValues(ReadCurve& curve, const RigRequest& request, RigConversion* result) {
  Scale(curve.values, request);
  std::optional<TurnedCurve> turned;
  if (request.turn) turned = TurnCurve(curve, request);
  // The level is that of the values read, (turned, so that the lobe is whole); it comes off the
  // values made from them too, whose cubic it shifts as a whole.
  const std::optional<double> level = Zero(curve.values, request);
  LiftProfile values;
  if (turned) {
    values = std::move(turned->values);
    if (level) ScaleAndShift(values, 1, *level);
  } else if (request.resampleStep) {
    values = ResampledValues(curve, *request.resampleStep);
  } else {
    values = std::move(curve.values);  // not kept: the tables hold them
  }
  if (result) {
    result->baseLevel = level;
    result->degreesPerLine = curve.degreesPerLine;
    result->headerLines = curve.headerLines;
    result->decimalCommaLine = curve.decimalCommaLine;
    result->firstAngle = curve.firstAngle;
    if (turned) result->turnedDegrees = static_cast<double>(turned->shift);
    result->readLines = std::move(curve.lines);
  }
  return values;
}

}  // namespace

LiftProfile MasterFromText(std::string_view paneText, char decimalSymbol,
                           std::optional<double> degreesPerLine, const RigRequest& request) {
  ReadCurve curve = ReadCurveOf(paneText, decimalSymbol, degreesPerLine, request);
  RequirePeak(curve.values);
  LiftProfile master = BuildValues(curve, request, nullptr);
  RequireLobe(master, "a master");
  // A master shorter than a few values, or than the smoothing window, aligns by chance alone.
  const std::size_t least = std::max(LeastMasterValues, request.smoothWindow);
  if (master.size() < least) {
    throw ShortLobeError("a master of " + std::to_string(master.size()) +
                         " values is too short: it needs at least " + std::to_string(least) +
                         (least > LeastMasterValues ? ", the smoothing window's points" : ""));
  }
  return master;
}

RigConversion ConvertRigText(std::string_view paneText, char decimalSymbol,
                             std::optional<double> degreesPerLine, const RigRequest& request,
                             const RunBoth& runBoth) {
  RigConversion result;
  if (!RebuildsValues(request)) {
    if (!request.holdTexts) {
      result.tables = ConvertPaneValues(paneText, decimalSymbol, runBoth);
    } else {
      result.tables = runBoth ? ConvertPaneText(paneText, decimalSymbol, runBoth)
                              : ConvertPaneText(paneText, decimalSymbol);
    }
    RequireFiniteSpan(result.tables.profile.size(), degreesPerLine);
    result.degreesPerLine = degreesPerLine;
    RequireLobeFor(result.tables.profile, request);
    return result;
  }
  ReadCurve curve = ReadCurveOf(paneText, decimalSymbol, degreesPerLine, request);
  // A file of no line is told so before what is asked of its lines.
  if (curve.values.empty()) RequirePeak(curve.values);
  result.resampled = request.resampleStep.has_value() || request.turn;
  LiftProfile values = BuildValues(curve, request, &result);
  if (result.resampled) result.read = std::move(curve.values);
  const std::ptrdiff_t peak = RequirePeak(values);
  LiftTexts texts = request.holdTexts ? BuildLiftTexts(values, peak) : LiftTexts{};
  result.tables = PaneConversion{values.size(), static_cast<std::size_t>(peak), std::move(texts),
                                 std::move(values)};
  RequireLobeFor(result.tables.profile, request);
  return result;
}

}  // namespace liftconv
