/*
 * Turns a measured Camshaft into tables of cells, aligned lines of text or one JSON object,
 * without measuring anything again. CamshaftTables builds the rows, CamshaftLines lays those same
 * rows out as text, and CamshaftJson reads the shaft directly so that its numbers stay unrounded.
 * Lobe indexes count from 0 inside the shaft and are shown from 1 everywhere here. A lobe figure
 * that was not found is a dash in the tables and null in the JSON.
 */
#include "card/CamshaftText.h"

#include <algorithm>

#include "text/PersonNumbers.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

// A visible mark for a missing figure, so that an absent runout is not mistaken for a runout of
// zero.
constexpr const char* None = "-";
constexpr std::size_t ColumnGap = 2;

// Peak lift, runout and deviation share this one form, so their columns can be compared by eye.
std::string Lift(double lift) {
  return FixedPersonNumber(lift, 4);
}

// `shown` is called only when there is a value, so the formatters need not know about missing
// ones.
std::string Maybe(const std::optional<double>& value, std::string (*shown)(double)) {
  return value ? shown(*value) : None;
}

// `lobe` is an index along the shaft and must be within it.
std::string Title(const Camshaft& shaft, std::size_t lobe) {
  return LobeTitle(lobe, shaft.lobes[lobe].name);
}

// The heading and the rows are built separately and must keep the same order of columns. The
// number of columns follows the checking heights: two heights give 7 + 2 + 2 = 11.
std::vector<ShaftRow> LobeRows(const Camshaft& shaft) {
  ShaftRow head = {"lobe", "name", "centre", "phase", "expected", "error", "peak lift"};
  for (const double h : shaft.heights) head.push_back("duration at " + ShortNumber(h));
  head.push_back("runout");
  head.push_back("deviation");
  std::vector<ShaftRow> rows = {head};
  for (std::size_t i = 0; i < shaft.lobes.size(); ++i) {
    const ShaftLobe& l = shaft.lobes[i];
    ShaftRow row = {
        std::to_string(i + 1), l.name ? LobeNameText(*l.name) : None, ShaftDegrees(l.centre),
        ShaftDegrees(l.phase), Maybe(l.expected, ShaftDegrees),       Maybe(l.error, ShaftDegrees),
        Lift(l.peakLift)};
    // There is one duration per checking height, as measured, so these cells fall under the
    // headings made from the heights.
    for (const double d : l.durations) row.push_back(CardDegrees(d));
    row.push_back(Maybe(l.runout, Lift));
    row.push_back(l.deviation ? Lift(l.deviation->largest) : None);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<ShaftRow> SpreadRows(const Camshaft& shaft) {
  std::vector<ShaftRow> rows = {{"", "low", "low lobe", "high", "high lobe", "spread"}};
  // The formatter is passed in because lifts and crank degrees are shown differently; it serves
  // the low, the high and their difference alike.
  const auto add = [&](const std::string& label, const ShaftSpread& s,
                       std::string (*shown)(double)) {
    rows.push_back({label, shown(s.low), Title(shaft, s.lowLobe), shown(s.high),
                    Title(shaft, s.highLobe), shown(s.Spread())});
  };
  add("peak lift", shaft.peakLift, Lift);
  for (std::size_t k = 0; k < shaft.heights.size(); ++k)
    add("duration at " + ShortNumber(shaft.heights[k]), shaft.durations[k], CardDegrees);
  return rows;
}

std::vector<ShaftRow> CylinderRows(const Camshaft& shaft) {
  // Without cylinders there is not even a heading, which is how CamshaftLines knows to leave the
  // table out.
  if (shaft.cylinders.empty()) return {};
  // The events at the first checking height, at zero without one: as the card's circle shows.
  const std::size_t k = shaft.heights.empty() ? 0 : 1;
  const std::string at = " at " + ShortNumber(k == 0 ? 0.0 : shaft.heights.front());
  std::vector<ShaftRow> rows = {{"cylinder", "intake", "exhaust", "LSA", "ICL", "ECL", "IVO" + at,
                                 "IVC" + at, "EVO" + at, "EVC" + at, "overlap" + at}};
  for (const ShaftCylinder& c : shaft.cylinders) {
    const CamCard& card = c.card;
    // A card's events and overlaps start with the one at zero lift, so they are one longer than
    // the heights, and index 1 is the first checking height.
    const LobeEvents& in = card.intake.events[k];
    const LobeEvents& ex = card.exhaust.events[k];
    // The two words given to each event are its normal side and the other one: an intake that
    // closes at -4 after BDC is shown as "4 BBDC". An overlap below zero has no value and reads
    // "none".
    rows.push_back({std::to_string(c.cylinder), "lobe " + std::to_string(c.intakeLobe + 1),
                    "lobe " + std::to_string(c.exhaustLobe + 1), CardDegrees(card.lsa),
                    CardDegrees(card.icl) + " ATDC", CardDegrees(card.ecl) + " BTDC",
                    CardEvent(in.opens, "BTDC", "ATDC"), CardEvent(in.closes, "ABDC", "BBDC"),
                    CardEvent(ex.opens, "BBDC", "ABDC"), CardEvent(ex.closes, "ATDC", "BTDC"),
                    card.overlap[k] ? CardDegrees(*card.overlap[k]) : "none"});
  }
  return rows;
}

// Two passes, since a column's width is known only when every row has been seen. Rows may differ
// in length; the widths cover the longest. Widths count bytes.
void AddTableLines(const std::vector<ShaftRow>& rows, std::vector<std::string>& lines) {
  std::vector<std::size_t> widths;
  for (const ShaftRow& row : rows) {
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  for (const ShaftRow& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // Pads each cell but the last to its column and the gap: "10" in a column 4 wide gets 4 + 2
      // - 2 = 4 blanks. The blanks left by empty cells at a row's end are taken off below.
      if (c + 1 < row.size()) line.append(widths[c] + ColumnGap - row[c].size(), ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(std::move(line));
  }
}

// A default FigureJson is null, so the key stays in the object and readers can tell "not found"
// from 0.
FigureJson Nullable(const std::optional<double>& value) {
  return value ? FigureJson(*value) : FigureJson();
}

// The lobes are numbered from 1 here too, to match the "lobe" values in the list of lobes.
FigureJson SpreadJson(const ShaftSpread& s) {
  return {{"low", s.low},
          {"low_lobe", s.lowLobe + 1},
          {"high", s.high},
          {"high_lobe", s.highLobe + 1},
          {"spread", s.Spread()}};
}

}  // namespace

// The sources come separately from the shaft, so they must be in the lobes' order for these
// numbers to agree with the tables.
std::vector<std::string> CamshaftFileLines(const std::vector<ShaftSource>& sources) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const ShaftSource& s = sources[i];
    lines.push_back("lobe " + std::to_string(i + 1) + ": " + QuotedName(s.file) +
                    LobeColumn(s.column));
  }
  return lines;
}

// The cylinders' table can be empty; the other two have at least their heading.
ShaftTables CamshaftTables(const Camshaft& shaft) {
  return {LobeRows(shaft), SpreadRows(shaft), CylinderRows(shaft)};
}

std::vector<std::string> CamshaftLines(const Camshaft& shaft) {
  const ShaftTables tables = CamshaftTables(shaft);
  std::vector<std::string> lines;
  // Goes over pointers, so no table is copied.
  for (const auto* table : {&tables.lobes, &tables.spreads, &tables.cylinders}) {
    if (table->empty()) continue;
    // A blank line goes between tables but not before the first.
    if (!lines.empty()) lines.emplace_back();
    AddTableLines(*table, lines);
  }
  return lines;
}

FigureJson CamshaftJson(const Camshaft& shaft) {
  FigureJson lobes = FigureJson::array();
  for (std::size_t i = 0; i < shaft.lobes.size(); ++i) {
    const ShaftLobe& l = shaft.lobes[i];
    FigureJson durations = FigureJson::array();
    // Heights and durations are paired by index, which holds because each lobe was measured at
    // every height in order.
    for (std::size_t k = 0; k < l.durations.size(); ++k)
      durations.push_back({{"height", shaft.heights[k]}, {"degrees", l.durations[k]}});
    // Stays null unless the lobe was compared with a master.
    FigureJson deviation;
    if (l.deviation) {
      deviation = {{"largest", l.deviation->largest},
                   {"angle", l.deviation->angle},
                   {"rms", l.deviation->rms},
                   {"beyond", l.deviation->beyond}};
    }
    lobes.push_back(
        {{"lobe", i + 1},
         {"name", l.name ? FigureJson(LobeNameText(*l.name)) : FigureJson()},
         {"cylinder", l.name ? FigureJson(l.name->cylinder) : FigureJson()},
         {"valve", l.name ? FigureJson(l.name->valve == Valve::Intake ? "intake" : "exhaust")
                          : FigureJson()},
         {"centre", l.centre},
         {"phase", l.phase},
         {"expected_phase", Nullable(l.expected)},
         {"phase_error", Nullable(l.error)},
         {"beyond_phase_tolerance", l.beyondPhase},
         {"peak_lift", l.peakLift},
         {"durations", std::move(durations)},
         {"runout", Nullable(l.runout)},
         {"deviation", std::move(deviation)}});
  }
  FigureJson durations = FigureJson::array();
  for (std::size_t k = 0; k < shaft.durations.size(); ++k) {
    FigureJson spread = {{"height", shaft.heights[k]}};
    // Merges the spread's keys into the object that already holds the height, giving one flat
    // object per height.
    spread.update(SpreadJson(shaft.durations[k]));
    durations.push_back(std::move(spread));
  }
  FigureJson cylinders = FigureJson::array();
  for (const ShaftCylinder& c : shaft.cylinders) {
    cylinders.push_back({{"cylinder", c.cylinder},
                         {"intake_lobe", c.intakeLobe + 1},
                         {"exhaust_lobe", c.exhaustLobe + 1},
                         {"card", CardJson(c.card)}});
  }
  // The messages are the shaft's own text, with the lobe's number beside them so that a reader
  // need not parse it out.
  FigureJson warnings = FigureJson::array();
  for (const ShaftWarning& w : shaft.warnings)
    warnings.push_back({{"lobe", w.lobe + 1}, {"message", w.message}});
  // The heights and both limits go out with the results, a limit that was not set as null, so the
  // "beyond" flags can be read against what they were judged by.
  return {
      {"heights", shaft.heights},
      {"lobes", std::move(lobes)},
      {"spreads", {{"peak_lift", SpreadJson(shaft.peakLift)}, {"durations", std::move(durations)}}},
      {"phase_tolerance", Nullable(shaft.phaseTolerance)},
      {"max_deviation", Nullable(shaft.maxDeviation)},
      {"cylinders", std::move(cylinders)},
      {"warnings", std::move(warnings)}};
}

}  // namespace liftconv
