#include "cli/Liftconv.h"

#include <ostream>

#include "cli/CliOptions.h"
#include "cli/ConvertFile.h"
#include "files/DecimalSymbol.h"
#include "liftconv/Version.h"

namespace liftconv {
namespace {

constexpr const char* HelpText =
    "Usage: liftconv [OPTIONS] FILE...\n"
    "Convert cam lift files (one lift value per line) into their three tables:\n"
    "BASE.OPN (opening side, peak back to the second value), BASE.CLS (closing side,\n"
    "peak to the last value) and BASE.S96 (the whole curve with the peak on line 180).\n"
    "BASE is FILE without a final \".txt\" (any letter case). Every output line ends in\n"
    "CR LF. A file that fails writes none of its outputs; the other files go on.\n"
    "\n"
    "Options:\n"
    "  -o, --output BASE         name the outputs BASE.OPN, BASE.CLS, BASE.S96 (one FILE only)\n"
    "      --decimal-symbol C    decimal symbol of the input values (default: the locale's,\n"
    "                            from LC_ALL, LC_NUMERIC or LANG; \".\" when none is set)\n"
    "  -q, --quiet               print nothing for files that convert\n"
    "  -h, --help                show this help and exit\n"
    "      --version             show the version and exit\n"
    "\n"
    "Exit status:\n"
    "  0  every file was converted\n"
    "  1  at least one file failed (reported on standard error as FILE:LINE: message)\n"
    "  2  bad usage\n"
    "\n"
    "Example:\n"
    "  liftconv cam1.txt                 writes cam1.OPN, cam1.CLS and cam1.S96\n"
    "  liftconv -o out/intake cam1.txt   writes out/intake.OPN, .CLS and .S96\n"
    "  liftconv --decimal-symbol , -q *.txt\n";

}  // namespace

int RunLiftconv(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  CliOptions options;
  try {
    options = ParseArguments(arguments);
  } catch (const UsageError& failure) {
    err << "liftconv: " << failure.what() << "\nTry 'liftconv --help' for more information.\n";
    return ExitUsage;
  }
  if (options.help) {
    out << HelpText;
    return ExitConverted;
  }
  if (options.version) {
    out << ProgramVersion << '\n';
    return ExitConverted;
  }

  const char decimalSymbol = options.decimalSymbol.value_or(UserDecimalSymbol());
  int status = ExitConverted;
  for (const std::string& file : options.files) {
    try {
      const ConversionReport report = ConvertLiftFile(
          file, options.outputBase.value_or(DefaultOutputBase(file)), decimalSymbol);
      if (!options.quiet) out << SummaryLine(file, report) << '\n';
    } catch (const std::exception& failure) {
      err << FailureLine(file, failure) << '\n';
      status = ExitFailed;
    }
  }
  out.flush();
  return status;
}

}  // namespace liftconv
