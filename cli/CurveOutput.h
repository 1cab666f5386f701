#pragma once
// What liftconv prints and writes about a curve besides its tables: warnings on standard error,
// the figures of --check, the JSON Lines of --json, and the batch page of --report.

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ConvertFile.h"
#include "report/BatchReport.h"

namespace liftconv {

// "FILE:LINE: warning: message", one for each of the summary's warnings, in their order.
//   "cam.txt:1: warning: the curve starts at 0.1000000000, not at zero lift"
std::vector<std::string> WarningLines(std::string_view fileName, const LiftSummary& summary);

// "FILE: figure", one for each line of DescribeFigures.
//   "cam.txt: peak: 9.2500000000 on line 136"
std::vector<std::string> FigureLines(std::string_view fileName, const LiftSummary& summary);

// One line of JSON (no line break) for a file that converted, or for one that failed; the schema
// is in the README and the man page. Text that is not UTF-8 has its bad bytes replaced by U+FFFD.
std::string JsonConverted(std::string_view fileName, const ConversionReport& report);
std::string JsonFailed(std::string_view fileName, const std::exception& failure);

// The report's entry for a converted file: its figures, its plot (with ids from `index`), and
// links to its outputs relative to the folder of `reportName`.
ReportFile ReportConverted(const std::string& fileName, const ConversionReport& report,
                           std::size_t index, const std::string& reportName);
// The entry for a failed file, with its FailureLine.
ReportFile ReportFailed(const std::string& fileName, const std::exception& failure);

}  // namespace liftconv
