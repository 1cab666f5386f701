// A rig's export read in columns: fields, header lines, the order of the angles, their step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ValueText.h"
#include "rig/RigColumns.h"

namespace liftconv {
namespace {

TEST(RigColumns, FieldsAreSeparatedAsRigsWriteThem) {
  // line, decimal symbol -> fields
  struct Case {
    const char* line;
    char decimal;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"10\t0.5", '.', {"10", "0.5"}},
      {"  10   0.5  ", '.', {"10", "0.5"}},
      {"10 ; 0,5", ',', {"10", "0,5"}},
      {"10,0.5", '.', {"10", "0.5"}},
      {"10, 0.5 ,x", '.', {"10", "0.5", "x"}},
      // Split by semicolons or tabs, a comma is a decimal comma: it stays in its field.
      {"0;8,995469", '.', {"0", "8,995469"}},
      {"0\t8,5\t1,25", '.', {"0", "8,5", "1,25"}},
      {"1,5 2;3", '.', {"1,5", "2", "3"}},
      {"10,5;0,5", ',', {"10,5", "0,5"}},
      {"a;;b", '.', {"a", "", "b"}},
      {"1;", '.', {"1", ""}},
      {"Angle Lift (mm)", '.', {"Angle", "Lift", "(mm)"}},
      {"", '.', {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> fields;
    for (const std::string_view field : SplitFields(c.line, c.decimal)) fields.emplace_back(field);
    EXPECT_EQ(fields, c.fields) << c.line;
  }
}

TEST(RigColumns, HeaderLinesAreSkippedAndFallingAnglesReadRising) {
  const ColumnValues rising =
      ReadLiftColumns("Rig 7\r\nAngle;Lift\r\n0;0\r\n1;0,5\r\n2;0,25\r\n", ',', {1, 2});
  EXPECT_EQ(rising.headerLines, 2u);
  EXPECT_EQ(rising.angles, (LiftProfile{0, 1, 2}));
  EXPECT_EQ(rising.lifts, (LiftProfile{0, 0.5, 0.25}));
  EXPECT_EQ(rising.LineOf(0), 3u);
  // Rows that end in a separator, as some exports write them: the empty field after it is
  // past the columns read.
  const ColumnValues ended = ReadLiftColumns("0;0;\r\n1;5;\r\n2;0;\r\n", '.', {1, 2});
  EXPECT_EQ(ended.headerLines, 0u);
  EXPECT_EQ(ended.lifts, (LiftProfile{0, 5, 0}));

  // The lift first, the angle third, falling: read from the last line up.
  const ColumnValues falling = ReadLiftColumns("1 x 2\r\n3 x 1\r\n5 x 0\r\n", '.', {3, 1});
  EXPECT_EQ(falling.headerLines, 0u);
  EXPECT_TRUE(falling.falling);
  EXPECT_EQ(falling.angles, (LiftProfile{0, 1, 2}));
  EXPECT_EQ(falling.lifts, (LiftProfile{5, 3, 1}));
  EXPECT_EQ(falling.LineOf(0), 3u);
  EXPECT_EQ(falling.LineOf(2), 1u);
}

TEST(RigColumns, BlankLinesAroundTheRowsAreSkipped) {
  // As spreadsheets write them: blank lines before the header, blank ones after the last row.
  const ColumnValues values =
      ReadLiftColumns("\r\n \r\nAngle;Lift\r\n2;0\r\n1;5\r\n0;1\r\n\r\n \t \r\n\r\n", '.', {1, 2});
  EXPECT_EQ(values.headerLines, 3u);
  EXPECT_EQ(values.angles, (LiftProfile{0, 1, 2}));
  EXPECT_EQ(values.lifts, (LiftProfile{1, 5, 0}));
  EXPECT_EQ(values.LineOf(0), 6u);  // falling: the first value is on the last row
  EXPECT_EQ(values.LineOf(2), 4u);
}

TEST(RigColumns, ADecimalCommaIsReadWhereNoDecimalSymbolWasGiven) {
  // Each lift is the value a one-column file gives with the decimal symbol ','; the angles too.
  const auto comma = [](const char* text) { return ParseLiftValue(text, ','); };
  // text -> lifts, first line read with a decimal comma
  struct Case {
    const char* text;
    LiftProfile lifts;
    std::size_t commaLine;
  };
  const Case cases[] = {
      {"Winkel;Hub\r\n0;8,995469\r\n0,5;9,5\r\n", {comma("8,995469"), 9.5}, 2},
      {"0\t1\r\n1\t8,25\r\n", {1, 8.25}, 2},
  };
  for (const Case& c : cases) {
    const ColumnValues read = ReadLiftColumns(c.text, '.', {1, 2}, DecimalCommas::Read);
    EXPECT_EQ(read.lifts, c.lifts) << c.text;
    EXPECT_EQ(read.decimalCommaLine, c.commaLine) << c.text;
  }
  const ColumnValues point = ReadLiftColumns("0;1.5\r\n1;2\r\n", '.', {1, 2}, DecimalCommas::Read);
  EXPECT_EQ(point.decimalCommaLine, std::nullopt);
  // A decimal symbol given is kept: no row of two numbers, rather than numbers cut at the comma.
  EXPECT_THROW(ReadLiftColumns("0;8,995469\r\n1;9,5\r\n", '.', {1, 2}), RigFileError);
  EXPECT_EQ(OfferedColumns("0;8,5\r\n", '.', DecimalCommas::Read)->lift, 2u);
  EXPECT_FALSE(OfferedColumns("0;8,5\r\n", '.'));
}

TEST(RigColumns, ErrorsNameTheLineAndTheColumn) {
  // text -> line (from 1), message
  struct Case {
    const char* text;
    std::ptrdiff_t line;
    std::string message;
  };
  const Case cases[] = {
      {"A;L\r\n0;0\r\n1;x\r\n", 3, "column 2: 'x' is not a valid floating point value"},
      {"0;0\r\n10.25;1\r\n10.25;2\r\n", 3, "the angle 10.25 does not follow 10.25"},
      {"2;0\r\n1;1\r\n3;2\r\n", 3, "the angle 3 does not follow 1"},
      {"0;0\r\n1\r\n", 2, "1 field, not 2"},
      {"0;0\r\n\r\n1;1\r\n", 2, "0 fields, not 2"},  // a blank line between rows
      {"0;0\r\n \r\n\t\r\n1;1\r\n\r\n", 2, "0 fields, not 2"},
      {"0;0\r\n1;8,5\r\n", 2, "column 2: '8,5' is not a valid floating point value"},
      {"Angle;Lift\r\n", 0, "no line holds an angle and a lift in columns 1 and 2"},
  };
  for (const Case& c : cases) {
    try {
      ReadLiftColumns(c.text, '.', {1, 2});
      ADD_FAILURE() << c.text;
    } catch (const RigFileError& failure) {
      EXPECT_EQ(failure.Message(), c.message) << c.text;
      EXPECT_EQ(failure.LineIndex() + 1, c.line) << c.text;
    }
  }
}

TEST(RigColumns, TwoNumbersOnALineOfferTheirColumns) {
  EXPECT_EQ(OfferedColumns("Rig 7\r\nAngle;Lift\r\n0;0\r\n", '.')->lift, 2u);
  EXPECT_EQ(OfferedColumns("0,5 0,25\r\n", ',')->angle, 1u);
  EXPECT_FALSE(OfferedColumns("0\r\n1;2\r\n", '.'));  // a one-column file
  EXPECT_FALSE(OfferedColumns("1,5\r\n", ','));       // one number, a decimal comma
  EXPECT_FALSE(OfferedColumns("a\r\nb\r\n", '.'));
  EXPECT_FALSE(OfferedColumns("Lift;mm\r\n0\r\n1\r\n", '.'));  // a header of two words
}

TEST(RigColumns, EvenAnglesWithinOnePercentGiveTheStep) {
  EXPECT_EQ(EvenStep({0, 0.25, 0.5, 0.75}), 0.25);
  EXPECT_EQ(EvenStep({10, 11, 12}), 1.0);
  EXPECT_EQ(EvenStep({0, 0.2502, 0.4998, 0.75}), 0.25);  // an encoder's jitter, under 1%
  EXPECT_EQ(EvenStep({0, 0.24, 0.51, 0.75}), std::nullopt);
  EXPECT_EQ(EvenStep({0}), std::nullopt);
  const AngleSteps steps = StepsOf({0, 0.24, 0.51, 0.75});
  EXPECT_DOUBLE_EQ(steps.smallest, 0.24);
  EXPECT_DOUBLE_EQ(steps.largest, 0.27);
}

}  // namespace
}  // namespace liftconv
