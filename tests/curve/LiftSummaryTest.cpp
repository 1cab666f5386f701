// The figures and warnings of a curve, on small hand-made profiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "curve/LiftSummary.h"
#include "core/LiftTables.h"

namespace liftconv {
namespace {

std::vector<std::string> Warnings(const LiftSummary& summary) {
  std::vector<std::string> lines;
  for (const LiftWarning& w : summary.warnings) {
    lines.push_back(std::to_string(w.line) + ": " + w.message);
  }
  return lines;
}

// n values rising to their one peak at index p and falling after it, none of them zero.
LiftProfile Triangle(std::size_t n, std::size_t p) {
  LiftProfile profile(n);
  for (std::size_t i = 0; i < n; ++i) {
    profile[i] =
        i <= p ? static_cast<double>((i + 1) * (n - p)) : static_cast<double>((n - i) * (p + 1));
  }
  return profile;
}

TEST(SummarizeLift, WarningsOfHandMadeProfiles) {
  // profile -> every warning as "LINE: message", in line order
  struct Case {
    const char* what;
    LiftProfile profile;
    std::vector<std::string> warnings;
  };
  const std::vector<Case> cases = {
      {"a clean curve", {0, 1, 3, 2, 0}, {}},
      {"a plateau of three",
       {0, 1, 5, 5, 5, 2, 0},
       {"3: the peak value is on lines 3 to 5; the last is used"}},
      {"the peak value twice, apart",
       {0, 5, 4.96, 5, 0},
       {"2: the peak value is on 2 lines from 2 to 4; the last is used"}},
      {"a fall before the peak beyond 1%",
       {0, 2, 4, 3.5, 3.9, 10, 0},
       {"4: the curve falls by 0.5000000000 before the peak, from line 3 to line 4 (tolerance "
        "0.1000000000)"}},
      {"a fall within the tolerance", {0, 2, 4, 3.95, 10, 0}, {}},
      {"a rise after the peak",
       {0, 10, 6, 2, 2.5, 0},
       {"5: the curve rises by 0.5000000000 after the peak, from line 4 to line 5 (tolerance "
        "0.1000000000)"}},
      {"the largest of several falls, at its end",
       {0, 3, 2.5, 5, 3, 4, 10, 0},
       {"5: the curve falls by 2.0000000000 before the peak, from line 4 to line 5 (tolerance "
        "0.1000000000)"}},
      {"values below zero, and ends off zero",
       {-0.5, 1, 3, -1, -2},
       {"1: 3 values are below zero, the first on line 1",
        "1: the curve starts at -0.5000000000, not at zero lift",
        "5: the curve ends at -2.0000000000, not at zero lift"}},
      {"a negative zero is zero lift", {-0.0, 1, -0.0}, {}},
      {"one value below zero, and the rise back to zero",
       {0, 2, 1, -0.1, 0},
       {"4: 1 value is below zero, the first on line 4",
        "5: the curve rises by 0.1000000000 after the peak, from line 4 to line 5 (tolerance "
        "0.0200000000)"}},
      {"a single value",
       {7},
       {"1: the curve starts at 7.0000000000, not at zero lift",
        "1: the curve ends at 7.0000000000, not at zero lift"}},
      {"only zeros: every one is the peak value",
       {0, 0, 0},
       {"1: the peak value is on lines 1 to 3; the last is used"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LiftSummary summary = SummarizeLift(c.profile, *FindPeak(c.profile));
    std::vector<std::string> expected = c.warnings;
    EXPECT_EQ(Warnings(summary), expected);
  }
}

TEST(SummarizeLift, LongS96TableSaysWhy) {
  // n, peak index -> the warning on the peak's line
  struct Case {
    std::size_t n, p;
    std::string warning;
  };
  const Case cases[] = {
      {360, 179, ""},
      {361, 179,
       "180: the S96 table has 361 lines, not 360: 181 values follow the peak, more than 180"},
      {361, 180, "181: the S96 table has 361 lines, not 360: the peak is beyond line 180"},
      {300, 200, "201: the S96 table has 381 lines, not 360: the peak is beyond line 180"},
      {400, 100,
       "101: the S96 table has 479 lines, not 360: 299 values follow the peak, more than 180"},
      {182, 0,
       "1: the S96 table has 361 lines, not 360: 181 values follow the peak, more than 180"},
      {500, 200,
       "201: the S96 table has 500 lines, not 360: the peak is beyond line 180 and 299 values "
       "follow the peak, more than 180"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const LiftProfile profile = Triangle(c.n, c.p);
    ASSERT_EQ(FindPeak(profile), static_cast<std::ptrdiff_t>(c.p));
    const LiftSummary s = SummarizeLift(profile, static_cast<std::ptrdiff_t>(c.p));
    EXPECT_EQ(s.s96Lines, BuildS96Table(profile, static_cast<std::ptrdiff_t>(c.p)).size());
    std::vector<std::string> s96Warnings;
    for (const std::string& w : Warnings(s)) {
      if (w.find("S96") != std::string::npos) s96Warnings.push_back(w);
    }
    EXPECT_EQ(s96Warnings,
              c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
  }
}

TEST(SummarizeLift, FiguresOfAHandMadeProfile) {
  //                        line: 1  2  3    4  5  6    7
  const LiftProfile profile = {0, 1, 2.5, 4, 3, 0.5, 0};
  SummaryOptions options;
  options.checkingHeights = {2.5, 9, 0.5};
  options.degreesPerLine = 2;
  const LiftSummary s = SummarizeLift(profile, 3, options);
  EXPECT_EQ(s.valueCount, 7u);
  EXPECT_EQ(s.peakLine, 4u);
  EXPECT_EQ(s.peakValue, 4.0);
  EXPECT_EQ(s.peakText, "4.0000000000");
  EXPECT_EQ(s.s96Lines, 360u);
  EXPECT_EQ(s.s96LeadingZeros, 176u);
  EXPECT_EQ(s.s96TrailingZeros, 177u);
  EXPECT_EQ(s.s96FirstValueRow, 177u);
  EXPECT_EQ(s.s96LastValueRow, 183u);
  EXPECT_EQ(s.s96FirstValueRow + s.peakLine - 1, 180u);  // the peak on row 180

  // above zero: lines 2 to 6
  EXPECT_TRUE(s.aboveZero.reached);
  EXPECT_EQ(s.aboveZero.firstLine, 2u);
  EXPECT_EQ(s.aboveZero.lastLine, 6u);
  EXPECT_EQ(s.aboveZero.lines, 5u);
  EXPECT_EQ(s.aboveZero.centreLine, 4.0);
  EXPECT_EQ(s.aboveZero.degrees, 10.0);
  EXPECT_EQ(s.aboveZero.centreDegrees, 6.0);
  ASSERT_EQ(s.atHeights.size(), 3u);
  // at 2.5 (at or above, so line 3 counts): lines 3 to 5, centre 4
  EXPECT_EQ(s.atHeights[0].height, 2.5);
  EXPECT_EQ(s.atHeights[0].firstLine, 3u);
  EXPECT_EQ(s.atHeights[0].lastLine, 5u);
  EXPECT_EQ(s.atHeights[0].lines, 3u);
  // above the peak: never reached, no degrees
  EXPECT_FALSE(s.atHeights[1].reached);
  EXPECT_FALSE(s.atHeights[1].degrees.has_value());
  // at 0.5: lines 2 to 6, an uneven span: centre 4, lopsided spans give halves
  EXPECT_EQ(s.atHeights[2].firstLine, 2u);
  EXPECT_EQ(s.atHeights[2].lastLine, 6u);
  EXPECT_EQ(SummarizeLift({0, 1, 1, 0}, 2, {{1}, {}, 0.01}).atHeights[0].centreLine, 2.5);

  // offset 1: 2.5 - 3 = -0.5; offset 2: 1 - 0.5 = 0.5 (equal, the first kept); offset 3: 0 - 0
  EXPECT_TRUE(s.asymmetry.compared);
  EXPECT_EQ(s.asymmetry.offset, 1u);
  EXPECT_EQ(s.asymmetry.openingLine, 3u);
  EXPECT_EQ(s.asymmetry.closingLine, 5u);
  EXPECT_EQ(s.asymmetry.difference, -0.5);
  EXPECT_TRUE(s.warnings.empty());

  // A side with only the peak leaves nothing to compare.
  EXPECT_FALSE(SummarizeLift({5, 3, 0}, 0).asymmetry.compared);
  EXPECT_FALSE(SummarizeLift({0, 3}, 1).asymmetry.compared);
  EXPECT_FALSE(SummarizeLift({0, 0}, 1).aboveZero.reached);
}

TEST(SummarizeLift, ToleranceIsAFractionOfThePeak) {
  const LiftProfile profile = {0, 5, 4.5, 10, 0};  // a fall of 0.5 = 5% of the peak
  EXPECT_EQ(SummarizeLift(profile, 3, {{}, {}, 0.05}).warnings.size(), 0u);
  EXPECT_EQ(SummarizeLift(profile, 3, {{}, {}, 0.049}).warnings.size(), 1u);
  EXPECT_EQ(SummarizeLift(profile, 3, {{}, {}, 0}).warnings.size(), 1u);
}

TEST(DescribeFigures, LinesForAPerson) {
  SummaryOptions options;
  options.checkingHeights = {2.5, 9};
  options.degreesPerLine = 0.5;
  const LiftSummary s = SummarizeLift({0, 1, 2.5, 4, 3, 0.5, 0}, 3, options);
  const std::vector<std::string> expected = {
      "values: 7",
      "peak: 4.0000000000 on line 4",
      "S96 table: 360 lines, 176 zero lines before, 177 after, input lines on rows 177 to 183",
      "above zero: lines 2 to 6 (5 lines), centre line 4; 2.5 degrees, centre at 1.5 degrees",
      "at 2.5: lines 3 to 5 (3 lines), centre line 4; 1.5 degrees, centre at 1.5 degrees",
      "at 9: not reached",
      "asymmetry: -0.5000000000 at 1 line from the peak (lines 3 and 5)",
  };
  EXPECT_EQ(DescribeFigures(s), expected);
}

}  // namespace
}  // namespace liftconv
