/*
 * Packs one file's results into the ReportFile that BatchReportHtml writes out. A converted file
 * brings its figures, its plot already drawn as SVG text and its links; a failed one just its name
 * and error line. Calls share no state, so the caller must give each file its own index to keep
 * the plots' ids apart.
 */
#include "report/ReportEntries.h"

#include <filesystem>

#include "curve/MasterLobe.h"
#include "plot/PlotSvg.h"
#include "plot/PlotThinning.h"
#include "text/HexDigits.h"

namespace liftconv {
namespace {

bool StaysInHref(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

// ".OPN" -> "OPN", ".svg" -> "SVG".
std::string LinkText(std::string_view suffix) {
  std::string text;
  for (const char c : suffix.substr(suffix.starts_with('.') ? 1 : 0))
    text += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return text;
}

}  // namespace

std::string OutputHref(const std::string& output, const std::string& reportName) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::absolute(reportName, error).lexically_normal().parent_path();
  const fs::path target = fs::absolute(output, error).lexically_normal();
  // Compares the paths as text, without touching the disk, so both must be absolute and normalized
  // first: from /w/pages to /w/cam1.OPN gives ../cam1.OPN. The result is empty where no relative
  // path exists, as between two drives.
  const fs::path relative = target.lexically_relative(folder);
  const std::string path = (relative.empty() ? target : relative).generic_string();
  std::string href = path.starts_with('/') ? "" : "./";
  for (const char c : path) {
    if (StaysInHref(c)) {
      href += c;
    } else {
      href += '%';
      // Where char is signed, a byte such as 0xC3 is negative; the cast makes it 195, written %C3.
      AppendHexDigits(href, static_cast<unsigned char>(c), 2, HexLetters::Upper);
    }
  }
  return href;
}

ReportFile ReportConverted(const std::string& fileName, const std::optional<LiftSummary>& summary,
                           const std::optional<PlotLayout>& plot,
                           const std::optional<LiftProfile>& values,
                           const std::vector<WrittenOutput>& outputs, std::size_t index,
                           const std::string& reportName) {
  ReportFile entry;
  entry.file = fileName;
  entry.converted = true;
  if (summary) entry.summary = *summary;
  // Without a completed comparison the lobe stays empty, and the page's overlay skips this file.
  if (values && summary && summary->master && summary->master->compared) {
    const MasterComparison& m = *summary->master;
    entry.lobe = PlotLobe{*values, m.shift, m.deviation, BeyondTolerance(m, summary->maxDeviation)};
  }
  if (plot) {
    entry.plotSvg =
        PlotSvgElement(ThinnedLayout(*plot, ReportPlotTolerance), "p" + std::to_string(index + 1));
  }
  for (const WrittenOutput& output : outputs)
    entry.outputs.push_back({LinkText(output.suffix), OutputHref(output.name, reportName)});
  return entry;
}

ReportFile ReportFailed(const std::string& fileName, const std::string& errorLine) {
  // `converted` stays false, which puts the entry in the page's list of failures.
  ReportFile entry;
  entry.file = fileName;
  entry.error = errorLine;
  return entry;
}

}  // namespace liftconv
