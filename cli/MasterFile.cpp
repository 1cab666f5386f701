#include "cli/MasterFile.h"

#include <exception>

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
    throw refuse(RigUsageError(OptionWords(WordsOf(fault))));
  } catch (const std::exception& failure) {
    throw refuse(failure);
  }
}

}  // namespace liftconv
