#pragma once
// A camshaft told: a table of its lobes, their spreads, then a table of its cylinders, as text;
// and the whole shaft as one JSON object.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "card/Camshaft.h"
#include "curve/Figures.h"

namespace liftconv {

// Where a lobe was read: its file, and the column of its lift in one export of them all.
struct ShaftSource {
  std::string file;
  std::optional<std::size_t> column;
};

// The lines that name each lobe's file before the tables (names quoted as QuotedName quotes
// them):
//   {{"a.txt"}, {"b.txt"}} -> "lobe 1: a.txt", "lobe 2: b.txt"
//   {{"shaft.csv", 2}, {"shaft.csv", 3}} -> "lobe 1: shaft.csv (column 2)", ... "(column 3)"
std::vector<std::string> CamshaftFileLines(const std::vector<ShaftSource>& sources);

// The shaft as rows of cells, each table headed by its first row: the lobes, then the spreads
// of the peak lifts and of the durations at each checking height, then the cylinders (none
// without a cylinder's intake and exhaust named). Centres and phases in cam degrees to a
// hundredth, durations and the cylinders' figures as the card prints them, lifts to four
// decimals; "-" where a lobe has no such figure.
//   {"lobe", "name", "centre", "phase", "expected", "error", "peak lift", "duration at 1.27",
//    "runout", "deviation"}
//   {"1", "1i", "100", "0", "0", "0", "8.0000", "202.8", "0.0000", "-"}
//   {"", "low", "low lobe", "high", "high lobe", "spread"}
//   {"peak lift", "7.6000", "lobe 3 (2i)", "8.0000", "lobe 1 (1i)", "0.4000"}
//   {"cylinder", "intake", "exhaust", "LSA", "ICL", "ECL", "IVO at 1.27", "IVC at 1.27",
//    "EVO at 1.27", "EVC at 1.27", "overlap at 1.27"}
//   {"1", "lobe 1", "lobe 2", "110", "110 ATDC", "110 BTDC", "10.7 ATDC", ...}
using ShaftRow = std::vector<std::string>;
struct ShaftTables {
  std::vector<ShaftRow> lobes;
  std::vector<ShaftRow> spreads;
  std::vector<ShaftRow> cylinders;
};
ShaftTables CamshaftTables(const Camshaft& shaft);

// The tables as lines of text, each column as wide as its widest cell and two spaces apart,
// a blank line between the tables.
//   "lobe  name  centre  phase  ..."
std::vector<std::string> CamshaftLines(const Camshaft& shaft);

// The shaft as one JSON object, exact numbers (no rounding), null for a figure a lobe lacks:
//   {"heights":[1.27],
//    "lobes":[{"lobe":1,"name":"1i","cylinder":1,"valve":"intake","centre":100,"phase":0,
//      "expected_phase":0,"phase_error":0,"beyond_phase_tolerance":false,"peak_lift":8,
//      "durations":[{"height":1.27,"degrees":202.8}],"runout":0,
//      "deviation":{"largest":0,"angle":100,"rms":0,"beyond":false}}],
//    "spreads":{"peak_lift":{"low":7.6,"low_lobe":3,"high":8,"high_lobe":1,"spread":0.4},
//      "durations":[{"height":1.27,"low":..,"low_lobe":..,"high":..,"high_lobe":..,
//      "spread":..}]},
//    "phase_tolerance":0.5,"max_deviation":null,
//    "cylinders":[{"cylinder":1,"intake_lobe":1,"exhaust_lobe":2,"card":{...CardJson...}}],
//    "warnings":[{"lobe":6,"message":"lobe 6 (3e): phase ..."}]}
// Lobes are numbered from 1 as the tables number them.
FigureJson CamshaftJson(const Camshaft& shaft);

}  // namespace liftconv
