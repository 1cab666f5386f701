#pragma once
// Converting one lift file into its three table files, as the window's "Open File" and two saves
// would, but all or nothing.

#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/LiftSummary.h"
#include "core/PlotGeometry.h"

namespace liftconv {

// The file's name with a final ".txt" removed, in any letter case; other names stay whole.
//   "cam.txt" -> "cam"    "dir/CAM.TXT" -> "dir/CAM"    "cam.txt.txt" -> "cam.txt"
//   "cam" -> "cam"        "cam.dat" -> "cam.dat"        ".txt" -> ".txt" (no name would remain)
std::string DefaultOutputBase(std::string_view fileName);

// What to make of a file besides its tables.
struct CurveRequest {
  bool writeTables = true;  // false: convert in memory only (--check)
  bool summarize = true;    // the figures and warnings
  bool writePlot = false;   // BASE.svg, with the tables and as they are: all or nothing
  bool layOutPlot = false;  // the plot's layout in the report, for a page of plots
  SummaryOptions summary;
};

// The suffix of the plot beside the tables.
inline constexpr std::string_view PlotSuffix = ".svg";

struct ConversionReport {
  std::size_t valueCount = 0;
  std::size_t peakLine = 0;            // counted from 1
  std::string peakValue;               // as written in the tables
  std::array<std::string, 3> outputs;  // BASE.OPN, BASE.CLS, BASE.S96
  bool tablesWritten = false;
  std::optional<std::string> plotOutput;  // BASE.svg, when written
  std::optional<LiftSummary> summary;
  std::optional<PlotLayout> plot;  // titled with the file's name
};

// Loads `fileName` (line breaks made CR LF, cut at the first NUL; no size limit), converts its
// lines as ConvertLift does (ConvertPaneText), and writes BASE.OPN, BASE.CLS and BASE.S96: each
// the table's lines, every one followed by CR LF. The three texts are built and written to disk
// beside their names before any of them takes its name, so a file that cannot be read, converted or
// written leaves every existing output as it was (only a rename refused between two others could
// split them). Fails with the load's, the conversion's or the save's exception.
// `request` says what else is made: figures, a plot, or nothing written at all.
ConversionReport ConvertLiftFile(const std::string& fileName, const std::string& outputBase,
                                 char decimalSymbol, const CurveRequest& request = {});

// The line for standard error: "FILE:LINE: message" when a line is at fault (LINE from 1),
// else "FILE: message"; the message as the window would show it (without its full stop).
//   "cam.txt", EConvertError at line index 4 -> "cam.txt:5: '1,5' is not a valid floating point
//   value"
std::string FailureLine(std::string_view fileName, const std::exception& failure);

// The line for standard output after a conversion.
//   "cam1.txt: 271 values, peak 8.5000000000 on line 136 -> cam1.OPN, cam1.CLS, cam1.S96"
std::string SummaryLine(std::string_view fileName, const ConversionReport& report);

}  // namespace liftconv
