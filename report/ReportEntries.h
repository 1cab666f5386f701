#pragma once
// The batch page's entries, as the converter makes them for each file of a run: the figures,
// the plot and links to the outputs of a converted file, or the error line of a failed one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "curve/LiftSummary.h"
#include "plot/PlotGeometry.h"
#include "report/BatchReport.h"

namespace liftconv {

// A file written for a lift file: the suffix that names its kind, and its name.
//   {".OPN", "out/cam1.OPN"}
struct WrittenOutput {
  std::string_view suffix;
  std::string name;
};

// The entry of a converted file: its figures, its plot (ids from `index`, so that each plot of
// the page keeps its own) and a link to each output, named by its suffix in capitals ("OPN",
// "SVG") and reached by OutputHref from the folder of `reportName`.
// With the values the tables were built from and a master comparison in the summary, the entry
// holds its lobe for the page's overlay, `outside` when its largest deviation is beyond the
// summary's tolerance.
ReportFile ReportConverted(const std::string& fileName, const std::optional<LiftSummary>& summary,
                           const std::optional<PlotLayout>& plot,
                           const std::optional<LiftProfile>& values,
                           const std::vector<WrittenOutput>& outputs, std::size_t index,
                           const std::string& reportName);

// The entry of a failed file, with the line told on standard error for it.
ReportFile ReportFailed(const std::string& fileName, const std::string& errorLine);

// The link from the page `reportName` to `output`: a relative path from the page's folder (names
// taken from the current folder), "./" in front and every byte but letters, digits, "-._~" and
// "/" percent-encoded, so that no browser reads it as a scheme ("javascript:"), a query or a
// fragment, and a name's bytes reach the file system as they are. The page escapes it once more
// for its attribute.
//   ("out/cam1.OPN", "report.html") -> "./out/cam1.OPN"
//   ("cam1.OPN", "pages/report.html") -> "./../cam1.OPN"
//   ("javascript:alert(1).OPN", "r.html") -> "./javascript%3Aalert%281%29.OPN"
//   ("a&amp.OPN", "r.html") -> "./a%26amp.OPN"
std::string OutputHref(const std::string& output, const std::string& reportName);

}  // namespace liftconv
