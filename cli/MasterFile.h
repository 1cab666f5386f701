#pragma once
// The command line's side of the measuring rig's options: the master file of --reference, and a
// file that the options cannot convert.

#include <ostream>
#include <string>

#include "cli/CliOptions.h"
#include "core/LiftProfile.h"
#include "run/LobeFileFailure.h"

namespace liftconv {

// A file that cannot be converted as the command line asks (a step larger than its curve):
// the run ends with the status of bad usage, the other files go on.
//   "option '--resample': a step of 10 degrees is larger than the curve (4 degrees)"
class RigUsageError : public UsageError {
 public:
  using UsageError::UsageError;
};

// The master of --reference: the file read as lift files are, and resampled as they are
// (MasterLobe). Fails with UsageError naming the option, then the file's FailureLine as a lobe's
// would be: for a file that cannot be read, a bad line, no peak, or a setting that cannot
// convert it.
//   "option '--reference': master.txt:3: '1,5' is not a valid floating point value"
//   "option '--reference': master.txt: option '--resample': a step of 10 degrees is ..."
LiftProfile ReadMaster(const std::string& fileName, char decimalSymbol, const CliOptions& options);

// A lobe's file that a card, a correction or a camshaft could not read or convert, told on `err`
// as FILE: message; returns its exit status: bad usage for a setting that cannot convert it
// (named by its option), a failure otherwise.
//   "cam.txt: option '--resample': a step of 10 degrees is larger than the curve (4 degrees)" -> 2
//   "cam.txt:3: '1,5' is not a valid floating point value" -> 1
int TellLobeFileFailure(const LobeFileFailure& failure, std::ostream& err);

}  // namespace liftconv
