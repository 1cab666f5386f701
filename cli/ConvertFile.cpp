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

constexpr std::string_view CutMark = "...";

std::string ReadLiftText(const std::string& fileName) {
  if (fileName == StandardInputName) return ReadPaneText(STDIN_FILENO);
  return ReadPaneText(fileName);
}

// The quoted part of a message (from its first to its last apostrophe) cut to QuotedLineLimit
// characters: a bad line of megabytes is not worth a screenful.
std::string CutQuotedLine(const std::string& message) {
  const std::size_t open = message.find('\'');
  const std::size_t close = message.rfind('\'');
  if (open == std::string::npos || close <= open + 1 + QuotedLineLimit) return message;
  return message.substr(0, open + 1 + QuotedLineLimit) + std::string(CutMark) +
         message.substr(close);
}

}  // namespace

StagedConversion StageLiftFile(const std::string& fileName, const std::string& outputBase,
                               char decimalSymbol, StagedSync sync,
                               const CurveRequest& request) {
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

std::string FailureLine(std::string_view fileName, const std::exception& failure) {
  std::string line = QuotedName(fileName);
  const auto* own = dynamic_cast<const Exception*>(&failure);
  if (own != nullptr && own->LineIndex() != Exception::NoLine) {
    line += ':';
    line += std::to_string(own->LineIndex() + 1);
  }
  line += ": ";
  const std::string message = FailureMessage(failure);
  // The window's messages that end in a file's name: the name quoted as FILE is.
  for (const std::string_view lead : {"Cannot open file ", "Cannot create file "}) {
    if ((dynamic_cast<const EFOpenError*>(&failure) != nullptr ||
         dynamic_cast<const EFCreateError*>(&failure) != nullptr) &&
        message.starts_with(lead)) {
      return line + std::string(lead) + QuotedName(std::string_view(message).substr(lead.size()));
    }
  }
  return line + TerminalText(CutQuotedLine(message));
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
