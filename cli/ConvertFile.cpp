#include "cli/ConvertFile.h"

#include <unistd.h>

#include "cli/CliOptions.h"
#include "core/Errors.h"
#include "core/PaneConversion.h"
#include "plot/PlotSvg.h"
#include "files/OutputNames.h"
#include "files/PaneText.h"
#include "files/PathNames.h"

namespace liftconv {
namespace {

constexpr std::string_view TextExtension = ".txt";
constexpr std::string_view CutMark = "...";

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

std::string DefaultOutputBase(std::string_view fileName) {
  if (fileName.size() <= TextExtension.size()) return std::string(fileName);
  const std::string_view stem = fileName.substr(0, fileName.size() - TextExtension.size());
  const bool folderOnly = !stem.empty() && LastSeparator(stem) == stem.size() - 1;
  if (folderOnly || !EqualsIgnoringCase(fileName.substr(stem.size()), TextExtension)) {
    return std::string(fileName);
  }
  return std::string(stem);
}

std::array<std::string, 3> OutputNames(std::string_view base) {
  return {OutputName(base, OpeningSuffix), OutputName(base, ClosingSuffix),
          OutputName(base, S96Suffix)};
}

StagedConversion StageLiftFile(const std::string& fileName, const std::string& outputBase,
                               char decimalSymbol, StagedSync sync,
                               const CurveRequest& request) {
  // The text goes as soon as its values are read; only the tables stay to be written.
  const PaneConversion conversion = [&] {
    const std::string text = ReadLiftText(fileName);
    return ConvertPaneText(text, decimalSymbol);
  }();
  const LiftTexts& texts = conversion.texts;

  StagedConversion staged;
  ConversionReport& report = staged.report;
  report.valueCount = conversion.valueCount;
  report.peakLine = conversion.peakIndex + 1;
  const std::string_view closing = texts.ClosingSide;
  report.peakValue = closing.substr(0, closing.find('\r'));  // the peak opens the closing side
  report.outputs = OutputNames(outputBase);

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
  if (!request.writeTables) return staged;

  report.tablesWritten = true;
  staged.files.reserve(report.outputs.size() + 1);
  staged.files.emplace_back(report.outputs[0], texts.OpeningSide, sync);
  staged.files.emplace_back(report.outputs[1], texts.ClosingSide, sync);
  staged.files.emplace_back(report.outputs[2], texts.S96Table, sync);
  if (request.writePlot) {
    report.plotOutput = OutputName(outputBase, PlotSuffix);
    staged.files.emplace_back(*report.plotOutput, PlotSvgDocument(*report.plot), sync);
  }
  return staged;
}

void CommitLiftFile(StagedConversion& staged) {
  for (StagedFile& file : staged.files) file.Commit();
}

ConversionReport ConvertLiftFile(const std::string& fileName, const std::string& outputBase,
                                 char decimalSymbol, const CurveRequest& request) {
  StagedConversion staged =
      StageLiftFile(fileName, outputBase, decimalSymbol, StagedSync::Now, request);
  CommitLiftFile(staged);
  return staged.report;
}

std::string EscapeControls(std::string_view text) {
  constexpr char Hex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      escaped += c;
    } else {
      escaped += {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
    }
  }
  return escaped;
}

std::string FailureLine(std::string_view fileName, const std::exception& failure) {
  std::string line(fileName);
  const auto* own = dynamic_cast<const Exception*>(&failure);
  if (own != nullptr && own->LineIndex() != Exception::NoLine) {
    line += ':';
    line += std::to_string(own->LineIndex() + 1);
  }
  line += ": ";
  line += CutQuotedLine(FailureMessage(failure));
  return EscapeControls(line);
}

std::string SummaryLine(std::string_view fileName, const ConversionReport& report) {
  return std::string(fileName) + ": " + std::to_string(report.valueCount) +
         (report.valueCount == 1 ? " value" : " values") + ", peak " + report.peakValue +
         " on line " + std::to_string(report.peakLine) + " -> " + report.outputs[0] + ", " +
         report.outputs[1] + ", " + report.outputs[2] +
         (report.plotOutput ? ", " + *report.plotOutput : "");
}

}  // namespace liftconv
