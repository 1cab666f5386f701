/*
 * Takes a camshaft run from parsed options to printed tables or JSON, then to a plot and a report
 * page if asked. RunCamshaft refuses clashing output names first, reads the master, and lets
 * MakeCamshaftRun fetch the lobe files through a callback. Failures up to there become exit codes
 * in its catch blocks, before anything goes to `out`. The one CamshaftRun then feeds the warnings,
 * the printed result and SaveShaftOutputs, which tells its own failures and returns false.
 */
#include "cli/CamshaftCommand.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/ConvertFile.h"
#include "cli/ExitStatus.h"
#include "cli/MasterFile.h"
#include "cli/OutputPlan.h"
#include "files/LiftFile.h"
#include "files/PathNames.h"
#include "names/Names.h"
#include "plot/PlotSvg.h"
#include "report/BatchReport.h"
#include "report/ReportEntries.h"
#include "run/CamshaftRun.h"
#include "settings/SettingWords.h"
#include "text/FailureLine.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

using Json = nlohmann::ordered_json;

// The shaft's plot: BASE.svg with -o BASE, else the first FILE's base (in --output-dir, if
// given) and "-camshaft".
std::string ShaftPlotName(const CliOptions& options) {
  const std::string base =
      options.outputBase ? *options.outputBase : OutputBases(options).front() + "-camshaft";
  return OutputName(base, PlotSuffix);
}

// Only the folder goes through RealFolderPath, and the file's name is joined on afterwards. A bare
// name is taken in the current folder, ".".
std::string FileKey(const std::string& name) {
  const PathParts parts = SplitPath(name);
  return SameFileKey(RealFolderPath(parts.folder.empty() ? "." : parts.folder) + "/" + parts.name);
}

// An output that would take the place of a file the run reads; a refusal before anything is
// read or written.
void RefuseWritingOverInputs(const CliOptions& options) {
  std::vector<std::string> outputs;
  if (options.plot) outputs.push_back(ShaftPlotName(options));
  if (options.report) outputs.push_back(*options.report);
  std::vector<std::string> inputs = options.files;
  if (options.reference) inputs.push_back(*options.reference);
  for (const std::string& output : outputs) {
    for (const std::string& input : inputs) {
      // Standard input is no file on disk, so it cannot clash with an output.
      if (input != StandardInputName && FileKey(output) == FileKey(input))
        throw UsageError(QuotedName(output) + " would write over " + QuotedName(input) +
                         ", which the run reads");
    }
  }
}

// The plot and the page asked for, each saved whole or not at all; a failure is told on `err`.
bool SaveShaftOutputs(const CliOptions& options, const CamshaftRun& run, std::ostream& err) {
  bool saved = true;
  std::vector<WrittenOutput> outputs;
  if (options.plot) {
    const std::string name = ShaftPlotName(options);
    try {
      SavePaneText(name, PlotSvgDocument(run.Drawing()));
      // Listed only once saved, so the page built below does not name a plot that failed.
      outputs.push_back({PlotSuffix, name});
    } catch (const std::exception& failure) {
      err << FailureLine(name, failure) << '\n';
      // A plot that fails does not stop the page; the result is false if either one failed.
      saved = false;
    }
  }
  if (options.report) {
    // One export is one entry: every lobe is in it.
    std::vector<ReportFile> entries;
    for (std::size_t i = 0; i < run.lobes.size(); ++i) {
      const ShaftLobeRun& lobe = run.lobes[i];
      // Only neighbours are compared, as lobes of one export follow each other: files a, a, b give
      // two entries, a and b, with a's figures taken from its first lobe.
      if (i > 0 && lobe.source.file == run.lobes[i - 1].source.file) continue;
      // The saved plot covers the whole shaft, so it is listed under the first entry alone.
      // entries.size() is the new entry's own index, which differs from i once a lobe has been
      // skipped.
      entries.push_back(ReportConverted(lobe.source.file, lobe.summary, lobe.plot, std::nullopt,
                                        i == 0 ? outputs : std::vector<WrittenOutput>{},
                                        entries.size(), *options.report));
    }
    // Unlike the entries, this list takes each lobe, also those that share a file.
    std::vector<CardLobe> lobes;
    for (const ShaftLobeRun& lobe : run.lobes) lobes.push_back(lobe.lobe);
    const ReportShaft shaft{run.shaft, std::move(lobes), run.Title()};
    try {
      SavePaneText(*options.report, BatchReportHtml(entries, options.summary.checkingHeights,
                                                    std::nullopt, std::nullopt, shaft));
    } catch (const std::exception& failure) {
      err << FailureLine(*options.report, failure) << '\n';
      saved = false;
    }
  }
  return saved;
}

}  // namespace

int RunCamshaft(const CliOptions& options, char decimalSymbol, std::ostream& out,
                std::ostream& err) {
  const auto usage = [&](const std::string& message) {
    err << "liftconv: " << TerminalText(message) << '\n';
    return ExitUsage;
  };
  CamshaftRun run;
  try {
    RefuseWritingOverInputs(options);
    std::optional<std::string> master;
    if (options.reference) {
      try {
        master = ReadLiftText(*options.reference);
      } catch (const std::exception&) {
        // Wrapped so that the handler below can tell the master's failure from a lobe file's and
        // still get at the original exception.
        throw MasterShaftFailure(*options.reference, std::current_exception());
      }
    }
    const LobeText text = [&](std::size_t file) { return ReadLiftText(options.files[file]); };
    run = MakeCamshaftRun(options.files, text, master, decimalSymbol, options,
                          options.report.has_value());
  } catch (const UsageError& failure) {
    return usage(failure.what());
  } catch (const MasterShaftFailure& failure) {
    // A master that cannot be read stops the run as it stops any other.
    try {
      // Thrown again to recover its type: a setting fault is reworded as options, any other
      // exception gives its own message. Both end as a usage error about the reference setting.
      std::rethrow_exception(failure.Failure());
    } catch (const SettingFault& fault) {
      return usage(OptionWords(
          StatementAbout(Setting::Reference,
                         FailureLine(failure.File(), RigUsageError(OptionWords(WordsOf(fault)))))));
    } catch (const std::exception& inner) {
      return usage(
          OptionWords(StatementAbout(Setting::Reference, FailureLine(failure.File(), inner))));
    }
  } catch (const LobeFileFailure& failure) {
    return TellLobeFileFailure(failure, err);
  } catch (const CardError& failure) {
    // CamshaftError derives from CardError, so shafts without figures and unreadable names or
    // firing orders end here too.
    return usage(failure.what());
  }

  // Gathered even with -q, because the exit status below depends on them.
  const std::vector<std::string> warnings = run.WarningText();
  if (!options.quiet)
    for (const std::string& line : warnings) err << line << '\n';
  if (options.json) {
    // An indent of -1 keeps the object on one line, and the replace handler puts U+FFFD for
    // invalid UTF-8 where dump would otherwise throw.
    out << run.Json().dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  } else {
    for (const std::string& line : run.Lines()) out << line << '\n';
  }
  // The tables or the object are already on `out` here; a failed save changes only the exit status
  // and adds its line on `err`.
  if ((options.plot || options.report) && !SaveShaftOutputs(options, run, err)) return ExitFailed;
  return options.check && !warnings.empty() ? ExitFailed : ExitConverted;
}

}  // namespace liftconv
