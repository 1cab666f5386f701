// The lift profile, its peak and the three derived tables.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/LiftTables.h"
#include "core/ValueText.h"

namespace liftconv {
namespace {

LineList Lines(std::initializer_list<const char*> texts) {
  return LineList(texts.begin(), texts.end());
}

// The texts come from FormatLiftValue itself, so a comparison with this list checks which values
// stand where, not how a value is written.
LineList Formatted(std::initializer_list<double> values) {
  LineList lines;
  for (double v : values) lines.push_back(FormatLiftValue(v));
  return lines;
}

// A profile of n values rising from zero to its single peak at index p and falling after it.
LiftProfile SinglePeak(std::ptrdiff_t n, std::ptrdiff_t p) {
  LiftProfile profile;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    // For n = 5 and p = 2 this gives 1, 2, 3, 1, 0. The peak value is p + 1 and the next one p -
    // 1, so there is no plateau and FindPeak has one answer.
    profile.push_back(i <= p ? static_cast<double>(i) + 1 : static_cast<double>(2 * p - i));
  }
  return profile;
}

TEST(FindPeak, LastIndexOfTheMaximumFromZeroUp) {
  struct Case {
    LiftProfile profile;
    std::optional<std::ptrdiff_t> peak;
  };
  // profile                    peak
  const std::vector<Case> cases = {
      {{0, 1, 3, 2, 0}, 2},
      {{0, 2, 5, 5, 1}, 3},  // plateau: the later maximum
      {{9, 4, 1}, 0},
      {{1, 2, 3}, 2},
      {{-1, 2, -3}, 1},
      {{-2, 0, -1, 0, -3}, 3},  // no value above zero: the last zero
      {{-1, -0.0, -2}, 1},      // negative zero equals zero
      {{7}, 0},
      {{0}, 0},
      {{-1, -2}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindPeak(c.profile), c.peak) << ::testing::PrintToString(c.profile);
  }
}

TEST(BuildLiftProfile, ParsesEveryLineInOrder) {
  // Spaces around a number, a plus sign and an exponent are accepted, and a decimal symbol without
  // digits reads as 0.
  const LiftProfile profile = BuildLiftProfile(Lines({"0", " 1.5 ", "-3", "+2e1", "."}));
  EXPECT_EQ(profile, (LiftProfile{0, 1.5, -3, 20, 0}));
  LineList many(4000, "1.25");
  EXPECT_EQ(BuildLiftProfile(many).size(), 4000u);
}

TEST(BuildLiftProfile, FirstBadLineStopsTheBuildAndCarriesItsIndex) {
  struct Case {
    LineList lines;
    std::ptrdiff_t badIndex;
    std::string message;
  };
  // Indices count from zero. The last case holds two bad lines, 1 and 2, and must report the
  // first; the message quotes the line with its spaces kept.
  const std::vector<Case> cases = {
      {Lines({"x1", "2"}), 0, "'x1' is not a valid floating point value"},
      {Lines({"1", "2", "3", "4", "", "6"}), 4, "'' is not a valid floating point value"},
      {Lines({"1", "   ", "bad"}), 1, "'   ' is not a valid floating point value"},
  };
  for (const Case& c : cases) {
    try {
      BuildLiftProfile(c.lines);
      ADD_FAILURE() << "no error for line " << c.badIndex;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_EQ(e.LineIndex(), c.badIndex);
    }
  }
  try {
    // 1e400 fits the extended format but not a double, so it ends in EOverflow and not in
    // EConvertError.
    BuildLiftProfile(Lines({"1", "1e400"}));
    ADD_FAILURE() << "no overflow";
  } catch (const EOverflow& e) {
    EXPECT_EQ(e.Message(), "Floating point overflow");
    EXPECT_EQ(e.LineIndex(), 1);
  }
}

// The peak must land on row 179, so the leading fill is 179 - peak and the trailing fill is 180
// less the number of values after the peak. For {0, 1, 3, 2, 0} the peak is index 2, which gives
// 177 + 5 + 178 = 360 rows.
TEST(BuildS96Table, WorkedExamples) {
  struct Case {
    LiftProfile profile;
    std::ptrdiff_t leading, trailing;
  };
  // profile            leading fill   trailing fill
  const std::vector<Case> cases = {
      {{0, 1, 3, 2, 0}, 177, 178},
      {{0, 2, 5, 5, 1}, 176, 179},
      {{9, 4, 1}, 179, 178},
      {{1, 2, 3}, 177, 180},
      {{7}, 179, 180},
      {{-1, 2, -3}, 178, 179},
  };
  for (const Case& c : cases) {
    const std::ptrdiff_t peak = *FindPeak(c.profile);
    LineList expected(static_cast<std::size_t>(c.leading), "0.0000000000");
    for (double v : c.profile) expected.push_back(FormatLiftValue(v));
    expected.insert(expected.end(), static_cast<std::size_t>(c.trailing), "0.0000000000");
    const LineList table = BuildS96Table(c.profile, peak);
    EXPECT_EQ(table, expected) << ::testing::PrintToString(c.profile);
    EXPECT_EQ(table.size(), 360u);
    EXPECT_EQ(table[S96PeakIndex], FormatLiftValue(c.profile[static_cast<std::size_t>(peak)]));
  }
}

// A side longer than its room gets no fill, and no value is cut. With n = 360 and p = 180 the
// leading fill is 0, the 179 values after the peak need one trailing row, and the table has 361
// rows with the peak pushed down to row 180.
TEST(BuildS96Table, LongProfilesGrowAndNeverShrink) {
  struct Case {
    std::ptrdiff_t n, p, leading, trailing, total, peakRow;
  };
  // n     p    leading trailing total peak row
  const std::vector<Case> cases = {
      {360, 179, 0, 0, 360, 179}, {360, 180, 0, 1, 361, 180},  {181, 0, 179, 0, 360, 179},
      {182, 0, 179, 0, 361, 179}, {300, 200, 0, 81, 381, 200}, {400, 100, 79, 0, 479, 179},
      {500, 200, 0, 0, 500, 200},
  };
  for (const Case& c : cases) {
    const LiftProfile profile = SinglePeak(c.n, c.p);
    ASSERT_EQ(FindPeak(profile), c.p);
    const LineList table = BuildS96Table(profile, c.p);
    // A wrong size has to end the test here, because the loop below indexes the table up to total.
    ASSERT_EQ(static_cast<std::ptrdiff_t>(table.size()), c.total) << "n=" << c.n << " p=" << c.p;
    for (std::ptrdiff_t row = 0; row < c.total; ++row) {
      const std::ptrdiff_t i = row - c.leading;
      const std::string expected = (i >= 0 && i < c.n)
                                       ? FormatLiftValue(profile[static_cast<std::size_t>(i)])
                                       : std::string("0.0000000000");
      ASSERT_EQ(table[static_cast<std::size_t>(row)], expected) << "n=" << c.n << " row=" << row;
    }
    EXPECT_EQ(table[static_cast<std::size_t>(c.peakRow)],
              FormatLiftValue(static_cast<double>(c.p) + 1));
  }
}

// The opening side walks back from the peak and leaves out index 0, so it has as many rows as the
// peak's index and is empty when the peak comes first. The closing side runs from the peak to the
// end, so the peak value stands at the head of both.
TEST(Sides, WorkedExamples) {
  struct Case {
    LiftProfile profile;
    LineList opening, closing;
  };
  const std::vector<Case> cases = {
      {{0, 1, 3, 2, 0}, Formatted({3, 1}), Formatted({3, 2, 0})},
      {{0, 2, 5, 5, 1}, Formatted({5, 5, 2}), Formatted({5, 1})},
      {{9, 4, 1}, {}, Formatted({9, 4, 1})},
      {{1, 2, 3}, Formatted({3, 2}), Formatted({3})},
      {{7}, {}, Formatted({7})},
      {{-1, 2, -3}, Formatted({2}), Lines({"2.0000000000", "-3.0000000000"})},
  };
  for (const Case& c : cases) {
    const std::ptrdiff_t peak = *FindPeak(c.profile);
    EXPECT_EQ(BuildOpeningSide(c.profile, peak), c.opening) << ::testing::PrintToString(c.profile);
    EXPECT_EQ(BuildClosingSide(c.profile, peak), c.closing) << ::testing::PrintToString(c.profile);
  }
}

TEST(ConvertLift, BuildsAllThreeTablesFromLines) {
  const LiftTables tables = ConvertLift(Lines({"0", "1", "3", "2", "0"}));
  ASSERT_EQ(tables.S96Table.size(), 360u);
  EXPECT_EQ(tables.S96Table[0], "0.0000000000");
  EXPECT_EQ(tables.S96Table[178], "1.0000000000");
  EXPECT_EQ(tables.S96Table[179], "3.0000000000");
  EXPECT_EQ(tables.S96Table[180], "2.0000000000");
  EXPECT_EQ(tables.S96Table[359], "0.0000000000");
  EXPECT_EQ(tables.OpeningSide, Lines({"3.0000000000", "1.0000000000"}));
  EXPECT_EQ(tables.ClosingSide, Lines({"3.0000000000", "2.0000000000", "0.0000000000"}));
}

TEST(ConvertLift, HonoursTheDecimalSymbol) {
  // The profile is 0, 1.5, 0.25 with its peak at index 1. The written text keeps a point whatever
  // symbol was read.
  const LiftTables tables = ConvertLift(Lines({"0", "1,5", "0,25"}), ',');
  EXPECT_EQ(tables.ClosingSide, Lines({"1.5000000000", "0.2500000000"}));
  EXPECT_THROW(ConvertLift(Lines({"0", "1.5"}), ','), EConvertError);
}

TEST(ConvertLift, RefusesInputWithoutAPeak) {
  struct Case {
    LineList lines;
    std::string message;
  };
  // FindPeak gives no index for either input, yet the messages tell them apart. The error belongs
  // to no single line, hence NoLine below.
  const std::vector<Case> cases = {
      {{}, "The lift file holds no values"},
      {Lines({"-1", "-2.5"}), "The lift curve has no value of zero or above"},
  };
  for (const Case& c : cases) {
    try {
      ConvertLift(c.lines);
      ADD_FAILURE() << c.message;
    } catch (const ELiftDataError& e) {
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_EQ(e.LineIndex(), Exception::NoLine);
    }
  }
}

TEST(ConvertLift, TakesMoreThanFourThousandValues) {
  LineList lines(10000, "1");
  // The only 2 puts the peak at index 6000. That is past row 179, so there is no leading fill, and
  // the 3999 values after it leave no trailing fill. The sides get 6000 and 10000 - 6000 = 4000
  // rows.
  lines[6000] = "2";
  const LiftTables tables = ConvertLift(lines);
  EXPECT_EQ(tables.S96Table.size(), 10000u);
  EXPECT_EQ(tables.S96Table[6000], "2.0000000000");
  EXPECT_EQ(tables.OpeningSide.size(), 6000u);
  EXPECT_EQ(tables.ClosingSide.size(), 4000u);
}

}  // namespace
}  // namespace liftconv
