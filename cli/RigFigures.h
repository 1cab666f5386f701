#pragma once
// What the measuring rig's options add to a file's conversion: the values resampled to a whole
// step before the tables are built (--resample), the motion figures (--motion, --smooth), and
// the lobe held against a master (--reference, --max-deviation).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "core/LiftProfile.h"
#include "curve/LiftSummary.h"
#include "curve/MasterLobe.h"
#include "curve/MotionCurves.h"

namespace liftconv {

struct RigRequest {
  std::optional<double> resampleStep;  // degrees; needs degrees per line
  bool motion = false;
  std::size_t smoothWindow = 1;
  std::optional<LiftProfile> master;  // as read, and resampled as the files are
  std::string masterName;
  std::optional<double> maxDeviation;
};

// What a file's figures say besides LiftSummary's.
struct RigFigures {
  std::size_t readLines = 0;           // the lines of the file
  std::optional<double> resampleStep;  // when the tables hold resampled values
  std::size_t tableValues = 0;         // the values the tables were built from
  std::optional<MotionFigures> motion;
  std::size_t smoothWindow = 1;
  std::optional<MasterComparison> master;
  std::string masterName;
  std::optional<double> maxDeviation;
  std::optional<double> degreesPerLine;  // of the values the figures count lines of
};

// A file that cannot be converted as the command line asks (a step larger than its curve):
// the run ends with the status of bad usage, the other files go on.
class RigUsageError : public UsageError {
 public:
  using UsageError::UsageError;
};

// The values the tables are built from: those read, or resampled every step degrees from them.
// Fails with RigUsageError when the step is larger than the curve.
//   900 values at 0.4 degrees, step 1 -> 360 values
//   5 values at 1 degree, step 10 -> "option '--resample': a step of 10 degrees is larger than
//   the curve (4 degrees)"
LiftProfile TableValues(const LiftProfile& read, std::optional<double> degreesPerLine,
                        const RigRequest& request);

// The master of --reference: the file read as lift files are (the decimal symbol given), and
// resampled as they are. Fails with UsageError naming the option: the file's FailureLine for a
// file that cannot be read or holds a bad line, or no peak.
//   "option '--reference': master.txt:3: '1,5' is not a valid floating point value"
LiftProfile ReadMaster(const std::string& fileName, char decimalSymbol,
                       std::optional<double> degreesPerLine, const RigRequest& request);

// The figures of the values the tables hold, and the master's warning added to the summary's
// (at its line, in line order): "deviates from the master by 0.0123000000 on line 301
// (120 degrees), more than 0.01".
RigFigures RigFiguresOf(const LiftProfile& read, const LiftProfile& values, LiftSummary& summary,
                        const RigRequest& request);

// The figures as lines for a person, after DescribeFigures's:
//   "resampled: 900 lines read, 360 values every 1 degree"
//   "velocity: opening 0.0654 on line 121 (120 degrees), closing -0.0654 on line 241 (240
//   degrees), per degree" ("smoothed over 9 points (Savitzky-Golay, quadratic)" when smoothed)
//   "acceleration: largest 0.00123 on line 80 (79 degrees), most negative -0.0025 on line 181"
//   "lift area: above zero 1234.5, at 1: 1100.2 (lift x degrees)"
//   "intensity: 23.2 degrees (above zero minus at 1)"
//   "master: 'master.txt', shift -1 lines (-0.4 degrees), largest deviation 0.0123 on line 301
//   (120 degrees), rms 0.0021"
std::vector<std::string> DescribeRigFigures(const RigFigures& figures,
                                            const std::vector<double>& checkingHeights);

// A figure for a person: six significant digits, in ShortNumber's text.
//   0.065449846949787 -> "0.0654498", 23.200000000000003 -> "23.2"
std::string FigureNumber(double value);

}  // namespace liftconv
