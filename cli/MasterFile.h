#pragma once
// The command line's side of the measuring rig's options: the master file of --reference, and a
// file that the options cannot convert.

#include <optional>
#include <string>

#include "cli/CliOptions.h"
#include "core/LiftProfile.h"
#include "rig/RigConversion.h"

namespace liftconv {

// A file that cannot be converted as the command line asks (a step larger than its curve):
// the run ends with the status of bad usage, the other files go on.
//   "option '--resample': a step of 10 degrees is larger than the curve (4 degrees)"
class RigUsageError : public UsageError {
 public:
  using UsageError::UsageError;
};

// The master of --reference: the file read as lift files are (the decimal symbol given), and
// resampled as they are (MasterFromText). Fails with UsageError naming the option: the file's
// FailureLine for a file that cannot be read or holds a bad line, or no peak.
//   "option '--reference': master.txt:3: '1,5' is not a valid floating point value"
LiftProfile ReadMaster(const std::string& fileName, char decimalSymbol,
                       std::optional<double> degreesPerLine, const RigRequest& request);

}  // namespace liftconv
