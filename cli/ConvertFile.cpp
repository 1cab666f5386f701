#include "cli/ConvertFile.h"

#include <unistd.h>

#include "cli/CliOptions.h"
#include "core/Errors.h"
#include "core/LiftTables.h"
#include "core/PaneConversion.h"
#include "core/PaneLines.h"
#include "curve/MasterLobe.h"
#include "curve/MotionCurves.h"
#include "curve/ShownText.h"
#include "files/OutputNames.h"
#include "files/PaneText.h"
#include "plot/PlotSvg.h"

namespace liftconv {
namespace {

std::string ReadLiftText(const std::string& fileName) {
  if (fileName == StandardInputName) return ReadPaneText(STDIN_FILENO);
  return ReadPaneText(fileName);
}

// The plot's options: the checking heights and the degree axis (one value every step when
// resampled), and the rig's extras asked for: the motion panels, the master's overlay and
// deviation panel (the summary's comparison where there is one), the values as read.
PlotOptions RigPlotOptions(const std::string& fileName, const LiftProfile& read,
                           const LiftProfile& values, const CurveRequest& request,
                           std::optional<MasterComparison> comparison) {
  const RigRequest& rig = request.rig;
  PlotOptions plot;
  plot.title = fileName;
  plot.checkingHeights = request.summary.checkingHeights;
  plot.degreesPerLine = rig.resampleStep ? rig.resampleStep : request.summary.degreesPerLine;
  if (rig.motion) {
    MotionCurves motion = DeriveMotion(values, plot.degreesPerLine, rig.smoothWindow);
    plot.velocity = std::move(motion.velocity);
    plot.acceleration = std::move(motion.acceleration);
  }
  if (rig.master) {
    if (!comparison) {
      MasterOptions options;
      if (!plot.checkingHeights.empty()) options.alignHeight = plot.checkingHeights.front();
      options.degreesPerLine = plot.degreesPerLine;
      comparison = CompareWithMaster(values, *rig.master, options);
    }
    if (comparison->compared) {
      plot.master = PlotMaster{*rig.master, comparison->shift, std::move(comparison->deviation),
                               rig.maxDeviation};
    }
  }
  if (rig.resampleStep) {
    plot.measured = PlotMeasured{read, *request.summary.degreesPerLine / *rig.resampleStep};
  }
  return plot;
}

}  // namespace

StagedConversion StageLiftFile(const std::string& fileName, const std::string& outputBase,
                               char decimalSymbol, StagedSync sync, const CurveRequest& request) {
  // The text goes as soon as its values are read; only the tables stay to be written. Resampled,
  // the tables are built from the new values, and the values read stay for the checks.
  LiftProfile read;
  const PaneConversion conversion = [&] {
    const std::string text = ReadLiftText(fileName);
    if (!request.rig.resampleStep) return ConvertPaneText(text, decimalSymbol);
    LiftProfileBuilder builder(decimalSymbol);
    ForEachPaneLine(text, [&builder](std::string_view line) { builder.Add(line); });
    read = builder.Take();
    LiftProfile values = TableValues(read, request.summary.degreesPerLine, request.rig);
    const std::ptrdiff_t peak = RequirePeak(values);
    LiftTexts tables = BuildLiftTexts(values, peak);
    return PaneConversion{values.size(), static_cast<std::size_t>(peak), std::move(tables),
                          std::move(values)};
  }();
  const bool resampled = request.rig.resampleStep.has_value();

  StagedConversion staged;
  FileConversion& result = staged.conversion;
  const auto peakIndex = static_cast<std::ptrdiff_t>(conversion.peakIndex);
  if (request.summarize) {
    SummaryOptions options = request.summary;
    if (resampled) {
      options.degreesPerLine = request.rig.resampleStep;  // one value every step
      options.readValues = &read;
    }
    result.summary = SummarizeLift(conversion.profile, peakIndex, options);
    AddRigFigures(resampled ? read : conversion.profile, conversion.profile, *result.summary,
                  request.rig);
  }
  if (request.writePlot || request.layOutPlot) {
    const std::optional<MasterComparison> master =
        result.summary ? result.summary->master : std::nullopt;
    result.plot = LayOutPlot(conversion.profile, peakIndex,
                             RigPlotOptions(fileName, read, conversion.profile, request, master));
  }
  if (!request.writeTables) return staged;

  result.tablesWritten = true;
  const LiftTexts& texts = conversion.texts;
  const std::string* tableTexts[] = {&texts.OpeningSide, &texts.ClosingSide, &texts.S96Table};
  const std::array<std::string, 3> names = OutputNames(outputBase);
  staged.files.reserve(names.size() + 1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    result.outputs.push_back({TableSuffixes[i], names[i]});
    staged.files.emplace_back(names[i], *tableTexts[i], sync);
  }
  if (request.writePlot) {
    result.outputs.push_back({PlotSuffix, OutputName(outputBase, PlotSuffix)});
    staged.files.emplace_back(result.outputs.back().name, PlotSvgDocument(*result.plot), sync);
  }
  return staged;
}

void CommitLiftFile(StagedConversion& staged) {
  for (StagedFile& file : staged.files) file.Commit();
}

FileConversion ConvertLiftFile(const std::string& fileName, const std::string& outputBase,
                               char decimalSymbol, const CurveRequest& request) {
  StagedConversion staged =
      StageLiftFile(fileName, outputBase, decimalSymbol, StagedSync::Now, request);
  CommitLiftFile(staged);
  return std::move(staged.conversion);
}

std::string SummaryLine(std::string_view fileName, const FileConversion& conversion) {
  const LiftSummary& s = *conversion.summary;
  std::string line = QuotedName(fileName) + ": " + std::to_string(s.valueCount) +
                     (s.valueCount == 1 ? " value" : " values") + ", peak " + s.peakText +
                     " on line " + std::to_string(s.peakLine) + " ->";
  for (std::size_t i = 0; i < conversion.outputs.size(); ++i)
    line += (i == 0 ? " " : ", ") + QuotedName(conversion.outputs[i].name);
  return line;
}

}  // namespace liftconv
