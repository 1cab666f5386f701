#pragma once
// What liftconv prints about a curve besides its tables: warnings on standard error, the figures
// of --check and the JSON Lines of --json.

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ConvertFile.h"

namespace liftconv {

// "FILE:LINE: warning: message", one for each of the summary's warnings, in their order; FILE as
// QuotedName gives it.
//   "cam.txt:1: warning: the curve starts at 0.1000000000, not at zero lift"
std::vector<std::string> WarningLines(std::string_view fileName, const LiftSummary& summary);

// The note that a file's decimal commas were read as such, on the first line read with one.
//   "rig.csv:4: note: a comma read as the decimal symbol (fields split by semicolons or tabs;
//   --decimal-symbol sets it)"
std::string DecimalCommaNote(std::string_view fileName, std::size_t line);

// "FILE: figure", one for each line of DescribeFigures; FILE as QuotedName gives it.
//   "cam.txt: peak: 9.2500000000 on line 136"
std::vector<std::string> FigureLines(std::string_view fileName, const LiftSummary& summary);

// "FILE: figure", one for each line of DescribeCam (cam/CamFigures.h).
//   "cam.txt: smallest convex radius: 20 at 12 degrees (line 13)"
std::vector<std::string> CamFigureLines(std::string_view fileName, const CamShape& shape);

// One line of JSON (no line break) for a file that converted, or for one that failed; the schema
// is in the README and the man page. Bytes of a text that are not UTF-8 are written as \xNN
// (text/ShownText.h).
std::string JsonConverted(std::string_view fileName, const FileConversion& conversion);
std::string JsonFailed(std::string_view fileName, const std::exception& failure);

}  // namespace liftconv
