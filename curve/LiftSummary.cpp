/*
 * Condenses a lift profile and its peak index into one summary of figures and a list of worded
 * warnings. SummarizeLift first settles which angles and file lines belong to the profile and
 * which to the values as read, since the two differ once a profile is resampled. Peak, S96 fill,
 * asymmetry and the plateau, monotony and table length checks work on the profile; durations,
 * noise and the checks of zero, ends and specks work on the values as read. The checks append to
 * one shared list, which is sorted by line at the end.
 */
#include "curve/LiftSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/DoubleText.h"
#include "core/LiftTables.h"
#include "core/ValueText.h"
#include "curve/FigureNumbers.h"
#include "curve/LobeDuration.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

// The file's line of each value read.
struct LineNumbers {
  // Held by reference, so the angles must outlive this object. Indices passed in count from 0, the
  // lines that come back are the file's.
  const CurveAngles& angles;
  std::size_t operator()(std::size_t index) const { return angles.LineOf(index); }
  std::string Text(std::size_t index) const { return std::to_string((*this)(index)); }
};

// Two places of the profile, from the first to the second: "lines 135 to 137", or resampled
// "120 to 122 degrees (nearest lines 301 to 306)".
std::string RangeText(const CurvePlace& from, const CurvePlace& to) {
  // One resampled end is enough for the wording in degrees, but both ends need an angle for it;
  // otherwise the range falls back to lines.
  if ((from.nearest || to.nearest) && from.degrees && to.degrees) {
    return PersonNumber(*from.degrees) + " to " + PersonDegrees(*to.degrees) + " (nearest lines " +
           std::to_string(from.line) + " to " + std::to_string(to.line) + ")";
  }
  return "lines " + std::to_string(from.line) + " to " + std::to_string(to.line);
}

// Walks outwards from the peak, k values to each side. With the peak at index 6 of 8 values,
// common is min(6, 2) = 2, so only k = 1 is compared and peak + k stays at the last index, 7. A
// peak at index 0 or at the last index leaves nothing to compare.
SideAsymmetry Asymmetry(const LiftProfile& profile, std::size_t peak, const CurvePlaces& places,
                        std::optional<double> degreesPerLine) {
  SideAsymmetry result;
  // The opening side ends before index 0; the closing side at the last index.
  const std::size_t common = std::min(peak, profile.size() - peak);
  // Below any absolute difference, so that two equal sides still count as compared, at offset 1
  // with difference 0.
  double largest = -1;
  for (std::size_t k = 1; k < common; ++k) {
    const double difference = profile[peak - k] - profile[peak + k];
    if (std::fabs(difference) > largest) {
      largest = std::fabs(difference);
      result.compared = true;
      result.offset = k;
    }
  }
  if (result.compared) {
    const std::size_t k = result.offset;
    // The plain difference above only picks the offset; the figure told is worked out anew from
    // the two values.
    result.difference = TableDifference(profile[peak - k], profile[peak + k]);
    result.opening = places.Of(peak - k);
    result.closing = places.Of(peak + k);
    if (degreesPerLine)
      result.offsetDegrees = FigureDegrees(static_cast<double>(k) * *degreesPerLine);
  }
  return result;
}

// Counts the values exactly equal to the peak value, from the start up to the peak itself; later
// ones are not looked at. A count of 1 is the peak alone and gives no warning.
void CheckPlateau(const LiftProfile& profile, std::size_t peak, const CurvePlaces& places,
                  std::vector<LiftWarning>& out) {
  std::size_t first = peak, count = 0;
  for (std::size_t i = 0; i <= peak; ++i) {
    if (profile[i] == profile[peak]) {
      if (count == 0) first = i;
      ++count;
    }
  }
  if (count < 2) return;
  const CurvePlace from = places.Of(first), to = places.Of(peak);
  const std::string range = RangeText(from, to);
  // Unbroken when the count fills the whole span: indices 134 to 136 give 3 == 136 - 134 + 1,
  // while 11, 135 and 136 give 3 against 126 and are told as apart.
  const bool together = count == peak - first + 1;
  // RangeText has two forms, and its opening word tells which came back. The substr(6) below drops
  // exactly "lines " so that the count can stand before the word; a change to that text must be
  // made here too.
  const bool lines = range.rfind("lines ", 0) == 0;
  const std::string where =
      together ? (lines ? "on " : "at ") + range
               : "on " + std::to_string(count) +
                     (lines ? " lines from " + range.substr(6) : " values from " + range);
  out.push_back({from.line, "the peak value is " + where + "; the last is used"});
}

// The largest fall below the highest value so far before the peak, and the largest rise above
// the lowest value so far after it.
void CheckMonotony(const LiftProfile& profile, std::size_t peak, double tolerance,
                   const CurvePlaces& places, std::vector<LiftWarning>& out) {
  // The first letter of the text passed in, 'f' for "falls by ", chooses between "before" and
  // "after", so rewording the two calls below can turn the side round.
  auto warn = [&](double amount, std::size_t from, std::size_t to, const char* what) {
    const CurvePlace end = places.Of(to);
    out.push_back({end.line, std::string("the curve ") + what + FormatLiftValue(amount) +
                                 (what[0] == 'f' ? " before" : " after") + " the peak, from " +
                                 PlaceText(places.Of(from)) + " to " + PlaceText(end) +
                                 " (tolerance " + FormatLiftValue(tolerance) + ")"});
  };
  // One pass with a running highest value, so a fall spread over several lines is measured whole.
  // For 0, 3, 2.8, 2.5, 4 the fall is 0.5, from index 1 to index 3, not the 0.3 of its largest
  // single step.
  std::size_t high = 0, fallFrom = 0, fallTo = 0;
  double fall = 0;
  for (std::size_t i = 1; i < peak; ++i) {
    if (profile[i] > profile[high]) high = i;
    const double drop = profile[high] - profile[i];
    if (drop > fall) fall = drop, fallFrom = high, fallTo = i;
  }
  if (fall > tolerance) warn(fall, fallFrom, fallTo, "falls by ");

  // The lowest value starts at the peak, so the descent itself never counts as a rise: 5, 3, 1,
  // 1.5 gives 0.5, measured from the 1.
  std::size_t low = peak, riseFrom = 0, riseTo = 0;
  double rise = 0;
  for (std::size_t i = peak + 1; i < profile.size(); ++i) {
    if (profile[i] < profile[low]) low = i;
    const double climb = profile[i] - profile[low];
    if (climb > rise) rise = climb, riseFrom = low, riseTo = i;
  }
  if (rise > tolerance) warn(rise, riseFrom, riseTo, "rises by ");
}

// On a measured curve a value counts only when the noise does not explain it; on a designed
// one every value does.
double NoiseAllowance(const CurveNoise& noise) {
  return noise.present ? NoiseMargin * noise.level : 0;
}

void CheckBelowZero(const LiftProfile& profile, const CurveNoise& noise, const LineNumbers& line,
                    std::vector<LiftWarning>& out) {
  const double allowance = NoiseAllowance(noise);
  std::size_t count = 0, first = 0;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    // Strictly below, so a value of exactly zero passes on a designed curve, where the allowance
    // is 0.
    if (profile[i] < -allowance) {
      if (count == 0) first = i;
      ++count;
    }
  }
  if (count == 0) return;
  out.push_back({line(first), Plural(count, " value is", " values are") + " below zero" +
                                  (noise.present ? " by more than the noise (level " +
                                                       RoughNumber(noise.level) + ")"
                                                 : "") +
                                  ", the first on line " + line.Text(first)});
}

// Needs at least one value. The two ends are judged separately and in size only, so an end below
// zero is told here as well as by CheckBelowZero.
void CheckEnds(const LiftProfile& profile, const CurveNoise& noise, const LineNumbers& line,
               std::vector<LiftWarning>& out) {
  const double allowance = NoiseAllowance(noise);
  const std::string level = noise.present ? " (noise level " + RoughNumber(noise.level) + ")" : "";
  if (std::fabs(profile.front()) > allowance) {
    out.push_back({line(0), "the curve starts at " + FormatLiftValue(profile.front()) +
                                ", not at zero lift" + level});
  }
  if (std::fabs(profile.back()) > allowance) {
    out.push_back(
        {line(profile.size() - 1),
         "the curve ends at " + FormatLiftValue(profile.back()) + ", not at zero lift" + level});
  }
}

// A speck's firstLine is a position among the values, counted from 1, while LineNumbers takes an
// index from 0. A speck of 3 values from position 5 covers indices 4 to 6: 5 - 1 and 5 + 3 - 2.
void CheckSpecks(const LiftProfile& profile, const CurveAngles& angles, const LineNumbers& line,
                 std::vector<LiftWarning>& out) {
  const std::vector<Speck> specks = FindSpecks(profile, angles);
  for (std::size_t k = 0; k < specks.size() && k < MaxSpeckWarnings; ++k) {
    const Speck& s = specks[k];
    const std::string first = line.Text(s.firstLine - 1);
    const std::string last = line.Text(s.firstLine + s.lines - 2);
    const std::string where = s.lines == 1   ? "line " + first + ": it stands "
                              : s.lines == 2 ? "lines " + first + " and " + last + ": they stand "
                                             : "lines " + first + " to " + last + ": they stand ";
    out.push_back({line(s.firstLine - 1),
                   "a speck on " + where + FormatLiftValue(s.offset) + " off the line through " +
                       (s.lines == 1 ? "its" : "their") + " neighbours, " + RoughNumber(s.spreads) +
                       " times the curve's usual spread"});
  }
  // With 14 specks, indices 0 to 9 have been told, and index 10 is the first of the "4 more
  // specks".
  if (specks.size() > MaxSpeckWarnings) {
    const std::size_t first = line(specks[MaxSpeckWarnings].firstLine - 1);
    out.push_back({first, Plural(specks.size() - MaxSpeckWarnings, " more speck", " more specks") +
                              ", the first on line " + std::to_string(first)});
  }
}

// Where the values have a step other than a degree, the way to one value a degree: resampling,
// and for lines that make up a whole turn, taking them as one.
std::string OneValueADegree(std::size_t values, std::optional<double> degreesPerLine) {
  if (!degreesPerLine || *degreesPerLine == 1) return "";
  const double span = static_cast<double>(values) * *degreesPerLine;
  // A whole turn may be given with or without its closing value: at 0.5 degrees, 720 values span
  // 360 and 721 span 360.5, and both count. The slack is a hundredth of a step, so one value too
  // few, 359.5, does not.
  const bool turn = std::fabs(span - 360) <= 0.01 * *degreesPerLine ||
                    std::fabs(span - 360 - *degreesPerLine) <= 0.01 * *degreesPerLine;
  return turn ? "; --resample 1 --turn gives one value a degree, the peak on line 180"
              : "; --resample 1 gives one value a degree";
}

void CheckS96Length(const S96Placement& s96, std::size_t peak, std::size_t values,
                    std::optional<double> degreesPerLine, const CurvePlaces& places,
                    std::vector<LiftWarning>& out) {
  if (s96.lines <= static_cast<std::size_t>(S96LineCount)) return;
  // The rows left below the peak's row: with 360 rows and the peak at index 179, that is 360 - 179
  // - 1 = 180.
  const auto rowsAfterPeak = static_cast<std::size_t>(S96LineCount - S96PeakIndex - 1);
  std::string why;
  if (s96.PeakBeyondRow180()) why = "the peak is beyond line " + std::to_string(S96PeakIndex + 1);
  if (s96.ValuesAfterPeak() > rowsAfterPeak) {
    why += (why.empty() ? "" : " and ") + std::to_string(s96.ValuesAfterPeak()) +
           " values follow the peak, more than " + std::to_string(rowsAfterPeak);
  }
  out.push_back({places.Of(peak).line, "the S96 table has " + std::to_string(s96.lines) +
                                           " lines, not " + std::to_string(S96LineCount) + ": " +
                                           why + OneValueADegree(values, degreesPerLine)});
}

}  // namespace

// Both the profile and, where given, the values as read must hold a peak. The angles are chosen
// before anything else because every place and line told further down comes from them.
LiftSummary SummarizeLift(const LiftProfile& profile, std::ptrdiff_t peakIndex,
                          const SummaryOptions& options) {
  const auto peak = static_cast<std::size_t>(peakIndex);
  const LiftProfile& read = options.readValues ? *options.readValues : profile;
  // Without angles given: those of the degrees per line from 0, or the lines themselves.
  const auto plain = [&](std::size_t count) {
    return options.degreesPerLine ? CurveAngles::Even(count, 0, *options.degreesPerLine)
                                  : CurveAngles::Lines(count);
  };
  const CurveAngles plainRead = options.readAngles ? CurveAngles() : plain(read.size());
  const CurveAngles& readAngles = options.readAngles ? *options.readAngles : plainRead;
  const CurveAngles plainProfile =
      options.readValues && !options.profileAngles ? plain(profile.size()) : CurveAngles();
  // Without values as read, profile and input are the same curve and share one set of angles;
  // options.profileAngles is then ignored.
  const CurveAngles& profileAngles = !options.readValues     ? readAngles
                                     : options.profileAngles ? *options.profileAngles
                                                             : plainProfile;
  const CurvePlaces places(profileAngles, readAngles);

  LiftSummary s;
  s.valueCount = profile.size();
  s.peak = places.Of(peak);
  s.peakValue = profile[peak];
  s.peakText = FormatLiftValue(s.peakValue);

  const S96Placement s96 = PlaceInS96(profile.size(), peakIndex);
  s.s96LeadingZeros = s96.leading;
  s.s96TrailingZeros = s96.trailing;
  s.s96Lines = s96.lines;
  s.s96FirstValueRow = s96.firstValueRow;
  s.s96LastValueRow = s96.lastValueRow;

  s.degreesPerLine = options.degreesPerLine;
  // The durations on the values as read, from their own peak.
  const std::size_t readPeak =
      options.readValues ? static_cast<std::size_t>(*FindPeak(read)) : peak;
  s.aboveZero = DurationAt(read, readAngles, readPeak, 0);
  for (const double height : options.checkingHeights)
    s.atHeights.push_back(DurationAt(read, readAngles, readPeak, height));
  s.asymmetry = Asymmetry(profile, peak, places, options.degreesPerLine);

  if (options.warnPeakLines) CheckPlateau(profile, peak, places, s.warnings);
  // The fraction becomes a lift here: 0.01 of a peak of 9.25 is 0.0925. The absolute value keeps
  // the tolerance from going negative with a negative peak.
  CheckMonotony(profile, peak, std::fabs(s.peakValue) * options.monotonyTolerance, places,
                s.warnings);
  const LineNumbers readLine{readAngles};
  // Must come before the next two checks, which take their allowance from it.
  s.noise = EstimateNoise(read);
  CheckBelowZero(read, s.noise, readLine, s.warnings);
  CheckEnds(read, s.noise, readLine, s.warnings);
  CheckSpecks(read, readAngles, readLine, s.warnings);
  if (options.warnLongS96)
    CheckS96Length(s96, peak, profile.size(), options.degreesPerLine, places, s.warnings);
  // Stable, so warnings on the same line stay in the order in which the checks ran.
  std::stable_sort(s.warnings.begin(), s.warnings.end(),
                   [](const LiftWarning& a, const LiftWarning& b) { return a.line < b.line; });
  return s;
}

std::string RoughNumber(double value) {
  // Zero, infinities and NaN have no digits to round and go straight to ShortNumber.
  if (value == 0 || !std::isfinite(value)) return ShortNumber(value);
  char buffer[32];
  // "%.2g" can write an exponent, 123 as "1.2e+02", so the text is read back to 120 and
  // ShortNumber does the final writing.
  std::snprintf(buffer, sizeof buffer, "%.2g", value);
  return ShortNumber(std::strtod(buffer, nullptr));
}

}  // namespace liftconv
