#include "report/BatchReport.h"

#include <cstddef>

#include "core/LiftProfile.h"
#include "curve/Figures.h"
#include "plot/PlotSvg.h"
#include "plot/PlotThinning.h"
#include "text/MarkupText.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

constexpr const char* Style = R"(
body { font-family: "DejaVu Sans", Verdana, Arial, sans-serif; margin: 1.5em; color: #111; }
h1 { font-size: 1.4em; }
h2 { font-size: 1.1em; margin-top: 2em; }
table.files { border-collapse: collapse; font-size: 0.9em; }
table.files th, table.files td { border: 1px solid #bbb; padding: 0.25em 0.6em; }
table.files th { background: #eee; cursor: pointer; user-select: none; white-space: nowrap; }
table.files th[data-order="asc"]::after { content: " \25B2"; }
table.files th[data-order="desc"]::after { content: " \25BC"; }
table.files td.n { text-align: right; font-variant-numeric: tabular-nums; }
ul.warnings li, ul.failures li { color: #8a2a00; }
ul.figures, ul.warnings { margin: 0.3em 0; }
section.file { break-inside: avoid; page-break-inside: avoid; }
/* Sections out of sight are laid out only when they come near it: a batch of a thousand files
   opens at once. Their height until then is a guess, kept once they have been seen. */
section.file, section.overlay { content-visibility: auto; contain-intrinsic-size: auto 800px; }
/* Contained, a section keeps its heading's margin inside: it takes the margin itself, as the
   heading's own 2em at 1.1em, so that the page lies as it would uncontained. */
section.file, section.overlay { margin-top: 2.2em; }
section.file > h2, section.overlay > h2 { margin-top: 0; }
section.file svg, section.overlay svg { max-width: 100%; height: auto; }
code { font-family: "DejaVu Sans Mono", monospace; }
@media print { table.files th { cursor: auto; } a { color: inherit; } }
)";

// Sorts the table by the column clicked, numbers as numbers (blank cells last), again to reverse.
// In a large batch, sets each plot held as text into its section as it comes near the window,
// and every one before printing.
constexpr const char* Script = R"(
document.querySelectorAll('table.files th').forEach(function (th, column) {
  th.addEventListener('click', function () {
    var body = th.closest('table').tBodies[0];
    var ascending = th.dataset.order !== 'asc';
    th.parentNode.querySelectorAll('th').forEach(function (h) { delete h.dataset.order; });
    th.dataset.order = ascending ? 'asc' : 'desc';
    var numeric = th.dataset.type === 'number';
    var key = function (row) {
      var cell = row.cells[column];
      if (!numeric) return cell.textContent;
      var v = parseFloat(cell.dataset.v);
      return isNaN(v) ? Infinity : v;
    };
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) {
      var x = key(a), y = key(b);
      var c = numeric ? (x < y ? -1 : x > y ? 1 : 0) : x.localeCompare(y);
      return ascending ? c : -c;
    });
    rows.forEach(function (r) { body.appendChild(r); });
  });
});
var held = document.querySelectorAll('script[type="text/x-liftconv-plot"]');
var draw = function (data) {
  if (!data.parentNode) return;
  data.insertAdjacentHTML('afterend', data.textContent);
  data.remove();
};
if (held.length > 0 && 'IntersectionObserver' in window) {
  var near = new IntersectionObserver(function (entries) {
    entries.forEach(function (e) {
      if (!e.isIntersecting) return;
      near.unobserve(e.target);
      draw(e.target.querySelector('script[type="text/x-liftconv-plot"]') || e.target);
    });
  }, { rootMargin: '1500px 0px' });
  held.forEach(function (data) { near.observe(data.parentNode); });
} else {
  held.forEach(draw);
}
window.addEventListener('beforeprint', function () { held.forEach(draw); });
)";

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

}  // namespace

std::string BatchReportHtml(const std::vector<ReportFile>& files,
                            const std::vector<double>& checkingHeights,
                            const std::optional<ReportMaster>& master) {
  std::size_t converted = 0;
  for (const ReportFile& f : files) converted += f.converted ? 1 : 0;
  const std::size_t failed = files.size() - converted;

  std::string out;
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<title>liftconv report</title>\n<style>";
  out += Style;
  out += "</style>\n</head>\n<body>\n<h1>liftconv report</h1>\n";
  out += "<p>" + std::to_string(files.size()) + (files.size() == 1 ? " file: " : " files: ") +
         std::to_string(converted) + " converted, " + std::to_string(failed) + " failed.</p>\n";

  if (converted > 0) {
    FigureTableShape shape{checkingHeights};
    for (const ReportFile& f : files) {
      if (!f.converted) continue;
      shape.motion = shape.motion || f.summary.motion.has_value();
      shape.master = shape.master || f.summary.master.has_value();
    }
    const std::vector<FigureColumn> columns = FigureColumns(shape);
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
    out += "</tbody>\n</table>\n";
    if (master) Overlay(out, files, *master, checkingHeights, files.size() > LargeBatch);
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
    if (files[i].converted) Section(out, files[i], i, files.size() > LargeBatch);
  }
  out += "<script>";
  out += Script;
  out += "</script>\n</body>\n</html>\n";
  return out;
}

}  // namespace liftconv
