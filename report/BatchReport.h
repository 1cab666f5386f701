#pragma once
// The batch report: one self-contained HTML page for a whole run of `liftconv`, with a table of
// the converted files (sortable by any column, by a few lines of inline script), each file's
// figures, warnings and plot inline, and the files that failed with their error line. It loads
// nothing from anywhere: no style sheet, script, font or image outside the page.

#include <string>
#include <vector>

#include "curve/LiftSummary.h"

namespace liftconv {

struct ReportLink {
  std::string text;  // "OPN"
  std::string href;  // relative to the report's folder: "out/cam1.OPN"
};

struct ReportFile {
  std::string file;  // as named on the command line
  bool converted = false;
  LiftSummary summary;              // when converted
  std::string plotSvg;              // when converted: PlotSvgElement with a prefix of its own
  std::vector<ReportLink> outputs;  // the files written for it, if any
  std::string error;                // when failed: "cam2.txt:5: '1,5' is not a valid ..."
};

// The page. `checkingHeights` name the duration columns, one per height, in the summaries'
// order. Every text from the files (names, messages) is escaped, and bytes that are not UTF-8
// are shown as \xNN.
std::string BatchReportHtml(const std::vector<ReportFile>& files,
                            const std::vector<double>& checkingHeights);

}  // namespace liftconv
