#include "cli/CardCommand.h"

#include <array>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "card/CamCard.h"
#include "cli/ConvertFile.h"
#include "cli/CurveOutput.h"
#include "cli/Liftconv.h"
#include "cli/OutputPlan.h"
#include "curve/RigSummary.h"
#include "files/LiftFile.h"
#include "names/Names.h"
#include "plot/CardPlot.h"
#include "plot/PlotSvg.h"
#include "plot/RigPlot.h"
#include "report/BatchReport.h"
#include "report/ReportEntries.h"
#include "text/FailureLine.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

using Json = nlohmann::ordered_json;

struct CardFile {
  std::string name;
  CurveRequest request;
  std::optional<CardLobe> lobe;
  std::optional<LiftSummary> summary;
  std::optional<PlotLayout> plot;  // the lobe's own, for the page
};

CurveRequest LobeRequest(const CliOptions& options, const std::optional<LiftColumns>& columns) {
  CurveRequest request;
  request.writeTables = false;
  request.summary.checkingHeights = options.checkingHeights;
  request.summary.degreesPerLine = options.degreesPerLine;
  request.summary.warnLongS96 = false;
  request.summary.warnPeakLines = false;
  if (options.tolerancePercent) request.summary.monotonyTolerance = *options.tolerancePercent / 100;
  request.rig.columns = columns;
  request.rig.turn = options.turn;
  request.rig.crankDegrees = options.crankDegrees;
  request.rig.scale = options.scale;
  request.rig.zeroBase = options.zeroBase;
  request.rig.resampleStep = options.resampleStep;
  return request;
}

// " (column 2)" after one export's name, for the lobe read from that column.
std::string ColumnOf(const std::optional<LiftColumns>& columns) {
  return columns ? " (column " + std::to_string(columns->lift) + ")" : std::string();
}

CardOptions CardOptionsOf(const CliOptions& options) {
  CardOptions card;
  card.checkingHeights = options.checkingHeights;
  card.rockerRatio = options.rockerRatio.value_or(card.rockerRatio);
  card.lash = options.lash.value_or(card.lash);
  card.intakeCentreline = options.intakeCentreline;
  return card;
}

// The card's plot: BASE.svg with -o BASE, else the intake's base (in --output-dir, if given)
// and "-card".
std::string CardPlotName(const CliOptions& options) {
  const std::string base =
      options.outputBase ? *options.outputBase : OutputBases(options).front() + "-card";
  return OutputName(base, PlotSuffix);
}

// The plot and the page asked for, each saved whole or not at all; a failure is told on `err`.
bool SaveCardOutputs(const CliOptions& options, const std::array<CardFile, 2>& files,
                     const ReportCard& card, std::ostream& err) {
  bool saved = true;
  std::vector<WrittenOutput> outputs;
  if (options.plot) {
    const std::string name = CardPlotName(options);
    try {
      SavePaneText(name, PlotSvgDocument(LayOutCardPlot(card.card, card.intake, card.exhaust,
                                                        card.intakeName, card.exhaustName)));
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
      entryList.push_back(
          ReportConverted(files[i].name, files[i].summary, files[i].plot, std::nullopt,
                          i == 0 ? outputs : std::vector<WrittenOutput>{}, i, *options.report));
    }
    try {
      SavePaneText(*options.report,
                   BatchReportHtml(entryList, options.checkingHeights, std::nullopt, card));
    } catch (const std::exception& failure) {
      err << FailureLine(*options.report, failure) << '\n';
      saved = false;
    }
  }
  return saved;
}

}  // namespace

int RunCard(const CliOptions& options, char decimalSymbol, std::ostream& out, std::ostream& err) {
  const bool oneExport = options.exhaustColumns.has_value();
  std::array<CardFile, 2> files = {
      CardFile{options.files.front(), LobeRequest(options, options.columns), {}, {}, {}},
      CardFile{options.files.back(),
               LobeRequest(options, oneExport ? options.exhaustColumns : options.columns),
               {},
               {},
               {}}};
  std::string text;
  for (std::size_t i = 0; i < files.size(); ++i) {
    CardFile& file = files[i];
    try {
      // One export is read once: standard input cannot be read twice.
      if (i == 0 || !oneExport) text = ReadLiftText(file.name);
      const RigConversion conversion = ConvertLiftText(text, decimalSymbol, file.request);
      file.summary = SummarizeRig(conversion, file.request.summary, file.request.rig);
      file.lobe = CardLobeOf(conversion, file.request.rig);
      if (options.report) {
        file.plot = LayOutPlot(conversion.tables.profile,
                               static_cast<std::ptrdiff_t>(conversion.tables.peakIndex),
                               RigPlotOptions(file.name, conversion, file.request.summary,
                                              file.request.rig, std::nullopt));
      }
    } catch (const std::exception& failure) {
      err << FailureLine(file.name, failure) << '\n';
      return dynamic_cast<const RigUsageError*>(&failure) != nullptr ? ExitUsage : ExitFailed;
    }
  }

  CamCard card;
  try {
    card = MakeCamCard(*files[0].lobe, *files[1].lobe, CardOptionsOf(options));
  } catch (const CardError& failure) {
    err << "liftconv: " << TerminalText(failure.what()) << '\n';
    return ExitUsage;
  }

  bool warned = false;
  Json warnings = Json::array();
  for (std::size_t i = 0; i < files.size(); ++i) {
    const CardFile& file = files[i];
    warned = warned || !file.summary->warnings.empty();
    for (const LiftWarning& w : file.summary->warnings)
      warnings.push_back({{"file", JsonText(file.name)}, {"line", w.line}, {"message", w.message}});
    if (!options.quiet)
      for (const std::string& line : WarningLines(file.name, *file.summary)) err << line << '\n';
  }
  for (const CardWarning& w : card.warnings) {
    const std::string& name = files[w.intake ? 0 : 1].name;
    warned = true;
    warnings.push_back({{"file", JsonText(name)}, {"line", w.line}, {"message", w.message}});
    if (!options.quiet)
      err << QuotedName(name) << ':' << w.line << ": warning: " << TerminalText(w.message) << '\n';
  }

  if (options.json) {
    const Json j = {{"intake_file", JsonText(files[0].name)},
                    {"exhaust_file", JsonText(files[1].name)},
                    {"card", CardJson(card)},
                    {"warnings", std::move(warnings)}};
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  } else {
    const auto liftColumn = [&](const std::optional<LiftColumns>& columns) {
      return oneExport && columns ? std::optional<std::size_t>(columns->lift) : std::nullopt;
    };
    for (const std::string& line :
         CardFileLines(files[0].name, files[1].name, liftColumn(options.columns),
                       liftColumn(options.exhaustColumns)))
      out << line << '\n';
    for (const std::string& line : CardLines(card)) out << line << '\n';
  }
  if (options.plot || options.report) {
    // The drawings name each lobe as the table's heading does: one export by its columns.
    const ReportCard drawn{card, *files[0].lobe, *files[1].lobe,
                           files[0].name + (oneExport ? ColumnOf(options.columns) : ""),
                           files[1].name + (oneExport ? ColumnOf(options.exhaustColumns) : "")};
    if (!SaveCardOutputs(options, files, drawn, err)) return ExitFailed;
  }
  return warned ? ExitFailed : ExitConverted;
}

}  // namespace liftconv
