#include "cli/ConvertFile.h"

#include <unistd.h>

#include "cli/CliOptions.h"
#include "core/Errors.h"
#include "core/PaneConversion.h"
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

}  // namespace

StagedConversion StageLiftFile(const std::string& fileName, const std::string& outputBase,
                               char decimalSymbol, StagedSync sync, const CurveRequest& request) {
  // The text goes as soon as its values are read; only the tables stay to be written.
  const PaneConversion conversion = [&] {
    const std::string text = ReadLiftText(fileName);
    return ConvertPaneText(text, decimalSymbol);
  }();

  StagedConversion staged;
  FileConversion& result = staged.conversion;
  const auto peakIndex = static_cast<std::ptrdiff_t>(conversion.peakIndex);
  if (request.summarize) {
    result.summary = SummarizeLift(conversion.profile, peakIndex, request.summary);
  }
  if (request.writePlot || request.layOutPlot) {
    PlotOptions plot;
    plot.title = fileName;
    plot.checkingHeights = request.summary.checkingHeights;
    plot.degreesPerLine = request.summary.degreesPerLine;
    result.plot = LayOutPlot(conversion.profile, peakIndex, plot);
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
