#include "report/BatchReport.h"

#include <cstddef>
#include <span>

#include "card/CamshaftText.h"
#include "core/LiftProfile.h"
#include "curve/Figures.h"
#include "plot/CamshaftPlot.h"
#include "plot/CardPlot.h"
#include "plot/PlotSvg.h"
#include "plot/PlotThinning.h"
#include "report/BatchReportAssets.h"
#include "report/InlineText.h"
#include "text/MarkupText.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

// The page's own inline texts, which its policy lets apply and run by their hashes: nothing else
// runs, no inline handler, and nothing is loaded or sent from the page. The plots' script comes
// only with plots held as text (a large batch).
constexpr InlineText Styles[] = {BatchReportStyle};
constexpr InlineText AllScripts[] = {BatchReportSort, BatchReportPlots};

std::span<const InlineText> Scripts(bool heldPlots) {
  return std::span<const InlineText>(AllScripts).first(heldPlots ? 2 : 1);
}

void PolicyMeta(std::string& out, bool heldPlots) {
  out += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src";
  for (const InlineText& script : Scripts(heldPlots)) {
    out += ' ';
    out += script.policySource;
  }
  out += "; style-src";
  for (const InlineText& style : Styles) {
    out += ' ';
    out += style.policySource;
  }
  out += "; form-action 'none'; base-uri 'none'\">\n";
}

// Beyond this many files, the plots are held as text until they come near the window: the
// browser reads text far faster than it builds drawings, and a thousand plots at once take
// seconds. A smaller batch's page shows every plot as it loads, script or not.
constexpr std::size_t LargeBatch = 100;

// A plot, set in the page, or held as text (it holds no "</script": its texts are escaped).
void Plot(std::string& out, const std::string& svg, bool held) {
  if (held) out += "<script type=\"text/x-liftconv-plot\">";
  out += svg;
  if (held) out += "</script>";
}

void Escaped(std::string& out, std::string_view text) {
  AppendEscapedMarkup(out, text);
}

// A table wider than the window scrolls in a box of its own, so that the page never needs a
// sideways scroll (at 200% zoom and beyond): a region named `name` that Tab reaches, so that the
// keys scroll it too.
void ScrollBoxOpen(std::string& out, std::string_view name) {
  out += "<div class=\"scroll\" role=\"region\" aria-label=\"";
  out += name;
  out += "\" tabindex=\"0\">\n";
}

// A number's cell: its sort key in data-v, empty for none (the script sorts those last).
void NumberCell(std::string& out, const FigureCell& cell) {
  out += "<td class=\"n\" data-v=\"";
  Escaped(out, cell.sortValue);
  out += "\">";
  Escaped(out, cell.shown);
  out += "</td>";
}

std::string FileId(std::size_t index) {
  return "f" + std::to_string(index + 1);
}

void Row(std::string& out, const ReportFile& f, std::size_t index,
         const std::vector<FigureColumn>& columns) {
  const LiftSummary& s = f.summary;
  out += "<tr><td><a href=\"#" + FileId(index) + "\">";
  Escaped(out, f.file);
  out += "</a></td>";
  for (const FigureColumn& column : columns) NumberCell(out, column.cell(s));
  const std::string warnings = std::to_string(s.warnings.size());
  NumberCell(out, {warnings, warnings});
  out += "<td>";
  for (std::size_t i = 0; i < f.outputs.size(); ++i) {
    if (i > 0) out += ' ';
    out += "<a href=\"";
    Escaped(out, f.outputs[i].href);
    out += "\">";
    Escaped(out, f.outputs[i].text);
    out += "</a>";
  }
  out += "</td></tr>\n";
}

void Section(std::string& out, const ReportFile& f, std::size_t index, bool held) {
  out += "<section class=\"file\" id=\"" + FileId(index) + "\"><h2>";
  Escaped(out, f.file);
  out += "</h2>\n<ul class=\"figures\">\n";
  for (const std::string& line : DescribeFigures(f.summary)) {
    out += "<li>";
    Escaped(out, line);
    out += "</li>\n";
  }
  out += "</ul>\n";
  if (!f.summary.warnings.empty()) {
    out += "<ul class=\"warnings\">\n";
    for (const LiftWarning& w : f.summary.warnings) {
      out += "<li>line " + std::to_string(w.line) + ": ";
      Escaped(out, w.message);
      out += "</li>\n";
    }
    out += "</ul>\n";
  }
  Plot(out, f.plotSvg, held);
  out += "\n</section>\n";
}

// Every lobe over the master, in one plot: "12 lobes against master.txt, 2 beyond 0.01".
void Overlay(std::string& out, const std::vector<ReportFile>& files, const ReportMaster& master,
             const std::vector<double>& checkingHeights, bool held) {
  const std::optional<std::ptrdiff_t> peak = FindPeak(master.values);
  if (!peak) return;
  PlotLobes lobes{{}, master.maxDeviation};
  std::size_t outside = 0;
  for (const ReportFile& f : files) {
    if (!f.converted || !f.lobe) continue;
    lobes.lobes.push_back(*f.lobe);
    if (f.lobe->outside) ++outside;
  }
  if (lobes.lobes.empty()) return;
  PlotOptions options;
  options.width = 1000;
  options.height = 500;
  options.checkingHeights = checkingHeights;
  options.degreesPerLine = master.degreesPerLine;
  std::string caption = std::to_string(lobes.lobes.size()) +
                        (lobes.lobes.size() == 1 ? " lobe" : " lobes") + " against " + master.name;
  if (master.maxDeviation)
    caption += ", " + std::to_string(outside) + " beyond " + ShortNumber(*master.maxDeviation);
  options.title = caption;
  options.lobes = std::move(lobes);
  out += "<section class=\"overlay\" id=\"overlay\"><h2>Every lobe against the master</h2>\n";
  Plot(out,
       PlotSvgElement(ThinnedLayout(LayOutPlot(master.values, *peak, options), ReportPlotTolerance),
                      "overlay"),
       held);
  out += "\n</section>\n";
}

// The card's rows as a table, headed by the lobes, a figure of the pair across both columns;
// then its drawings.
void Card(std::string& out, const ReportCard& c) {
  out += "<section class=\"card\" id=\"card\"><h2>Cam card: ";
  Escaped(out, c.intakeName);
  out += " and ";
  Escaped(out, c.exhaustName);
  out += "</h2>\n";
  ScrollBoxOpen(out, "cam card");
  out += "<table class=\"card\">\n";
  const std::vector<CardRow> rows = CardRows(c.card);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CardRow& row = rows[i];
    const char* cell = i == 0 ? "<th scope=\"col\">" : "<td>";
    const char* end = i == 0 ? "</th>" : "</td>";
    out += i == 0 ? "<thead><tr><td></td>" : "<tr><th scope=\"row\">";
    if (i > 0) {
      Escaped(out, row[0]);
      out += "</th>";
    }
    if (row[2].empty()) {
      out += "<td colspan=\"2\">";
      Escaped(out, row[1]);
      out += "</td>";
    } else {
      for (const std::string* text : {&row[1], &row[2]}) {
        out += cell;
        Escaped(out, *text);
        out += end;
      }
    }
    out += i == 0 ? "</tr></thead>\n<tbody>\n" : "</tr>\n";
  }
  out += "</tbody>\n</table>\n</div>\n";
  out += PlotSvgElement(LayOutCardPlot(c.card, c.intake, c.exhaust, c.intakeName, c.exhaustName),
                        "card");
  out += "\n</section>\n";
}

// The shaft's tables, each headed by its first row, then its drawing.
void Shaft(std::string& out, const ReportShaft& s) {
  out += "<section class=\"card\" id=\"camshaft\"><h2>Camshaft: ";
  Escaped(out, s.title);
  out += "</h2>\n";
  const ShaftTables tables = CamshaftTables(s.shaft);
  for (const auto* table : {&tables.lobes, &tables.spreads, &tables.cylinders}) {
    if (table->empty()) continue;
    out += "<table class=\"card\">\n";
    for (std::size_t i = 0; i < table->size(); ++i) {
      const ShaftRow& row = (*table)[i];
      out += i == 0 ? "<thead><tr>" : "<tr>";
      for (std::size_t c = 0; c < row.size(); ++c) {
        const char* cell = i == 0 ? "<th scope=\"col\">" : c == 0 ? "<th scope=\"row\">" : "<td>";
        out += cell;
        Escaped(out, row[c]);
        out += i == 0 || c == 0 ? "</th>" : "</td>";
      }
      out += i == 0 ? "</tr></thead>\n<tbody>\n" : "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
  }
  out += PlotSvgElement(LayOutCamshaftPlot(s.shaft, s.lobes, s.title), "camshaft");
  out += "\n</section>\n";
}

}  // namespace

std::string BatchReportHtml(const std::vector<ReportFile>& files,
                            const std::vector<double>& checkingHeights,
                            const std::optional<ReportMaster>& master,
                            const std::optional<ReportCard>& card,
                            const std::optional<ReportShaft>& shaft) {
  std::size_t converted = 0;
  for (const ReportFile& f : files) converted += f.converted ? 1 : 0;
  const std::size_t failed = files.size() - converted;

  std::string out;
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  const bool heldPlots = files.size() > LargeBatch;
  PolicyMeta(out, heldPlots);
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<title>liftconv report</title>\n";
  for (const InlineText& style : Styles) {
    out += "<style>";
    out += style.text;
    out += "</style>\n";
  }
  out += "</head>\n<body>\n<h1>liftconv report</h1>\n";
  out += "<p>" + std::to_string(files.size()) + (files.size() == 1 ? " file: " : " files: ") +
         std::to_string(converted) + " converted, " + std::to_string(failed) + " failed.</p>\n";
  if (card) Card(out, *card);
  if (shaft) Shaft(out, *shaft);

  if (converted > 0) {
    FigureTableShape shape{checkingHeights};
    for (const ReportFile& f : files) {
      if (!f.converted) continue;
      shape.motion = shape.motion || f.summary.motion.has_value();
      shape.master = shape.master || f.summary.master.has_value();
    }
    const std::vector<FigureColumn> columns = FigureColumns(shape);
    ScrollBoxOpen(out, "files");
    out += "<table class=\"files\">\n<thead><tr><th>file</th>";
    for (const FigureColumn& column : columns) {
      out += "<th data-type=\"number\">";
      Escaped(out, column.header);
      out += "</th>";
    }
    out += "<th data-type=\"number\">warnings</th><th>outputs</th></tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (files[i].converted) Row(out, files[i], i, columns);
    }
    out += "</tbody>\n</table>\n</div>\n";
    if (master) Overlay(out, files, *master, checkingHeights, heldPlots);
  }

  if (failed > 0) {
    out += "<h2>Failed files</h2>\n<ul class=\"failures\">\n";
    for (const ReportFile& f : files) {
      if (f.converted) continue;
      out += "<li><code>";
      Escaped(out, f.error);
      out += "</code></li>\n";
    }
    out += "</ul>\n";
  }

  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].converted) Section(out, files[i], i, heldPlots);
  }
  for (const InlineText& script : Scripts(heldPlots)) {
    out += "<script>";
    out += script.text;
    out += "</script>\n";
  }
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace liftconv
