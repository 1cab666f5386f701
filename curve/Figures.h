#pragma once
// The figures of a summary as one table of rows. Each row says how its figure is told: as lines
// for a person (`liftconv --check`, the curve window, the batch page), as members of the JSON
// "figures" object (`liftconv --json`) and as columns of the batch page's table. Adding a figure
// is adding a row to the table in Figures.cpp; every place takes it from there.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "curve/LiftSummary.h"

namespace liftconv {

using FigureJson = nlohmann::ordered_json;

// One cell of the batch table: what it shows, and the number it sorts by.
struct FigureCell {
  std::string sortValue;  // a JSON-style number; empty when there is none (sorted last)
  std::string shown;      // "9.2500000000", "-" for a height not reached
};

struct FigureColumn {
  std::string header;  // "duration at 1.5"
  std::function<FigureCell(const LiftSummary&)> cell;
};

// What the batch table has columns for: the checking heights its summaries were made with, and
// whether they hold the motion figures (--motion) and a comparison with a master (--reference).
struct FigureTableShape {
  std::vector<double> checkingHeights;
  bool motion = false;
  bool master = false;
};

// The figures as lines of text for a person, as `liftconv --check` prints them and the curve
// window shows them (no warnings: those carry their lines and are shown apart). Degrees are
// rounded for people (at most 12 significant digits), a whole turn's within 0 to 360.
//   "values: 271", "peak: 9.2500000000 on line 136", "S96 table: 360 lines, 44 zero lines before,
//   45 after, input lines on rows 45 to 315", "above zero: from line 12 to line 260, 248 lines
//   apart, centre line 136", "asymmetry: -0.4540000000 at 62 lines from the peak (lines 74 and
//   198)"; with angles "at 0.05: 100 degrees from -50 to 50 degrees, centre at 0 degrees (lines 6
//   to 16)", "peak: 0.0101994000 at 50 degrees (nearest line 52)" for a resampled peak
std::vector<std::string> DescribeFigures(const LiftSummary& summary);

// The "figures" object of --json: exact numbers, free of the noise of binary arithmetic
// (FigureNumbers.h).
//   {"values":271,"peak_line":136,"peak_value":9.25,"peak_text":"9.2500000000",...}
FigureJson FiguresJson(const LiftSummary& summary);

// The figure columns of the batch table, in order.
//   {} -> "values", "peak", "peak line", "S96 lines", "duration above zero" (in degrees, or lines
//   apart)
//   {{1.5}} -> ..., "duration above zero", "duration at 1.5"
//   motion -> ..., "opening velocity", "closing velocity", "largest acceleration",
//             "most negative acceleration", "lift area", "intensity"
//   master -> ..., "largest deviation" (sorted by its size), "rms deviation"
std::vector<FigureColumn> FigureColumns(const FigureTableShape& shape);

}  // namespace liftconv
