#pragma once
// The figures of a converted lift curve and the checks that warn about suspect data. Nothing
// here changes a table: the summary only reads the profile and its peak.
//
// Every figure works on the values' angles (rig/CurveAngles.h); a line is only ever the file's
// own, counted from 1 as a user counts them. Where only degrees per line are given, line 1
// stands at 0 degrees and line L at (L - 1) * D; with no angles at all, a place is its line.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/LiftProfile.h"
#include "curve/CurveNoise.h"
#include "curve/CurvePlace.h"
#include "curve/LobeDuration.h"
#include "curve/MasterLobe.h"
#include "curve/MotionFigures.h"

namespace liftconv {

// The tolerance of the monotony checks when none is given: this fraction of the peak value.
inline constexpr double DefaultMonotonyTolerance = 0.01;

struct SummaryOptions {
  std::vector<double> checkingHeights;  // in the file's unit, in the order given
  // Of the profile: its values' angles from 0 where no angles are given, and the motion
  // figures per degree.
  std::optional<double> degreesPerLine;
  double monotonyTolerance = DefaultMonotonyTolerance;  // a fraction of the peak value
  // The values as read, where the profile is resampled from them: the durations, the noise,
  // the specks and the checks of values below zero and of the ends judge these.
  const LiftProfile* readValues = nullptr;
  // The angle and file line of each value as read, and of each value of the profile where it
  // is resampled; none: at degreesPerLine from 0, or on lines 1, 2, 3, ...
  const CurveAngles* readAngles = nullptr;
  const CurveAngles* profileAngles = nullptr;
  // Whether a long S96 table is a warning: not for a cam card, which has no tables.
  bool warnLongS96 = true;
  // Whether the peak value on several lines is a warning, as the tables take the last: not for
  // a cam card, whose lobe's centre is the middle of such a flat top.
  bool warnPeakLines = true;
};

// At most this many specks are told one by one; one more warning counts the rest.
inline constexpr std::size_t MaxSpeckWarnings = 10;

// The largest difference between the two sides over their common length: at offset k from the
// peak, the opening side's value P - k against the closing side's P + k (P the peak's index).
// The opening side stops at the profile's second value, as its table does, so the first is
// never compared. The first of equal largest differences; none when a side has no value but the
// peak. The difference is that of the two values' table texts (FigureNumbers.h).
//   {0, 1, 3, 2.5, 0}, peak 2 -> offset 1: lines 2 and 4, 1 - 2.5 = -1.5
//   {3, 1, 5, 1, 0}, peak 2 -> offset 1: lines 2 and 4, 0 (line 1 against line 5 is not compared)
struct SideAsymmetry {
  bool compared = false;
  std::size_t offset = 0;               // values from the peak
  std::optional<double> offsetDegrees;  // offset x the profile's degrees per value
  CurvePlace opening;
  CurvePlace closing;
  double difference = 0;  // opening minus closing: 3.1129 - 3.5669 -> -0.454
};

struct LiftWarning {
  std::size_t line = 0;  // the file's line it concerns
  std::string message;   // "the peak value is on lines 135 to 137; the last is used"
};

struct LiftSummary {
  std::size_t valueCount = 0;
  CurvePlace peak;  // the tables' peak, as the file has it
  double peakValue = 0;
  std::string peakText;  // as the tables write it: "9.2500000000"

  // The S96 table: its length, its fill, and the rows (from 1) that its values 1 to valueCount
  // land on, in order.
  std::size_t s96Lines = 0;
  std::size_t s96LeadingZeros = 0;
  std::size_t s96TrailingZeros = 0;
  std::size_t s96FirstValueRow = 0;
  std::size_t s96LastValueRow = 0;

  // On the values as read (DurationAt, from their peak).
  LiftDuration aboveZero;
  std::vector<LiftDuration> atHeights;  // one for each checking height, in the order given
  std::optional<double> degreesPerLine;
  SideAsymmetry asymmetry;
  CurveNoise noise;  // of the values as read

  // What a measuring rig's options add; none without them.
  std::optional<std::size_t> headerLines;  // skipped before the columns (--columns)
  std::optional<double> turnedDegrees;     // how far a whole turn was rotated (--turn)
  std::optional<double> scale;             // every lift multiplied by it (--scale)
  std::optional<double> baseLevel;         // the base circle's level taken off (--zero-base)
  std::optional<std::size_t> readLines;    // resampled: the lines read; the figures count values,
                                           // one every degreesPerLine
  std::optional<MotionFigures> motion;
  std::size_t smoothWindow = 1;  // the motion figures' Savitzky-Golay window
  std::optional<MasterComparison> master;
  std::string masterName;
  std::optional<double> maxDeviation;

  std::vector<LiftWarning> warnings;  // in the order of their lines
};

// The figures and warnings of a profile. Needs 0 <= peakIndex < profile.size() (the peak that
// FindPeak gives). Each check gives at most one warning, so even a noisy million-line curve gives
// a handful:
//   the peak value on several lines:  "the peak value is on lines 135 to 137; the last is used"
//   (or "... is on 3 lines from 12 to 137; the last is used" where they are apart), first line
//   a fall before the peak / a rise after it by more than the tolerance, at its largest:
//     "the curve falls by 0.5000000000 before the peak, from line 4 to line 6 (tolerance
//     0.0300000000)", the line where it ends
//     "the curve rises by 0.5000000000 after the peak, from line 9 to line 11 (tolerance ...)"
//   values below zero: "2 values are below zero, the first on line 7" / "1 value is below zero"
//   "the curve starts at 0.1000000000, not at zero lift" (line 1), "... ends at ..." (last line)
//   on a measured curve (EstimateNoise) only values and ends beyond NoiseMargin noise levels:
//     "3 values are below zero by more than the noise (level 0.0021), the first on line 7",
//     "the curve starts at 0.0300000000, not at zero lift (noise level 0.0021)"
//   each speck (FindSpecks), on its line: "a speck on line 301: it stands 0.0812345678 off the
//     line through its neighbours, 33 times the curve's usual spread" ("on lines 301 and 302:
//     they stand ...", "on lines 301 to 303: they stand ..."); past MaxSpeckWarnings, "4 more
//     specks, the first on line 870"
//   a longer S96 table: "the S96 table has 381 lines, not 360: the peak is beyond line 180" /
//     ": 219 values follow the peak, more than 180" / both reasons joined by " and ", on the peak's
//     line
// Resampled, a place of the profile is told by its angle and the line read nearest it: "the curve
// rises by 0.0200000000 after the peak, from 200 degrees (nearest line 501) to 204 degrees
// (nearest line 511) ...", "the peak value is at 120 to 122 degrees (nearest lines 301 to 306)".
LiftSummary SummarizeLift(const LiftProfile& profile, std::ptrdiff_t peakIndex,
                          const SummaryOptions& options = {});

// A measured quantity for a person: two significant digits, in ShortNumber's text
// (text/PersonNumbers.h).
//   0.0020612 -> "0.0021", 33.4 -> "33", 0 -> "0"
std::string RoughNumber(double value);

}  // namespace liftconv
