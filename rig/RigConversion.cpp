#include "rig/RigConversion.h"

#include <algorithm>
#include <cmath>

#include "core/DoubleText.h"
#include "core/LiftTables.h"
#include "core/PaneLines.h"
#include "core/ValueText.h"
#include "rig/BaseCircle.h"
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

// A rig file's curve as read: its values, the angles of uneven columns (from the first, 0),
// the degrees per line, and where each value stands in the file.
struct ReadCurve {
  LiftProfile values;
  std::optional<LiftProfile> angles;
  std::optional<double> degreesPerLine;  // cam degrees
  std::size_t headerLines = 0;
  CurveAngles places;  // each value's angle, as the file has it, and its file line
  std::optional<TurnRepeat> repeat;
};

// The lifts brought to the tables' unit (--scale).
void Scale(ReadCurve& curve, const RigRequest& request) {
  if (!request.scale) return;
  LiftProfile& values = curve.values;
  ScaleAndShift(values, *request.scale, 0);
  const auto huge =
      std::find_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); });
  if (huge != values.end()) {
    const auto index = static_cast<std::size_t>(huge - values.begin());
    throw ScaleError("the lift on line " + std::to_string(curve.places.LineOf(index)) + " times " +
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

// The turn's degrees, as the angles are read in cam degrees.
constexpr double TurnAngle = static_cast<double>(TurnDegrees);

bool RebuildsValues(const RigRequest& request) {
  return request.resampleStep || request.scale || request.zeroBase || request.columns ||
         request.turn;
}

// Crank degrees are twice cam degrees.
double CamDegrees(double angle, const RigRequest& request) {
  return request.crankDegrees ? angle / 2 : angle;
}

// The places of lines read one a line: a degrees per line apart from 0, or on their lines.
CurveAngles LinePlaces(std::size_t count, std::optional<double> degreesPerLine) {
  return degreesPerLine ? CurveAngles::Even(count, 0, *degreesPerLine) : CurveAngles::Lines(count);
}

ReadCurve ReadCurveOf(std::string_view paneText, char decimalSymbol,
                      std::optional<double> degreesPerLine, const RigRequest& request) {
  ReadCurve curve;
  if (!request.columns) {
    curve.values = ReadValuesOf(paneText, decimalSymbol);
    RequireFiniteSpan(curve.values.size(), degreesPerLine);
    if (degreesPerLine) curve.degreesPerLine = CamDegrees(*degreesPerLine, request);
    curve.places = LinePlaces(curve.values.size(), curve.degreesPerLine);
    return curve;
  }
  ColumnValues columns = ReadLiftColumns(paneText, decimalSymbol, *request.columns);
  curve.headerLines = columns.headerLines;
  if (request.crankDegrees)
    for (double& angle : columns.angles) angle /= 2;
  std::vector<std::size_t> lines;
  if (columns.headerLines > 0 || columns.falling) {
    lines.resize(columns.lifts.size());
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = columns.LineOf(i);
  }
  curve.degreesPerLine = EvenStep(columns.angles);
  const bool uneven = !curve.degreesPerLine && columns.angles.size() > 1;
  // The angles as the file has them; uneven ones are kept from the first as well, to resample.
  curve.places = CurveAngles::Listed(uneven ? columns.angles : std::move(columns.angles));
  curve.places.SetLines(std::move(lines));
  if (uneven) {
    if (!request.resampleStep) {
      const AngleSteps steps = StepsOf(columns.angles);
      throw UnevenAnglesError("the angles are not evenly spaced (" + PersonNumber(steps.smallest) +
                              " to " + PersonDegrees(steps.largest) + ")");
    }
    const double first = columns.angles.front();
    for (double& angle : columns.angles) angle -= first;
    if (!std::isfinite(columns.angles.back())) {
      throw CurveSpanError("the angles span more degrees than a number can hold");
    }
    curve.angles = std::move(columns.angles);
  }
  curve.values = std::move(columns.lifts);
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
  const std::size_t count = ResampledSpanCount(span, step);
  if (count == 0 || curve.values.size() < 2) refuse("larger than", "");
  if (count > LiftProfile().max_size()) refuse("too small for", ": more values than can be held");
  if (curve.angles) return ResampleAtAngles(*curve.angles, curve.values, step);
  return ResampleLift(curve.values, *curve.degreesPerLine, step);
}

// A whole turn's values, one a degree, rotated so that the peak stands on the S96 table's peak
// row; the values read (with their angles and lines) rotated with them, from the line read at
// the angle that now comes first.
struct TurnedCurve {
  LiftProfile values;
  std::size_t shift = 0;  // degrees
  double firstAngle = 0;  // of the first line read, before the turn
};

TurnedCurve TurnCurve(ReadCurve& curve, const RigRequest& request) {
  const auto refuse = [&](const std::string& read) {
    throw TurnError(TurnError::Why::NotEveryDegree, "a whole turn needs one value a degree, " +
                                                        std::to_string(TurnDegrees) +
                                                        " in all, not " + read);
  };
  // Lines without angles are a degree apart when they are a turn's 360 (with its repeat, 361);
  // in crank degrees, half a degree apart when they are its 720 (721).
  if (!curve.angles && !curve.degreesPerLine) {
    const std::size_t turnLines = request.crankDegrees ? 2 * TurnDegrees : TurnDegrees;
    if (curve.values.size() != turnLines && curve.values.size() != turnLines + 1)
      refuse(std::to_string(curve.values.size()) + " lines");
    curve.degreesPerLine = CamDegrees(1, request);
    curve.places = LinePlaces(curve.values.size(), curve.degreesPerLine);
  }
  LiftProfile angles = AnglesOf(curve);
  const std::size_t before = curve.values.size();
  const double lastValue = curve.values.back();
  const std::size_t lastLine = curve.places.LineOf(before - 1);
  TakeTurn(angles, curve.values);
  std::vector<std::size_t> lines(curve.values.size());
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = curve.places.LineOf(i);
  if (curve.values.size() < before)
    curve.repeat = TurnRepeat{curve.values.front(), lastValue, lastLine};
  const bool everyDegree =
      !request.resampleStep && curve.degreesPerLine == 1.0 && curve.values.size() == TurnDegrees;
  if (!everyDegree && request.resampleStep != 1.0) {
    refuse(
        std::to_string(curve.values.size()) + " lines" +
        (curve.degreesPerLine ? " at " + PersonDegrees(*curve.degreesPerLine) + " per line" : "") +
        (request.resampleStep
             ? " resampled every " + ShortNumber(*request.resampleStep) + " degrees"
             : ""));
  }
  TurnedCurve turned;
  turned.firstAngle = curve.places.At(0);
  LiftProfile values = everyDegree ? curve.values : TurnValuesEveryDegree(angles, curve.values);
  turned.shift = TurnShift(values);
  turned.values = Rotated(values, turned.shift);
  // The line read at the angle now first, or the first after it; those before it come a turn on.
  const auto first = static_cast<std::size_t>(
      std::lower_bound(angles.begin(), angles.end(), static_cast<double>(turned.shift) - 1e-9) -
      angles.begin());
  const std::size_t n = curve.values.size();
  const std::size_t readShift = first % n;
  std::vector<double> turnedAngles(n);
  std::vector<std::size_t> turnedLines(n);
  for (std::size_t j = 0; j < n; ++j) {
    const std::size_t from = (j + readShift) % n;
    turnedAngles[j] = curve.places.At(from) + (j + readShift >= n ? TurnAngle : 0);
    turnedLines[j] = lines[from];
  }
  curve.places = CurveAngles::Listed(std::move(turnedAngles));
  curve.places.SetLines(std::move(turnedLines));
  curve.places.SetTurn(true);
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
  Scale(curve, request);
  std::optional<TurnedCurve> turned;
  if (request.turn) turned = TurnCurve(curve, request);
  // The level is that of the values read, (turned, so that the lobe is whole); it comes off the
  // values made from them too, whose cubic it shifts as a whole.
  const std::optional<double> level = Zero(curve.values, request);
  if (level && curve.repeat) {
    curve.repeat->first -= *level;
    curve.repeat->last -= *level;
  }
  LiftProfile values;
  CurveAngles tableAngles;
  if (turned) {
    values = std::move(turned->values);
    if (level) ScaleAndShift(values, 1, *level);
    tableAngles = CurveAngles::Even(values.size(),
                                    turned->firstAngle + static_cast<double>(turned->shift), 1);
    tableAngles.SetTurn(true);
  } else if (request.resampleStep) {
    values = ResampledValues(curve, *request.resampleStep);
    tableAngles = CurveAngles::Even(values.size(), curve.places.At(0), *request.resampleStep);
  } else {
    values = std::move(curve.values);  // not kept: the tables hold them
  }
  if (result) {
    result->baseLevel = level;
    result->degreesPerLine = curve.degreesPerLine;
    result->headerLines = curve.headerLines;
    if (turned) result->turnedDegrees = static_cast<double>(turned->shift);
    result->readAngles = std::move(curve.places);
    result->tableAngles = std::move(tableAngles);
    result->turnRepeat = curve.repeat;
  }
  return values;
}

}  // namespace

LiftProfile MasterFromText(std::string_view paneText, char decimalSymbol,
                           std::optional<double> degreesPerLine, const RigRequest& request) {
  ReadCurve curve = ReadCurveOf(paneText, decimalSymbol, degreesPerLine, request);
  RequirePeak(curve.values);
  return BuildValues(curve, request, nullptr);
}

RigConversion ConvertRigText(std::string_view paneText, char decimalSymbol,
                             std::optional<double> degreesPerLine, const RigRequest& request,
                             const RunBoth& runBoth) {
  RigConversion result;
  if (!RebuildsValues(request)) {
    result.tables = runBoth ? ConvertPaneText(paneText, decimalSymbol, runBoth)
                            : ConvertPaneText(paneText, decimalSymbol);
    const std::size_t count = result.tables.profile.size();
    RequireFiniteSpan(count, degreesPerLine);
    if (degreesPerLine) result.degreesPerLine = CamDegrees(*degreesPerLine, request);
    result.readAngles = LinePlaces(count, result.degreesPerLine);
    return result;
  }
  ReadCurve curve = ReadCurveOf(paneText, decimalSymbol, degreesPerLine, request);
  result.resampled = request.resampleStep.has_value() || request.turn;
  LiftProfile values = BuildValues(curve, request, &result);
  if (result.resampled) result.read = std::move(curve.values);
  const std::ptrdiff_t peak = RequirePeak(values);
  LiftTexts texts = BuildLiftTexts(values, peak);
  result.tables = PaneConversion{values.size(), static_cast<std::size_t>(peak), std::move(texts),
                                 std::move(values)};
  return result;
}

}  // namespace liftconv
