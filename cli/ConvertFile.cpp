#include "ConvertFile.h"

#include <optional>
#include <vector>

#include "Errors.h"
#include "LiftFile.h"
#include "LiftTables.h"
#include "OutputNames.h"
#include "PaneText.h"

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
                                 char decimalSymbol) {
  const LiftTables tables =
      ConvertLift(PaneLines(MakePaneText(ReadFileBytes(fileName))), decimalSymbol);

  ConversionReport report;
  // The peak opens the closing side, and the opening side holds the values before it but the first.
  report.valueCount = tables.OpeningSide.size() + tables.ClosingSide.size();
  report.peakLine = tables.OpeningSide.size() + 1;
  report.peakValue = tables.ClosingSide.front();
  report.outputs = {OutputName(outputBase, OpeningSuffix), OutputName(outputBase, ClosingSuffix),
                    OutputName(outputBase, S96Suffix)};

  const std::array<const LineList*, 3> sides = {&tables.OpeningSide, &tables.ClosingSide,
                                                &tables.S96Table};
  std::vector<StagedFile> staged;
  staged.reserve(sides.size());
  for (std::size_t i = 0; i < sides.size(); ++i) {
    staged.emplace_back(report.outputs[i], JoinPaneLines(*sides[i]));
  }
  for (StagedFile& file : staged) file.Commit();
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
         report.outputs[0] + ", " + report.outputs[1] + ", " + report.outputs[2];
}

}  // namespace liftconv
