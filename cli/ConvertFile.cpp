#include "cli/ConvertFile.h"

#include "core/Errors.h"
#include "core/PaneConversion.h"
#include "core/PlotSvg.h"
#include "files/LiftFile.h"
#include "files/OutputNames.h"
#include "files/PaneText.h"

namespace liftconv {
namespace {

constexpr std::string_view TextExtension = ".txt";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string DefaultOutputBase(std::string_view fileName) {
  if (fileName.size() <= TextExtension.size()) return std::string(fileName);
  const std::string_view stem = fileName.substr(0, fileName.size() - TextExtension.size());
  if (stem.ends_with('/') || !EqualsIgnoringCase(fileName.substr(stem.size()), TextExtension)) {
    return std::string(fileName);
  }
  return std::string(stem);
}

ConversionReport ConvertLiftFile(const std::string& fileName, const std::string& outputBase,
                                 char decimalSymbol, const CurveRequest& request) {
  const PaneConversion conversion =
      ConvertPaneText(MakePaneText(ReadFileBytes(fileName)), decimalSymbol);
  const LiftTexts& texts = conversion.texts;

  ConversionReport report;
  report.valueCount = conversion.valueCount;
  report.peakLine = conversion.peakIndex + 1;
  const std::string_view closing = texts.ClosingSide;
  report.peakValue = closing.substr(0, closing.find('\r'));  // the peak opens the closing side
  report.outputs = {OutputName(outputBase, OpeningSuffix), OutputName(outputBase, ClosingSuffix),
                    OutputName(outputBase, S96Suffix)};

  const auto peakIndex = static_cast<std::ptrdiff_t>(conversion.peakIndex);
  if (request.summarize) {
    report.summary = SummarizeLift(conversion.profile, peakIndex, request.summary);
  }
  if (request.writePlot || request.layOutPlot) {
    PlotOptions plot;
    plot.title = fileName;
    plot.checkingHeights = request.summary.checkingHeights;
    plot.degreesPerLine = request.summary.degreesPerLine;
    report.plot = LayOutPlot(conversion.profile, peakIndex, plot);
  }
  if (!request.writeTables) return report;

  // Every output is on disk beside its name before the first one takes its name.
  StagedFile opening(report.outputs[0], texts.OpeningSide);
  StagedFile closingFile(report.outputs[1], texts.ClosingSide);
  StagedFile s96(report.outputs[2], texts.S96Table);
  std::optional<StagedFile> plotFile;
  if (request.writePlot) {
    report.plotOutput = OutputName(outputBase, PlotSuffix);
    plotFile.emplace(*report.plotOutput, PlotSvgDocument(*report.plot));
  }
  opening.Commit();
  closingFile.Commit();
  s96.Commit();
  if (plotFile) plotFile->Commit();
  report.tablesWritten = true;
  return report;
}

std::string FailureLine(std::string_view fileName, const std::exception& failure) {
  std::string line(fileName);
  const auto* own = dynamic_cast<const Exception*>(&failure);
  if (own != nullptr && own->LineIndex() != Exception::NoLine) {
    line += ':';
    line += std::to_string(own->LineIndex() + 1);
  }
  line += ": ";
  line += FailureMessage(failure);
  return line;
}

std::string SummaryLine(std::string_view fileName, const ConversionReport& report) {
  return std::string(fileName) + ": " + std::to_string(report.valueCount) + " values, peak " +
         report.peakValue + " on line " + std::to_string(report.peakLine) + " -> " +
         report.outputs[0] + ", " + report.outputs[1] + ", " + report.outputs[2] +
         (report.plotOutput ? ", " + *report.plotOutput : "");
}

}  // namespace liftconv
