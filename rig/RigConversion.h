#pragma once
// A lift text converted as the measuring rig's options ask: the values resampled to a whole step
// before the tables are built, the motion figures, and the lobe held against a master. The
// command line and the page both convert this way; with no option set it is ConvertPaneText and
// SummarizeLift as they stand.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/LiftProfile.h"
#include "core/PaneConversion.h"
#include "core/RunBoth.h"
#include "rig/RigColumns.h"
#include "rig/Setting.h"

namespace liftconv {

struct RigRequest {
  std::optional<LiftColumns> columns;  // an angle and a lift on each line (--columns)
  // Read where no decimal symbol was given: a column's decimal comma beside the locale's point.
  DecimalCommas decimalCommas = DecimalCommas::Refused;
  bool turn = false;                   // the file is one whole turn (--turn)
  std::optional<double> scale;         // every lift times this (--scale)
  bool zeroBase = false;               // the base circle's level taken off (--zero-base)
  std::optional<double> resampleStep;  // degrees; needs degrees per line
  bool motion = false;
  std::size_t smoothWindow = 1;
  std::optional<LiftProfile> master;  // as read, and resampled as the files are
  std::string masterName;
  std::optional<double> maxDeviation;
  bool holdTexts = true;  // false: the tables' texts stay empty, for a caller that writes them
                          // itself (WriteLiftText)
};

// A step that this curve cannot be resampled to.
class ResampleStepError : public SettingFault {
 public:
  explicit ResampleStepError(const std::string& what) : SettingFault(Setting::Resample, what) {}
};

// A degrees per line at which the curve's lines, counted whole, span more degrees than a
// number can hold; or column angles that do (Columns).
class CurveSpanError : public SettingFault {
 public:
  explicit CurveSpanError(const std::string& what, Setting setting = Setting::DegreesPerLine)
      : SettingFault(setting, what) {}
};

// Column angles not evenly spaced, read without a step to resample to.
//   "the angles are not evenly spaced (0.24 to 0.27 degrees)"
class UnevenAnglesError : public SettingFault {
 public:
  explicit UnevenAnglesError(const std::string& what)
      : SettingFault(Setting::Columns, what, SettingMend{Setting::Resample, "", {}}) {}
};

// A scale at which a lift is more than a number can hold.
class ScaleError : public SettingFault {
 public:
  explicit ScaleError(const std::string& what) : SettingFault(Setting::Scale, what) {}
};

// Fails with CurveSpanError when lines x degreesPerLine is not a finite number.
//   3 lines at 1e308 -> "3 lines at 1e+308 degrees per line span more degrees than a number can
//   hold"
void RequireFiniteSpan(std::size_t lines, std::optional<double> degreesPerLine);

// The fewest values a master lobe may have (and no fewer than the smoothing window's points).
inline constexpr std::size_t LeastMasterValues = 5;

// A master lobe's pane text read as lift files are (the decimal symbol given), and resampled as
// they are. Fails as ConvertPaneText does (a bad line, no peak), with ResampleStepError, or with
// ShortLobeError when it does not rise and fall or has fewer values than LeastMasterValues or
// the smoothing window.
LiftProfile MasterFromText(std::string_view paneText, char decimalSymbol,
                           std::optional<double> degreesPerLine, const RigRequest& request);

struct RigConversion {
  PaneConversion tables;  // built from the values resampled, or as read
  LiftProfile read;       // the values as read (scaled, base taken off, turned), kept only when
                          // resampled
  bool resampled = false;
  std::optional<double> baseLevel;       // taken off (--zero-base), in the tables' unit
  std::optional<double> degreesPerLine;  // of the lines read: given, or of even column angles
  std::size_t headerLines = 0;           // skipped before the columns' first line
  std::optional<std::size_t> decimalCommaLine;  // the first read with a decimal comma (from 1)
  double firstAngle = 0;                        // the angle column's first (smallest) angle
  std::optional<double> turnedDegrees;          // how far a whole turn was rotated (--turn)
  std::vector<std::size_t> readLines;           // the file's line of each value read, where the
                                       // values are not lines 1, 2, 3, ... (columns, turns)

  const LiftProfile& ReadValues() const { return resampled ? read : tables.profile; }
};

// The pane text's tables, from the values read in columns (RigColumns.h), scaled, their base
// circle's level taken off (BaseCircle.h), resampled, and turned (RigTurn.h) when the request
// asks for it; those values are then written as resampled ones are. A text read as it stands
// has its work halved through `runBoth` when one is given (the same bytes). Fails as
// ConvertPaneText, ReadLiftColumns or RequireFiniteSpan does, or with ResampleStepError,
// UnevenAnglesError, TurnError or ScaleError; with ShortLobeError (rig/LobeShape.h) for one line
// to resample, or values that do not rise and fall where motion curves or a master are asked for.
RigConversion ConvertRigText(std::string_view paneText, char decimalSymbol,
                             std::optional<double> degreesPerLine, const RigRequest& request,
                             const RunBoth& runBoth = RunBoth());

}  // namespace liftconv
