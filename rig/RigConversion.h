#pragma once
// A lift text converted as the measuring rig's options ask: the values resampled to a whole step
// before the tables are built, the motion figures, and the lobe held against a master. The
// command line and the page both convert this way; with no option set it is ConvertPaneText and
// SummarizeLift as they stand.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/LiftProfile.h"
#include "core/PaneConversion.h"
#include "core/RunBoth.h"
#include "rig/CurveAngles.h"
#include "rig/RigColumns.h"

namespace liftconv {

struct RigRequest {
  std::optional<LiftColumns> columns;  // an angle and a lift on each line (--columns)
  bool turn = false;                   // the file is one whole turn (--turn)
  // The angles (the column's, or the degrees per line) are crank degrees, halved to cam degrees
  // on reading: a whole turn is 720 of them (--crank-degrees).
  bool crankDegrees = false;
  std::optional<double> scale;         // every lift times this (--scale)
  bool zeroBase = false;               // the base circle's level taken off (--zero-base)
  std::optional<double> resampleStep;  // degrees; needs degrees per line
  bool motion = false;
  std::size_t smoothWindow = 1;
  std::optional<LiftProfile> master;  // as read, and resampled as the files are
  std::string masterName;
  std::optional<double> maxDeviation;
};

// A step that this curve cannot be resampled to: the caller names its option.
class ResampleStepError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A degrees per line at which the curve's lines, counted whole, span more degrees than a
// number can hold: the caller names its option.
class CurveSpanError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Column angles not evenly spaced, read without a step to resample to: the caller names it.
//   "the angles are not evenly spaced (0.24 to 0.27 degrees)"
class UnevenAnglesError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A scale at which a lift is more than a number can hold: the caller names its option.
class ScaleError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Fails with CurveSpanError when lines x degreesPerLine is not a finite number.
//   3 lines at 1e308 -> "3 lines at 1e+308 degrees per line span more degrees than a number can
//   hold"
void RequireFiniteSpan(std::size_t lines, std::optional<double> degreesPerLine);

// A master lobe's pane text read as lift files are (the decimal symbol given), and resampled as
// they are. Fails as ConvertPaneText does (a bad line, no peak), or with ResampleStepError.
LiftProfile MasterFromText(std::string_view paneText, char decimalSymbol,
                           std::optional<double> degreesPerLine, const RigRequest& request);

// A whole turn's last line at its first line's angle a turn on: the first is kept.
struct TurnRepeat {
  double first = 0;      // the first line's lift
  double last = 0;       // the last line's, dropped
  std::size_t line = 0;  // the file's line of the last
};

struct RigConversion {
  PaneConversion tables;  // built from the values resampled, or as read
  LiftProfile read;       // the values as read (scaled, base taken off, turned), kept only when
                          // resampled
  bool resampled = false;
  std::optional<double> baseLevel;       // taken off (--zero-base), in the tables' unit
  std::optional<double> degreesPerLine;  // of the lines read, in cam degrees: given (halved for
                                         // crank degrees), or of even column angles
  std::size_t headerLines = 0;           // skipped before the columns' first line
  std::optional<double> turnedDegrees;   // how far a whole turn was rotated (--turn)
  CurveAngles readAngles;                // of each value read: its angle and its file line
  CurveAngles tableAngles;               // of each value the tables hold, when resampled
  std::optional<TurnRepeat> turnRepeat;  // a whole turn's repeated last line, dropped

  const LiftProfile& ReadValues() const { return resampled ? read : tables.profile; }
  const CurveAngles& TableAngles() const { return resampled ? tableAngles : readAngles; }
};

// The pane text's tables, from the values read in columns (RigColumns.h), scaled, their base
// circle's level taken off (BaseCircle.h), resampled, and turned (RigTurn.h) when the request
// asks for it; those values are then written as resampled ones are. A text read as it stands
// has its work halved through `runBoth` when one is given (the same bytes). Fails as
// ConvertPaneText, ReadLiftColumns or RequireFiniteSpan does, or with ResampleStepError,
// UnevenAnglesError, TurnError or ScaleError.
RigConversion ConvertRigText(std::string_view paneText, char decimalSymbol,
                             std::optional<double> degreesPerLine, const RigRequest& request,
                             const RunBoth& runBoth = RunBoth());

}  // namespace liftconv
