/*
 * Turns one lobe's summary into three forms: lines for a person, members of a JSON object, and
 * columns of the batch table. One table of rows drives all three: each row holds up to three
 * functions, and the public functions at the end walk the rows in order and call the one they
 * need, skipping those that are null. The order of the rows is therefore the order of the lines
 * and of the columns. Text and JSON are worked out at once from a summary, while a column only
 * carries a heading and a function that makes its cell from a summary later. The small helpers
 * before the table keep a figure's wording, rounding and missing values alike wherever it is told.
 */
#include "curve/Figures.h"

#include <cmath>
#include <optional>
#include <utility>

#include "core/DoubleText.h"
#include "core/ValueText.h"
#include "curve/FigureNumbers.h"
#include "text/PersonNumbers.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

// A count is exact, so its sort key and its shown text are the same digits.
FigureCell CountCell(std::size_t count) {
  return {std::to_string(count), std::to_string(count)};
}

// A duration for the batch table: its span, in degrees or lines apart.
FigureCell DurationCell(const LiftDuration& d) {
  // An empty key with a dash is how the cells here tell that there is no figure; a 0 would read
  // and sort as a real duration.
  if (!d.reached) return {"", "-"};
  // Rounded once, before the key and the shown text are made, so both come from the same number:
  // 143.20000000000002 gives 143.2 to each.
  const double span = FigureDegrees(d.span);
  return {ShortNumber(span), PersonNumber(span)};
}

// An angle of a duration as it is told: a whole turn's within 0 to 360, free of binary noise.
double Told(const LiftDuration& d, double angle) {
  // The angle is wrapped first and rounded second, so noise from the wrapping goes too. On a whole
  // turn a closing at 370 is told as 10, which can be less than the opening; the span must
  // therefore come from d.span and never from the difference of two told angles.
  return FigureDegrees(d.turn ? AngleInTurn(angle) : angle);
}

// Where a flank crosses, with the file's end where the values end before it comes down.
std::string CrossingText(const LiftDuration& d, double at, bool cut, const char* end) {
  const std::string shown = PersonNumber(Told(d, at));
  const std::string place = d.inDegrees ? shown : "line " + shown;
  return cut ? place + " (the file's " + end + ")" : place;
}

// The height itself is not in the text: the caller puts it, or "above zero", in front.
std::string DurationText(const LiftDuration& d) {
  if (!d.reached) return "not reached";
  const std::string from = CrossingText(d, d.opening, d.openingCut, "start");
  const std::string to = CrossingText(d, d.closing, d.closingCut, "end");
  const std::string centre = PersonNumber(Told(d, d.centre));
  if (!d.inDegrees) {
    return "from " + from + " to " + to + ", " + PersonNumber(FigureDegrees(d.span)) +
           " lines apart, centre line " + centre;
  }
  return PersonDegrees(FigureDegrees(d.span)) + " from " + from + " to " + to +
         " degrees, centre at " + PersonDegrees(Told(d, d.centre)) + " (lines " +
         std::to_string(d.firstLine) + " to " + std::to_string(d.lastLine) + ")";
}

// A height that is not reached gives an object with "height" and "reached" alone, so a reader must
// look at "reached" before asking for any other member.
FigureJson DurationJson(const LiftDuration& d) {
  FigureJson j = {{"height", d.height}, {"reached", d.reached}};
  if (!d.reached) return j;
  j["first_line"] = d.firstLine;
  j["last_line"] = d.lastLine;
  // The unit is part of the member's name: "opening_degrees" when the angles are known, else
  // "opening_line". The latter is the crossing and can be a fraction, unlike "first_line".
  const char* unit = d.inDegrees ? "_degrees" : "_line";
  j[std::string("opening") + unit] = Told(d, d.opening);
  j[std::string("closing") + unit] = Told(d, d.closing);
  // The span is not wrapped as the angles are, so on a whole turn it need not equal
  // "closing_degrees" minus "opening_degrees".
  j[d.inDegrees ? "degrees" : "lines_apart"] = FigureDegrees(d.span);
  j[std::string("centre") + unit] = Told(d, d.centre);
  j["opening_cut"] = d.openingCut;
  j["closing_cut"] = d.closingCut;
  return j;
}

// A measured figure for a person: six significant digits, 0.065449846949787 -> "0.0654498".
std::string MeasuredNumber(double value) {
  // Used for the shown text only; sort keys and JSON take the value without this rounding.
  return GeneralDoubleText(value, 6);
}

// A shift to a thousandth: finer is below any rig's reading. -0.0004 -> 0, not -0.
double Thousandths(double value) {
  // The sum with 0.0 is what removes the sign: round(-0.4) is -0, -0 / 1000 is still -0, and -0 +
  // 0.0 is 0.
  return std::round(value * 1000) / 1000 + 0.0;
}

// "line 121 (120 degrees)", "line 121" without degrees per line, or resampled "120 degrees
// (nearest line 301)".
std::string LineAt(const MotionExtreme& e) {
  // The extreme's line, degrees and nearest flag are passed on as a CurvePlace, in the order of
  // its fields, so extremes are worded like every other place.
  return PlaceWithDegreesText({e.line, e.degrees, e.nearest});
}

// A measured figure's cell: shown as people read it, sorted by its exact value; none, or one
// beyond the doubles, has no key and sorts last.
FigureCell MeasuredCell(const std::optional<double>& value) {
  if (!value) return {"", "-"};
  // A value that is not finite still shows its text; only its key is left empty.
  return {std::isfinite(*value) ? ShortNumber(*value) : "", MeasuredNumber(*value)};
}

// Null rather than a missing member: the key stays in the object, and in an array the later
// entries keep their positions.
FigureJson OptionalJson(const std::optional<double>& value) {
  return value ? FigureJson(*value) : FigureJson(nullptr);
}

// "degrees" is left out when unknown, not set to null, and the nearest flag is not told here.
FigureJson ExtremeJson(const MotionExtreme& e) {
  FigureJson j = {{"value", e.value}, {"line", e.line}};
  if (e.degrees) j["degrees"] = FigureDegrees(*e.degrees);
  return j;
}

// A place's members: its line, and its degrees where known.
void PlaceJson(const CurvePlace& place, const char* name, FigureJson& j) {
  // The name is a prefix: "peak" gives "peak_line" and "peak_degrees".
  j[std::string(name) + "_line"] = place.line;
  if (place.degrees) j[std::string(name) + "_degrees"] = FigureDegrees(*place.degrees);
}

// The k-th checking height as the lines name it. There is no check here, so k must be below
// s.atHeights.size().
std::string HeightName(const LiftSummary& s, std::size_t k) {
  return "at " + ShortNumber(s.atHeights[k].height);
}

// One figure in up to three forms. The members are plain function pointers, so the lambdas in the
// table below may capture nothing: all they need has to come in through the summary or the shape.
// To add a figure, add a row where its line and columns should stand, with nullptr for a form it
// does not have.
struct FigureRow {
  const char* name;  // what the row is about, for a reader of the table
  // Appends the figure's lines for a person; nullptr: not told as text.
  void (*describe)(const LiftSummary& summary, std::vector<std::string>& lines);
  // Adds the figure's members to the "figures" object; nullptr: not in JSON.
  void (*json)(const LiftSummary& summary, FigureJson& figures);
  // Appends its columns of the batch table of that shape; nullptr: not in the table.
  void (*columns)(const FigureTableShape& shape, std::vector<FigureColumn>& columns);
};

// name, lines for a person, JSON members, table columns
const FigureRow Rows[] = {
    {"values",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       lines.push_back("values: " + std::to_string(s.valueCount));
     },
     [](const LiftSummary& s, FigureJson& j) { j["values"] = s.valueCount; },
     [](const FigureTableShape&, std::vector<FigureColumn>& columns) {
       // The outer function runs once for the table; the inner one is kept in the column and makes
       // the cell for each summary given to it.
       columns.push_back({"values", [](const LiftSummary& s) { return CountCell(s.valueCount); }});
     }},
    {"peak",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       // The peak is told by its own text, not by formatting peakValue again; JSON gives both.
       lines.push_back("peak: " + s.peakText + " " + OnPlaceText(s.peak));
     },
     [](const LiftSummary& s, FigureJson& j) {
       PlaceJson(s.peak, "peak", j);
       j["peak_value"] = s.peakValue;
       j["peak_text"] = s.peakText;
     },
     [](const FigureTableShape&, std::vector<FigureColumn>& columns) {
       // The key is the number and the shown text is peakText, so the column sorts by size however
       // the text is written.
       columns.push_back({"peak", [](const LiftSummary& s) {
                            return FigureCell{ShortNumber(s.peakValue), s.peakText};
                          }});
       columns.push_back(
           {"peak line", [](const LiftSummary& s) { return CountCell(s.peak.line); }});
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
     [](const FigureTableShape&, std::vector<FigureColumn>& columns) {
       columns.push_back({"S96 lines", [](const LiftSummary& s) { return CountCell(s.s96Lines); }});
     }},
    {"degrees per line", nullptr,
     [](const LiftSummary& s, FigureJson& j) {
       // Present even when the step is not known, unlike the optional figures further down, which
       // are left out.
       j["degrees_per_line"] = s.degreesPerLine ? FigureJson(*s.degreesPerLine) : FigureJson();
     },
     nullptr},
    {"above zero",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       lines.push_back("above zero: " + DurationText(s.aboveZero));
     },
     [](const LiftSummary& s, FigureJson& j) { j["above_zero"] = DurationJson(s.aboveZero); },
     [](const FigureTableShape&, std::vector<FigureColumn>& columns) {
       columns.push_back(
           {"duration above zero", [](const LiftSummary& s) { return DurationCell(s.aboveZero); }});
     }},
    {"at each checking height",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       for (const LiftDuration& d : s.atHeights)
         lines.push_back("at " + ShortNumber(d.height) + ": " + DurationText(d));
     },
     [](const LiftSummary& s, FigureJson& j) {
       // Heights that are not reached are listed too, so the entries stay in the order of
       // s.atHeights.
       FigureJson heights = FigureJson::array();
       for (const LiftDuration& d : s.atHeights) heights.push_back(DurationJson(d));
       j["at_heights"] = std::move(heights);
     },
     [](const FigureTableShape& shape, std::vector<FigureColumn>& columns) {
       // The columns follow the heights of the shape, not those of a summary, since the headings
       // are needed before any summary is seen.
       for (std::size_t i = 0; i < shape.checkingHeights.size(); ++i) {
         // The index is captured by value because the cell is made after this loop has ended.
         columns.push_back(
             {"duration at " + ShortNumber(shape.checkingHeights[i]), [i](const LiftSummary& s) {
                // A summary with fewer heights than the table gets a dash: with three heights in
                // the shape and two in the summary, the third column shows "-".
                return i < s.atHeights.size() ? DurationCell(s.atHeights[i]) : FigureCell{"", "-"};
              }});
       }
     }},
    {"asymmetry",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       const SideAsymmetry& a = s.asymmetry;
       // With no common length the other fields mean nothing; the line says so, and JSON sets the
       // whole member to null.
       if (!a.compared) {
         lines.push_back("asymmetry: no common length to compare");
         return;
       }
       // One wording serves both lines, so a single side that lies between lines read is enough
       // for "nearest lines".
       const bool nearest = a.opening.nearest || a.closing.nearest;
       lines.push_back("asymmetry: " + FormatLiftValue(a.difference) + " at " +
                       (a.offsetDegrees ? PersonDegrees(*a.offsetDegrees)
                                        : Plural(a.offset, " line", " lines")) +
                       " from the peak (" + (nearest ? "nearest lines " : "lines ") +
                       std::to_string(a.opening.line) + " and " + std::to_string(a.closing.line) +
                       ")");
     },
     [](const LiftSummary& s, FigureJson& j) {
       const SideAsymmetry& a = s.asymmetry;
       if (!a.compared) {
         j["asymmetry"] = nullptr;
         return;
       }
       // "offset" is always given as a count, even when the text tells degrees; "offset_degrees"
       // is added beside it when known.
       FigureJson asymmetry = {{"offset", a.offset}};
       if (a.offsetDegrees) asymmetry["offset_degrees"] = *a.offsetDegrees;
       PlaceJson(a.opening, "opening", asymmetry);
       PlaceJson(a.closing, "closing", asymmetry);
       asymmetry["difference"] = a.difference;
       j["asymmetry"] = std::move(asymmetry);
     },
     nullptr},
    {"header lines skipped (--columns)",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       // The test asks whether the count is set, not whether it is above zero, so a count of 0
       // still gets its line.
       if (s.headerLines)
         lines.push_back("columns: " + Plural(*s.headerLines, " header line", " header lines") +
                         " skipped");
     },
     [](const LiftSummary& s, FigureJson& j) {
       if (s.headerLines) j["header_lines"] = *s.headerLines;
     },
     nullptr},
    {"whole turn rotated (--turn)",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       // Row 180 is fixed wording, not read from the summary: it has to change along with the
       // rotation if the peak is ever put elsewhere.
       if (s.turnedDegrees)
         lines.push_back("whole turn: rotated by " + PersonDegrees(*s.turnedDegrees) +
                         ", the peak on row 180");
     },
     [](const LiftSummary& s, FigureJson& j) {
       if (s.turnedDegrees) j["turn_rotated_degrees"] = *s.turnedDegrees;
     },
     nullptr},
    {"scaled (--scale)",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       if (s.scale) lines.push_back("scaled: every lift times " + PersonNumber(*s.scale));
     },
     [](const LiftSummary& s, FigureJson& j) {
       if (s.scale) j["scale"] = *s.scale;
     },
     nullptr},
    {"base circle taken off (--zero-base)",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       if (s.baseLevel)
         lines.push_back("base circle: " + FormatLiftValue(*s.baseLevel) + " taken off");
     },
     [](const LiftSummary& s, FigureJson& j) {
       if (s.baseLevel) j["base_level"] = *s.baseLevel;
     },
     nullptr},
    {"resampled (--resample)",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       // readLines marks a resampled lobe. The step is then read without a check, here and in the
       // JSON below, so whoever sets readLines must set degreesPerLine too.
       if (!s.readLines) return;
       lines.push_back("resampled: " + Plural(*s.readLines, " line", " lines") + " read, " +
                       Plural(s.valueCount, " value", " values") + " every " +
                       PersonNumber(*s.degreesPerLine) +
                       (*s.degreesPerLine == 1 ? " degree" : " degrees"));
     },
     [](const LiftSummary& s, FigureJson& j) {
       if (!s.readLines) return;
       j["resampled"] = {{"read_lines", *s.readLines},
                         {"values", s.valueCount},
                         {"step_degrees", *s.degreesPerLine}};
     },
     nullptr},
    {"velocity, acceleration, lift area and intensity (--motion)",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       if (!s.motion) return;
       const MotionFigures& m = *s.motion;
       // Without a known step the figures are per line instead of per degree, and the text has to
       // say which. "per" is the singular for rates, "unit" the plural for areas and the
       // intensity.
       const std::string per = s.degreesPerLine ? "degree" : "line";
       const std::string unit = s.degreesPerLine ? "degrees" : "lines";
       // A window of 1 or less adds no word about smoothing, while JSON gives "smooth_window" in
       // every case.
       lines.push_back("velocity: opening " + MeasuredNumber(m.openingVelocity.value) + " on " +
                       LineAt(m.openingVelocity) + ", closing " +
                       MeasuredNumber(m.closingVelocity.value) + " on " +
                       LineAt(m.closingVelocity) + ", per " + per +
                       (s.smoothWindow > 1 ? "; smoothed over " + std::to_string(s.smoothWindow) +
                                                 " points (Savitzky-Golay, quadratic)"
                                           : ""));
       lines.push_back("acceleration: largest " + MeasuredNumber(m.positiveAcceleration.value) +
                       " on " + LineAt(m.positiveAcceleration) + ", most negative " +
                       MeasuredNumber(m.negativeAcceleration.value) + " on " +
                       LineAt(m.negativeAcceleration) + ", per " + per + " squared");
       std::string area =
           "lift area: above zero " + (m.areaAboveZero ? MeasuredNumber(*m.areaAboveZero) : "-");
       // Area k belongs to checking height k. The loop stops at the shorter list, as HeightName
       // reads s.atHeights without a check.
       for (std::size_t k = 0; k < m.areaAtHeights.size() && k < s.atHeights.size(); ++k) {
         area += ", " + HeightName(s, k) + ": " +
                 (m.areaAtHeights[k] ? MeasuredNumber(*m.areaAtHeights[k]) : "not reached");
       }
       lines.push_back(area + " (lift x " + unit + ")");
       // The intensity is told against the first checking height, so s.atHeights must not be empty
       // when it is set.
       if (m.intensity) {
         lines.push_back("intensity: " + PersonNumber(*m.intensity) + " " + unit +
                         " (above zero minus " + HeightName(s, 0) + ")");
       }
     },
     [](const LiftSummary& s, FigureJson& j) {
       if (!s.motion) return;
       const MotionFigures& m = *s.motion;
       // The areas carry no heights of their own. A height without an area keeps its place as
       // null, so that entry k can still be matched by position.
       FigureJson areas = FigureJson::array();
       for (const std::optional<double>& a : m.areaAtHeights) areas.push_back(OptionalJson(a));
       j["motion"] = {
           {"smooth_window", s.smoothWindow},
           {"opening_velocity", ExtremeJson(m.openingVelocity)},
           {"closing_velocity", ExtremeJson(m.closingVelocity)},
           {"positive_acceleration", ExtremeJson(m.positiveAcceleration)},
           {"negative_acceleration", ExtremeJson(m.negativeAcceleration)},
           {"area_above_zero", OptionalJson(m.areaAboveZero)},
           {"area_at_heights", std::move(areas)},
           {"intensity", OptionalJson(m.intensity)},
       };
     },
     [](const FigureTableShape& shape, std::vector<FigureColumn>& columns) {
       // The shape decides whether the columns exist; the summaries only fill them. So all rows of
       // one table have the same columns, whichever lobes have motion figures.
       if (!shape.motion) return;
       using Figure = std::optional<double> (*)(const MotionFigures&);
       // The first four functions read plain numbers and must name the optional as their return
       // type, or they would not convert to Figure. The last two return a field that is optional
       // already.
       const std::pair<const char*, Figure> figures[] = {
           {"opening velocity",
            [](const MotionFigures& m) -> std::optional<double> {
              return m.openingVelocity.value;
            }},
           {"closing velocity",
            [](const MotionFigures& m) -> std::optional<double> {
              return m.closingVelocity.value;
            }},
           {"largest acceleration",
            [](const MotionFigures& m) -> std::optional<double> {
              return m.positiveAcceleration.value;
            }},
           {"most negative acceleration",
            [](const MotionFigures& m) -> std::optional<double> {
              return m.negativeAcceleration.value;
            }},
           {"lift area", [](const MotionFigures& m) { return m.areaAboveZero; }},
           {"intensity", [](const MotionFigures& m) { return m.intensity; }},
       };
       for (const auto& named : figures) {
         // The pointer is copied out of the array because the array is gone when the cells are
         // made.
         const Figure figure = named.second;  // a structured binding is not captured by clang 14
         columns.push_back(
             {named.first, [figure](const LiftSummary& s) {
                // A summary without motion figures shows a dash in each of these columns, as does
                // a figure that has no value.
                return s.motion ? MeasuredCell(figure(*s.motion)) : FigureCell{"", "-"};
              }});
       }
     }},
    {"master lobe (--reference)",
     [](const LiftSummary& s, std::vector<std::string>& lines) {
       if (!s.master) return;
       const MasterComparison& m = *s.master;
       std::string line = "master: " + QuotedName(s.masterName) + ", ";
       // The master is named even when nothing could be compared, so the line still tells which
       // file was asked for.
       if (!m.compared) {
         line += "nothing to compare (the alignment height is not reached)";
       } else {
         // Rounded for reading only; JSON gives the shift as it is. A shift of -1 takes the
         // singular as well.
         line += "shift " + MeasuredNumber(Thousandths(m.shift)) +
                 (std::fabs(m.shift) == 1 ? " line" : " lines") +
                 (m.shiftDegrees ? " (" + MeasuredNumber(Thousandths(*m.shiftDegrees)) + " degrees)"
                                 : "") +
                 ", largest deviation " + MeasuredNumber(m.largestDeviation) + " on " +
                 PlaceWithDegreesText({m.largestLine, m.largestDegrees, m.largestNearest}) +
                 ", rms " + MeasuredNumber(m.rmsDeviation);
       }
       lines.push_back(line);
     },
     [](const LiftSummary& s, FigureJson& j) {
       if (!s.master) return;
       const MasterComparison& m = *s.master;
       FigureJson master = {{"file", JsonText(s.masterName)}, {"compared", m.compared}};
       // Without a comparison the object holds just "file", "compared" and "max_deviation".
       if (m.compared) {
         master["shift_lines"] = m.shift;
         master["shift_degrees"] = OptionalJson(m.shiftDegrees);
         master["compared_lines"] = m.comparedLines;
         master["largest_deviation"] = m.largestDeviation;
         master["largest_line"] = m.largestLine;
         // Null when the angle is not known, so the member is there after every comparison.
         master["largest_degrees"] =
             m.largestDegrees ? FigureJson(FigureDegrees(*m.largestDegrees)) : FigureJson();
         master["rms_deviation"] = m.rmsDeviation;
       }
       // Outside the condition above, because the limit is told whether or not a comparison was
       // made; null when there is none.
       master["max_deviation"] = OptionalJson(s.maxDeviation);
       j["master"] = std::move(master);
     },
     [](const FigureTableShape& shape, std::vector<FigureColumn>& columns) {
       if (!shape.master) return;
       // Sorted by its size: the lobes farthest from the master come last either way round.
       columns.push_back({"largest deviation", [](const LiftSummary& s) {
                            // Both conditions are needed: a master may be given and still not be
                            // compared, and its deviations are then no figures to show or sort.
                            if (!s.master || !s.master->compared) return FigureCell{"", "-"};
                            FigureCell cell = MeasuredCell(s.master->largestDeviation);
                            // Only the key loses its sign. A deviation of -0.012 is shown with its
                            // minus but sorts by 0.012, after one of 0.005.
                            cell.sortValue =
                                MeasuredCell(std::fabs(s.master->largestDeviation)).sortValue;
                            return cell;
                          }});
       columns.push_back({"rms deviation", [](const LiftSummary& s) {
                            return s.master && s.master->compared
                                       ? MeasuredCell(s.master->rmsDeviation)
                                       : FigureCell{"", "-"};
                          }});
     }},
};

}  // namespace

// A row may add no line, one or several: the checking heights add one each, and figures of options
// not used add none.
std::vector<std::string> DescribeFigures(const LiftSummary& summary) {
  std::vector<std::string> lines;
  for (const FigureRow& row : Rows)
    if (row.describe) row.describe(summary, lines);
  return lines;
}

FigureJson FiguresJson(const LiftSummary& summary) {
  // Made an object from the start, so the rows can add members by name.
  FigureJson figures = FigureJson::object();
  for (const FigureRow& row : Rows)
    if (row.json) row.json(summary, figures);
  return figures;
}

// The columns keep copies of what they need (an index, a function pointer, the heading) and no
// reference to the shape, so they can be used after it is gone.
std::vector<FigureColumn> FigureColumns(const FigureTableShape& shape) {
  std::vector<FigureColumn> columns;
  for (const FigureRow& row : Rows)
    if (row.columns) row.columns(shape, columns);
  return columns;
}

}  // namespace liftconv
