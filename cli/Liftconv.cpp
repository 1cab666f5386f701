#include "cli/Liftconv.h"

#include <ostream>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/ConvertFile.h"
#include "cli/CurveOutput.h"
#include "files/DecimalSymbol.h"
#include "files/LiftFile.h"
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
    "Suspect data (several peak lines, a curve that falls before or rises after its\n"
    "peak, values below zero, ends off zero, an S96 table over 360 lines) is reported\n"
    "as FILE:LINE: warning: message on standard error; warnings never stop a file.\n"
    "\n"
    "Options:\n"
    "  -o, --output BASE         name the outputs BASE.OPN, BASE.CLS, BASE.S96 (one FILE only)\n"
    "      --decimal-symbol C    decimal symbol of the input values (default: the locale's,\n"
    "                            from LC_ALL, LC_NUMERIC or LANG; \".\" when none is set)\n"
    "  -q, --quiet               print nothing for files that convert, and no warnings\n"
    "      --check               convert in memory, write no table, print each file's\n"
    "                            figures; exit 1 when a file fails or has a warning\n"
    "      --json                print one JSON object per file (JSON Lines) instead\n"
    "      --plot                also write BASE.svg, the lift curve's plot\n"
    "      --report FILE.html    write one HTML page for the batch: table, plots, failures\n"
    "      --checking-height H   give the duration at or above lift H (repeatable)\n"
    "      --degrees-per-line D  give durations in degrees too (line 1 at 0 degrees)\n"
    "      --tolerance P         a fall before or rise after the peak above P% of the\n"
    "                            peak is a warning (default 1)\n"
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
    "  liftconv --decimal-symbol , -q *.txt\n"
    "  liftconv --check --report batch.html *.txt\n";

// Figures are made whenever they are printed, checked or shown; with -q alone they would only
// be thrown away.
CurveRequest MakeCurveRequest(const CliOptions& options) {
  CurveRequest request;
  request.writeTables = !options.check;
  request.summarize = !options.quiet || options.check || options.json || options.report;
  request.writePlot = options.plot;
  request.layOutPlot = options.report.has_value();
  request.summary.checkingHeights = options.checkingHeights;
  request.summary.degreesPerLine = options.degreesPerLine;
  if (options.tolerancePercent) request.summary.monotonyTolerance = *options.tolerancePercent / 100;
  return request;
}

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
  const CurveRequest request = MakeCurveRequest(options);
  std::vector<ReportFile> reportFiles;
  int status = ExitConverted;
  for (std::size_t i = 0; i < options.files.size(); ++i) {
    const std::string& file = options.files[i];
    try {
      const ConversionReport report = ConvertLiftFile(
          file, options.outputBase.value_or(DefaultOutputBase(file)), decimalSymbol, request);
      if (options.json) {
        out << JsonConverted(file, report) << '\n';
      } else if (!options.quiet) {
        const auto lines = options.check ? FigureLines(file, *report.summary)
                                         : std::vector<std::string>{SummaryLine(file, report)};
        for (const std::string& line : lines) out << line << '\n';
      }
      if (report.summary) {
        if (!options.quiet) {
          for (const std::string& line : WarningLines(file, *report.summary)) err << line << '\n';
        }
        if (options.check && !report.summary->warnings.empty()) status = ExitFailed;
      }
      if (options.report) reportFiles.push_back(ReportConverted(file, report, i, *options.report));
    } catch (const std::exception& failure) {
      err << FailureLine(file, failure) << '\n';
      if (options.json) out << JsonFailed(file, failure) << '\n';
      if (options.report) reportFiles.push_back(ReportFailed(file, failure));
      status = ExitFailed;
    }
  }
  if (options.report) {
    try {
      SavePaneText(*options.report, BatchReportHtml(reportFiles, options.checkingHeights));
    } catch (const std::exception& failure) {
      err << FailureLine(*options.report, failure) << '\n';
      status = ExitFailed;
    }
  }
  out.flush();
  return status;
}

}  // namespace liftconv
