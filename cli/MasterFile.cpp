/*
 * Rewords failures of lift files for the command line, naming a setting that cannot convert a file
 * by its option: for the master it throws, for a lobe it writes a line and returns a status.
 */
#include "cli/MasterFile.h"

#include <exception>

#include "cli/ExitStatus.h"

#include "files/LiftFile.h"
#include "run/LobeRun.h"
#include "settings/SettingWords.h"
#include "text/FailureLine.h"

namespace liftconv {

LiftProfile ReadMaster(const std::string& fileName, char decimalSymbol, const CliOptions& options) {
  const auto refuse = [&](const std::exception& failure) {
    return UsageError(
        OptionWords(StatementAbout(Setting::Reference, FailureLine(fileName, failure))));
  };
  try {
    return MasterLobe(ReadPaneText(fileName), decimalSymbol, options);
  } catch (const SettingFault& fault) {
    // Worded twice: the inner error names the option at fault, then refuse puts --reference and
    // the file name before it.
    throw refuse(RigUsageError(OptionWords(WordsOf(fault))));
  } catch (const std::exception& failure) {
    throw refuse(failure);
  }
}

int TellLobeFileFailure(const LobeFileFailure& failure, std::ostream& err) {
  try {
    // Rethrown so that the handlers below can tell a setting's fault from other failures by type.
    std::rethrow_exception(failure.Failure());
  } catch (const SettingFault& fault) {
    err << FailureLine(failure.File(), RigUsageError(OptionWords(WordsOf(fault)))) << '\n';
    return ExitUsage;
  } catch (const std::exception& inner) {
    err << FailureLine(failure.File(), inner) << '\n';
    return ExitFailed;
  }
}

}  // namespace liftconv
