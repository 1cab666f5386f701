#include "curve/Figures.h"

#include <charconv>

#include "core/ValueText.h"

namespace liftconv {
namespace {

std::string Plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + (count == 1 ? one : many);
}

// At most 12 significant digits, no trailing zeros: 143.20000000000002 -> "143.2".
std::string PersonNumber(double value) {
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 12);
  return std::string(buffer, result.ptr);
}

FigureCell CountCell(std::size_t count) {
  return {std::to_string(count), std::to_string(count)};
}

FigureCell DurationCell(const LiftDuration& d) {
  if (!d.reached) return {"", "-"};
  return CountCell(d.lines);
}

std::string DurationText(const LiftDuration& d) {
  if (!d.reached) return "not reached";
  std::string text = "lines " + std::to_string(d.firstLine) + " to " + std::to_string(d.lastLine) +
                     " (" + Plural(d.lines, " line", " lines") + "), centre line " +
                     ShortNumber(d.centreLine);
  if (d.degrees) {
    text += "; " + PersonNumber(*d.degrees) + " degrees, centre at " +
            PersonNumber(*d.centreDegrees) + " degrees";
  }
  return text;
}

FigureJson DurationJson(const LiftDuration& d) {
  FigureJson j = {{"height", d.height}, {"reached", d.reached}};
  if (!d.reached) return j;
  j["first_line"] = d.firstLine;
  j["last_line"] = d.lastLine;
  j["lines"] = d.lines;
  j["centre_line"] = d.centreLine;
  if (d.degrees) {
    j["degrees"] = *d.degrees;
    j["centre_degrees"] = *d.centreDegrees;
  }
  return j;
}

// name, lines for a person, JSON members, table columns
const FigureRow Rows[] = {
    {"values",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       lines.push_back("values: " + std::to_string(s.valueCount));
     },
     [](const LiftSummary& s, FigureJson& j) { j["values"] = s.valueCount; },
     [](const std::vector<double>&, std::vector<FigureColumn>& columns) {
       columns.push_back({"values", [](const LiftSummary& s) { return CountCell(s.valueCount); }});
     }},
    {"peak",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       lines.push_back("peak: " + s.peakText + " on line " + std::to_string(s.peakLine));
     },
     [](const LiftSummary& s, FigureJson& j) {
       j["peak_line"] = s.peakLine;
       j["peak_value"] = s.peakValue;
       j["peak_text"] = s.peakText;
     },
     [](const std::vector<double>&, std::vector<FigureColumn>& columns) {
       columns.push_back({"peak", [](const LiftSummary& s) {
                            return FigureCell{ShortNumber(s.peakValue), s.peakText};
                          }});
       columns.push_back({"peak line", [](const LiftSummary& s) { return CountCell(s.peakLine); }});
     }},
    {"S96 table",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       lines.push_back("S96 table: " + std::to_string(s.s96Lines) + " lines, " +
                       std::to_string(s.s96LeadingZeros) + " zero lines before, " +
                       std::to_string(s.s96TrailingZeros) + " after, input lines on rows " +
                       std::to_string(s.s96FirstValueRow) + " to " +
                       std::to_string(s.s96LastValueRow));
     },
     [](const LiftSummary& s, FigureJson& j) {
       j["s96_lines"] = s.s96Lines;
       j["s96_leading_zeros"] = s.s96LeadingZeros;
       j["s96_trailing_zeros"] = s.s96TrailingZeros;
       j["s96_first_value_row"] = s.s96FirstValueRow;
       j["s96_last_value_row"] = s.s96LastValueRow;
     },
     [](const std::vector<double>&, std::vector<FigureColumn>& columns) {
       columns.push_back({"S96 lines", [](const LiftSummary& s) { return CountCell(s.s96Lines); }});
     }},
    {"degrees per line", nullptr,
     [](const LiftSummary& s, FigureJson& j) {
       j["degrees_per_line"] = s.degreesPerLine ? FigureJson(*s.degreesPerLine) : FigureJson();
     },
     nullptr},
    {"above zero",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       lines.push_back("above zero: " + DurationText(s.aboveZero));
     },
     [](const LiftSummary& s, FigureJson& j) { j["above_zero"] = DurationJson(s.aboveZero); },
     [](const std::vector<double>&, std::vector<FigureColumn>& columns) {
       columns.push_back(
           {"lines above zero", [](const LiftSummary& s) { return DurationCell(s.aboveZero); }});
     }},
    {"at each checking height",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       for (const LiftDuration& d : s.atHeights)
         lines.push_back("at " + ShortNumber(d.height) + ": " + DurationText(d));
     },
     [](const LiftSummary& s, FigureJson& j) {
       FigureJson heights = FigureJson::array();
       for (const LiftDuration& d : s.atHeights) heights.push_back(DurationJson(d));
       j["at_heights"] = std::move(heights);
     },
     [](const std::vector<double>& checkingHeights, std::vector<FigureColumn>& columns) {
       for (std::size_t i = 0; i < checkingHeights.size(); ++i) {
         columns.push_back(
             {"lines at " + ShortNumber(checkingHeights[i]), [i](const LiftSummary& s) {
                return i < s.atHeights.size() ? DurationCell(s.atHeights[i]) : FigureCell{"", "-"};
              }});
       }
     }},
    {"asymmetry",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       const SideAsymmetry& a = s.asymmetry;
       if (!a.compared) {
         lines.push_back("asymmetry: no common length to compare");
         return;
       }
       lines.push_back("asymmetry: " + FormatLiftValue(a.difference) + " at " +
                       Plural(a.offset, " line", " lines") + " from the peak (lines " +
                       std::to_string(a.openingLine) + " and " + std::to_string(a.closingLine) +
                       ")");
     },
     [](const LiftSummary& s, FigureJson& j) {
       const SideAsymmetry& a = s.asymmetry;
       if (!a.compared) {
         j["asymmetry"] = nullptr;
         return;
       }
       j["asymmetry"] = {{"offset", a.offset},
                         {"opening_line", a.openingLine},
                         {"closing_line", a.closingLine},
                         {"difference", a.difference}};
     },
     nullptr},
};

}  // namespace

std::span<const FigureRow> FigureRows() {
  return Rows;
}

std::vector<std::string> DescribeFigures(const LiftSummary& summary) {
  std::vector<std::string> lines;
  for (const FigureRow& row : Rows)
    if (row.describe) row.describe(summary, lines);
  return lines;
}

FigureJson FiguresJson(const LiftSummary& summary) {
  FigureJson figures = FigureJson::object();
  for (const FigureRow& row : Rows)
    if (row.json) row.json(summary, figures);
  return figures;
}

std::vector<FigureColumn> FigureColumns(const std::vector<double>& checkingHeights) {
  std::vector<FigureColumn> columns;
  for (const FigureRow& row : Rows)
    if (row.columns) row.columns(checkingHeights, columns);
  return columns;
}

}  // namespace liftconv
