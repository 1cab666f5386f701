/*
 * Prints the cam card of an intake and an exhaust lobe as text or JSON, then saves a plot and a
 * report page if asked. RunCard has MakeCard read the pair through a callback and turns its
 * failures into exit codes before anything is printed. Lobe 0 is the intake and lobe 1 the exhaust
 * throughout. Warnings are gathered for the JSON and the exit status whether or not they are
 * shown.
 */
#include "cli/CardCommand.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "card/CamCard.h"
#include "cli/ConvertFile.h"
#include "cli/CurveOutput.h"
#include "cli/ExitStatus.h"
#include "cli/MasterFile.h"
#include "cli/OutputPlan.h"
#include "files/LiftFile.h"
#include "names/Names.h"
#include "plot/PlotSvg.h"
#include "report/BatchReport.h"
#include "report/ReportEntries.h"
#include "run/CardRun.h"
#include "settings/SettingWords.h"
#include "text/FailureLine.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

using Json = nlohmann::ordered_json;

// The plot and the page asked for, each saved whole or not at all; a failure is told on `err`.
bool SaveCardOutputs(const CliOptions& options, const CardRun& run, std::ostream& err) {
  bool saved = true;
  std::vector<WrittenOutput> outputs;
  if (options.plot) {
    const std::string name = CardPlotName(options);
    try {
      SavePaneText(name, PlotSvgDocument(run.Drawings()));
      // Recorded after the save succeeds, so the page below lists no plot that is not there.
      outputs.push_back({PlotSuffix, name});
    } catch (const std::exception& failure) {
      err << FailureLine(name, failure) << '\n';
      saved = false;
    }
  }
  if (options.report) {
    // One export is one entry: both lobes are in it.
    const std::size_t entries = options.exhaustColumns ? 1 : 2;
    std::vector<ReportFile> entryList;
    for (std::size_t i = 0; i < entries; ++i) {
      const CardLobeRun& lobe = run.lobes[i];
      // The one plot shows the whole card, so it goes under the first entry; the second gets an
      // empty list.
      entryList.push_back(ReportConverted(lobe.file, lobe.summary, lobe.plot, std::nullopt,
                                          i == 0 ? outputs : std::vector<WrittenOutput>{}, i,
                                          *options.report));
    }
    // The drawings name each lobe as the table's heading does: one export by its columns.
    const ReportCard card{run.card, run.lobes[0].lobe, run.lobes[1].lobe, run.DrawnName(0),
                          run.DrawnName(1)};
    try {
      SavePaneText(*options.report,
                   BatchReportHtml(entryList, options.summary.checkingHeights, std::nullopt, card));
    } catch (const std::exception& failure) {
      err << FailureLine(*options.report, failure) << '\n';
      saved = false;
    }
  }
  return saved;
}

}  // namespace

int RunCard(const CliOptions& options, char decimalSymbol, std::ostream& out, std::ostream& err) {
  CardRun run;
  try {
    // MakeCard asks for a file by its index in options.files, so a failure to read surfaces inside
    // this try.
    const LobeText text = [&](std::size_t file) { return ReadLiftText(options.files[file]); };
    run = MakeCard(options.files, text, decimalSymbol, options, options.report.has_value());
  } catch (const LobeFileFailure& failure) {
    return TellLobeFileFailure(failure, err);
  } catch (const CardError& failure) {
    err << "liftconv: " << TerminalText(failure.what()) << '\n';
    return ExitUsage;
  }

  bool warned = false;
  Json warnings = Json::array();
  for (const CardLobeRun& lobe : run.lobes) {
    // Set apart from the printing, so -q hides the lines but not the exit status.
    warned = warned || !lobe.summary.warnings.empty();
    // nlohmann reads a list of pairs that each begin with a string as an object, so this adds one
    // object per warning.
    for (const LiftWarning& w : lobe.summary.warnings)
      warnings.push_back({{"file", JsonText(lobe.file)}, {"line", w.line}, {"message", w.message}});
    if (!options.quiet) {
      // A note, not a warning: it does not set `warned` and is left out of the JSON.
      if (lobe.decimalCommaLine) err << DecimalCommaNote(lobe.file, *lobe.decimalCommaLine) << '\n';
      for (const std::string& line : WarningLines(lobe.file, lobe.summary)) err << line << '\n';
    }
  }

  if (options.json) {
    // ordered_json keeps the keys in the order written here. The warnings are moved in, so the
    // array must not be used after this.
    const Json j = {{"intake_file", JsonText(run.lobes[0].file)},
                    {"exhaust_file", JsonText(run.lobes[1].file)},
                    {"card", CardJson(run.card)},
                    {"warnings", std::move(warnings)}};
    // One line of output; invalid UTF-8 is replaced, where the default handler would throw.
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  } else {
    for (const std::string& line : run.Lines()) out << line << '\n';
  }
  if ((options.plot || options.report) && !SaveCardOutputs(options, run, err)) return ExitFailed;
  // A warning alone gives ExitFailed here, without --check, which the command line refuses
  // together with --card.
  return warned ? ExitFailed : ExitConverted;
}

}  // namespace liftconv
