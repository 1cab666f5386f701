#pragma once
// What the measuring rig's options add to a file's conversion: the values resampled to a whole
// step before the tables are built (--resample), the motion figures (--motion, --smooth), and
// the lobe held against a master (--reference, --max-deviation).

#include <cstddef>
#include <optional>
#include <string>

#include "cli/CliOptions.h"
#include "core/LiftProfile.h"
#include "curve/LiftSummary.h"

namespace liftconv {

struct RigRequest {
  std::optional<double> resampleStep;  // degrees; needs degrees per line
  bool motion = false;
  std::size_t smoothWindow = 1;
  std::optional<LiftProfile> master;  // as read, and resampled as the files are
  std::string masterName;
  std::optional<double> maxDeviation;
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

// The rig's figures added to the summary of the values the tables hold (`values`, resampled
// from `read` or the same): the lines read, the motion figures, the master comparison and its
// warning, at its line among the others: "deviates from the master by 0.0123000000 on line 301
// (120 degrees), more than 0.01". Adds nothing that the request does not ask for.
void AddRigFigures(const LiftProfile& read, const LiftProfile& values, LiftSummary& summary,
                   const RigRequest& request);

}  // namespace liftconv
