// The figures and warnings of a curve, on small hand-made profiles.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/LiftTables.h"
#include "core/ValueText.h"
#include "curve/FigureNumbers.h"
#include "curve/Figures.h"
#include "curve/LiftSummary.h"

namespace liftconv {
namespace {

// Leaves the warnings in the summary's order and filters none out, so a comparison of the whole
// list fails on an extra, missing or swapped warning as well as on a changed text.
std::vector<std::string> Warnings(const LiftSummary& summary) {
  std::vector<std::string> lines;
  for (const LiftWarning& w : summary.warnings) {
    lines.push_back(std::to_string(w.line) + ": " + w.message);
  }
  return lines;
}

// n values rising to their one peak at index p and falling after it, none of them zero.
LiftProfile Triangle(std::size_t n, std::size_t p) {
  // Needs p < n: the sizes are unsigned, so n - p would wrap round to a huge number if p were
  // larger. The slopes are n - p a line going up and p + 1 a line going down, both at least 1, so
  // there is no repeated peak and no fall or rise on the wrong side to warn of.
  LiftProfile profile(n);
  for (std::size_t i = 0; i < n; ++i) {
    profile[i] =
        i <= p ? static_cast<double>((i + 1) * (n - p)) : static_cast<double>((n - i) * (p + 1));
  }
  return profile;
}

// The figure lines whose label ("peak", "at 2.5") is among those of `expected`: a row names the
// figures it is about, and each of those must read exactly as given.
std::vector<std::string> FiguresLike(const LiftSummary& summary,
                                     const std::vector<std::string>& expected) {
  // A line without ": " is its own label, since find then gives npos and substr takes the whole
  // line.
  const auto label = [](const std::string& line) { return line.substr(0, line.find(": ")); };
  std::vector<std::string> lines;
  // The result follows the order of DescribeFigures, not that of `expected`, so a row must list
  // its figures in the order they are described. A figure that is not described leaves the result
  // shorter, and the comparison fails.
  for (const std::string& line : DescribeFigures(summary))
    for (const std::string& e : expected)
      if (label(e) == label(line)) {
        lines.push_back(line);
        // One match is enough: without the break, a line would be added again for each further
        // expected entry with the same label.
        break;
      }
  return lines;
}

// The warnings of Triangle(n, p) that its ends give, around the one in between, if any.
std::vector<std::string> TriangleWarnings(std::size_t n, std::size_t p, const std::string& middle) {
  // The first value of the triangle is n - p and the last is p + 1. Neither can be zero, so both
  // end warnings are due for every triangle, whatever the table's length.
  std::vector<std::string> warnings = {"1: the curve starts at " +
                                       FormatLiftValue(static_cast<double>(n - p)) +
                                       ", not at zero lift"};
  if (!middle.empty()) warnings.push_back(middle);
  warnings.push_back(std::to_string(n) + ": the curve ends at " +
                     FormatLiftValue(static_cast<double>(p + 1)) + ", not at zero lift");
  return warnings;
}

// Lines first to last (from 1) at 1, the rest at 0, in n lines; the peak of 2 in their middle.
LiftProfile Plateau(std::size_t n, std::size_t first, std::size_t last) {
  LiftProfile profile(n, 0.0);
  // Lines count from 1 and indexes from 0, so first must be at least 1 and last at most n.
  for (std::size_t line = first; line <= last; ++line) profile[line - 1] = 1;
  profile[(first + last) / 2 - 1] = 2;
  return profile;
}

TEST(SummarizeLift, FiguresAndWarningsOfHandMadeProfiles) {
  // profile, options -> the figure lines named (exactly), and every warning as "LINE: message"
  struct Case {
    const char* what;
    LiftProfile profile;
    SummaryOptions options;
    std::vector<std::string> figures;
    std::vector<std::string> warnings;
  };
  const SummaryOptions plain;
  const Case cases[] = {
      {"a clean curve, every figure",
       //  line: 1  2  3    4  5  6    7
       {0, 1, 2.5, 4, 3, 0.5, 0},
       {{2.5, 9, 0.5}, 2, 0.01},
       {"values: 7", "peak: 4.0000000000 on line 4",
        // the peak on row 180
        "S96 table: 360 lines, 176 zero lines before, 177 after, input lines on rows 177 to 183",
        // 2 degrees a line: the zero lines either side, at 0 and 12 degrees, are the crossings
        "above zero: 12 degrees from 0 to 12 degrees, centre at 6 degrees (lines 2 to 6)",
        // at or above, so line 3 (4 degrees) counts; closing a fifth of the way from 3 on line
        // 5 (8 degrees) down to 0.5 on line 6: 8.4
        "at 2.5: 4.4 degrees from 4 to 8.4 degrees, centre at 6.2 degrees (lines 3 to 5)",
        "at 9: not reached",  // above the peak: no lines, no degrees
        // opening halfway from 1 on line 2 (2 degrees) down to 0 on line 1: 1; closing on line
        // 6 (10 degrees), which is at the height
        "at 0.5: 9 degrees from 1 to 10 degrees, centre at 5.5 degrees (lines 2 to 6)",
        // offset 1: 2.5 - 3 = -0.5; offset 2: 1 - 0.5 = 0.5, equal, the first kept
        "asymmetry: -0.5000000000 at 2 degrees from the peak (lines 3 and 5)"},
       {}},
      {"a flat top has a centre between two lines; a height it only touches is not reached",
       {0, 1, 1, 0},
       {{1, 0.5}, 0.5, 0.01},
       // halfway down each flank: 0.25 and 1.25 degrees
       {"at 1: not reached",
        "at 0.5: 1 degree from 0.25 to 1.25 degrees, centre at 0.75 degrees (lines 2 to 3)"},
       {"2: the peak value is on lines 2 to 3; the last is used"}},
      {"figures free of binary noise: 0.4 x 271.1 is 108.44, not 108.44000000000001",
       Plateau(900, 273, 630),
       {{0.1}, 0.4, 0.01},
       // 0.9 of the way from line 273 (108.8 degrees) down to line 272, and likewise from line
       // 630 (251.6) to 631
       {"at 0.1: 143.52 degrees from 108.44 to 251.96 degrees, centre at 180.2 degrees (lines "
        "273 to 630)"},
       {"451: the S96 table has 900 lines, not 360: the peak is beyond line 180 and 449 values "
        "follow the peak, more than 180; --resample 1 --turn gives one value a degree, the peak "
        "on line 180"}},
      {"a long table at a step other than a degree says how to get one value a degree",
       Plateau(1000, 273, 630),
       {{}, 0.25, 0.01},
       {},
       {"451: the S96 table has 1000 lines, not 360: the peak is beyond line 180 and 549 values "
        "follow the peak, more than 180; --resample 1 gives one value a degree"}},
      {"the difference of two table values, not of two doubles",
       {0, 3.1129, 9.25, 3.5669, 0},
       plain,
       {"asymmetry: -0.4540000000 at 1 line from the peak (lines 2 and 4)"},
       {}},
      {"line 1 is outside the opening side and never compared",
       {3, 1, 5, 1, 0},
       plain,
       {"asymmetry: 0.0000000000 at 1 line from the peak (lines 2 and 4)"},
       {"1: the curve starts at 3.0000000000, not at zero lift",
        "2: the curve falls by 2.0000000000 before the peak, from line 1 to line 2 (tolerance "
        "0.0500000000)"}},
      {"a side with only the peak leaves nothing to compare; the lobe is cut by the file's start",
       {5, 3, 0},
       plain,
       {"above zero: from line 1 (the file's start) to line 3, 2 lines apart, centre line 2",
        "asymmetry: no common length to compare"},
       {"1: the curve starts at 5.0000000000, not at zero lift"}},
      {"nothing after the peak",
       {0, 3},
       plain,
       {"asymmetry: no common length to compare"},
       {"2: the curve ends at 3.0000000000, not at zero lift"}},
      {"no line above zero",
       {0, 0},
       plain,
       {"above zero: not reached"},
       {"1: the peak value is on lines 1 to 2; the last is used"}},
      {"a plateau of three",
       {0, 1, 5, 5, 5, 2, 0},
       plain,
       {},
       {"3: the peak value is on lines 3 to 5; the last is used"}},
      {"the peak value twice, apart",
       {0, 5, 4.96, 5, 0},
       plain,
       {},
       {"2: the peak value is on 2 lines from 2 to 4; the last is used"}},
      {"a fall before the peak beyond 1%",
       {0, 2, 4, 3.5, 3.9, 10, 0},
       plain,
       {},
       {"4: the curve falls by 0.5000000000 before the peak, from line 3 to line 4 (tolerance "
        "0.1000000000)"}},
      {"a fall within the tolerance", {0, 2, 4, 3.95, 10, 0}, plain, {}, {}},
      {"a fall of 5% with a tolerance of 5%", {0, 5, 4.5, 10, 0}, {{}, {}, 0.05}, {}, {}},
      {"a fall of 5% with a tolerance of 4.9%",
       {0, 5, 4.5, 10, 0},
       {{}, {}, 0.049},
       {},
       {"3: the curve falls by 0.5000000000 before the peak, from line 2 to line 3 (tolerance "
        "0.4900000000)"}},
      {"a rise after the peak",
       {0, 10, 6, 2, 2.5, 0},
       plain,
       {},
       {"5: the curve rises by 0.5000000000 after the peak, from line 4 to line 5 (tolerance "
        "0.1000000000)"}},
      {"the largest of several falls, at its end",
       {0, 3, 2.5, 5, 3, 4, 10, 0},
       plain,
       {},
       {"5: the curve falls by 2.0000000000 before the peak, from line 4 to line 5 (tolerance "
        "0.1000000000)"}},
      {"values below zero, and ends off zero",
       {-0.5, 1, 3, -1, -2},
       plain,
       {},
       {"1: 3 values are below zero, the first on line 1",
        "1: the curve starts at -0.5000000000, not at zero lift",
        "5: the curve ends at -2.0000000000, not at zero lift"}},
      {"a negative zero is zero lift", {-0.0, 1, -0.0}, plain, {}, {}},
      {"one value below zero, and the rise back to zero",
       {0, 2, 1, -0.1, 0},
       plain,
       {},
       {"4: 1 value is below zero, the first on line 4",
        "5: the curve rises by 0.1000000000 after the peak, from line 4 to line 5 (tolerance "
        "0.0200000000)"}},
      {"a single value",
       {7},
       plain,
       {"values: 1", "peak: 7.0000000000 on line 1"},
       {"1: the curve starts at 7.0000000000, not at zero lift",
        "1: the curve ends at 7.0000000000, not at zero lift"}},
      {"only zeros: every one is the peak value",
       {0, 0, 0},
       plain,
       {},
       {"1: the peak value is on lines 1 to 3; the last is used"}},
      // The S96 table's length, and why it is longer than 360 lines.
      {"360 lines, the peak on row 180",
       Triangle(360, 179),
       plain,
       {"S96 table: 360 lines, 0 zero lines before, 0 after, input lines on rows 1 to 360"},
       TriangleWarnings(360, 179, "")},
      {"181 values after the peak",
       Triangle(361, 179),
       plain,
       {"S96 table: 361 lines, 0 zero lines before, 0 after, input lines on rows 1 to 361"},
       TriangleWarnings(361, 179,
                        "180: the S96 table has 361 lines, not 360: 181 values follow the peak, "
                        "more than 180")},
      {"the peak beyond line 180",
       Triangle(361, 180),
       plain,
       {},
       TriangleWarnings(361, 180,
                        "181: the S96 table has 361 lines, not 360: the peak is beyond line 180")},
      {"the peak far beyond line 180",
       Triangle(300, 200),
       plain,
       {"S96 table: 381 lines, 0 zero lines before, 81 after, input lines on rows 1 to 300"},
       TriangleWarnings(300, 200,
                        "201: the S96 table has 381 lines, not 360: the peak is beyond line 180")},
      {"many values after the peak",
       Triangle(400, 100),
       plain,
       {"S96 table: 479 lines, 79 zero lines before, 0 after, input lines on rows 80 to 479"},
       TriangleWarnings(400, 100,
                        "101: the S96 table has 479 lines, not 360: 299 values follow the peak, "
                        "more than 180")},
      {"the peak on line 1",
       Triangle(182, 0),
       plain,
       {},
       TriangleWarnings(182, 0,
                        "1: the S96 table has 361 lines, not 360: 181 values follow the peak, "
                        "more than 180")},
      {"both reasons",
       Triangle(500, 200),
       plain,
       {},
       TriangleWarnings(500, 200,
                        "201: the S96 table has 500 lines, not 360: the peak is beyond line 180 "
                        "and 299 values follow the peak, more than 180")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::ptrdiff_t> peak = FindPeak(c.profile);
    ASSERT_TRUE(peak.has_value());
    const LiftSummary summary = SummarizeLift(c.profile, *peak, c.options);
    EXPECT_EQ(FiguresLike(summary, c.figures), c.figures);
    EXPECT_EQ(Warnings(summary), c.warnings);
    // The table's own length, whatever the summary works out.
    EXPECT_EQ(summary.s96Lines, BuildS96Table(c.profile, *peak).size());
  }
}

TEST(SummarizeLift, AResampledPlaceIsToldByItsAngleAndTheNearestLineRead) {
  // Lines read 0.4 degrees apart, values made every degree: the value made at 4 degrees stands on
  // line 11 (10 x 0.4), the one at 3 between lines 8 (2.8) and 9 (3.2), nearer line 8.
  const LiftProfile read = {0, 0.5, 1, 2, 3, 3.5, 4, 3.9, 3.5, 3.8, 3, 0};
  const LiftProfile made = {0, 2, 4, 3.5, 3.8};
  const CurveAngles readAngles = CurveAngles::Even(read.size(), 0, 0.4);
  const CurveAngles madeAngles = CurveAngles::Even(made.size(), 0, 1);
  SummaryOptions options;
  options.degreesPerLine = 1;
  options.readValues = &read;
  options.readAngles = &readAngles;
  options.profileAngles = &madeAngles;
  const LiftSummary s = SummarizeLift(made, 2, options);
  EXPECT_EQ(s.peak.line, 6u);  // 2 degrees, on line 6 itself
  EXPECT_FALSE(s.peak.nearest);
  EXPECT_EQ(Warnings(s), (std::vector<std::string>{
                             "11: the curve rises by 0.3000000000 after the peak, from 3 degrees "
                             "(nearest line 8) to line 11 (tolerance 0.0400000000)"}));
  // The durations are the lines read: above zero from line 1 to line 12 (0 to 4.4 degrees).
  EXPECT_DOUBLE_EQ(s.aboveZero.span, 4.4);
  EXPECT_EQ(s.aboveZero.lastLine, 11u);
}

// Figures as a person who typed the inputs would work them out: no binary noise.
TEST(FigureNumbers, DecimalsStayDecimals) {
  // the figure, the decimal it must be exactly (as the double nearest to it)
  const std::pair<double, double> cases[] = {
      {FigureDegrees(0.4 * 358), 143.2},  // the double product is 143.20000000000002
      {FigureDegrees(0.1 + 0.2), 0.3},    // not 0.30000000000000004
      {FigureDegrees(1e-7 * 3), 3e-7},
      {FigureDegrees(123.456789012345678), 123.456789012},  // 12 significant digits
      {FigureDegrees(-1e-13), -1e-13},
      {FigureDegrees(1.5e300 * 2), 3e300},
      {TableDifference(3.1129, 3.5669), -0.454},  // the double difference is -0.4540000000000002
      {TableDifference(3.5669, 3.1129), 0.454},
      {TableDifference(-1.25, 0.5), -1.75},
      {TableDifference(-0.5, -0.75), 0.25},
      {TableDifference(2, 2), 0},
      // the texts, not the doubles: 0.00000000004 and 0.00000000006 write as 0 and 1e-10
      {TableDifference(0.00000000006, 0.00000000004), 1e-10},
      {TableDifference(123456789.125, 0.0000000001), 123456789.1249999999},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
  }
  EXPECT_FALSE(std::signbit(FigureDegrees(-0.0))) << "no -0 for people";
  EXPECT_EQ(SummarizeLift({0, 3.1129, 9.25, 3.5669, 0}, 2).asymmetry.difference, -0.454);
}

}  // namespace
}  // namespace liftconv
