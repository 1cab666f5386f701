// A rig's export read in columns: fields, header lines, the order of the angles, their step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

  // The lift first, the angle third, falling: read from the last line up.
  const ColumnValues falling = ReadLiftColumns("1 x 2\r\n3 x 1\r\n5 x 0\r\n", '.', {3, 1});
  EXPECT_EQ(falling.headerLines, 0u);
  EXPECT_TRUE(falling.falling);
  EXPECT_EQ(falling.angles, (LiftProfile{0, 1, 2}));
  EXPECT_EQ(falling.lifts, (LiftProfile{5, 3, 1}));
  EXPECT_EQ(falling.LineOf(0), 3u);
  EXPECT_EQ(falling.LineOf(2), 1u);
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
      {"0;0\r\n\r\n", 2, "0 fields, not 2"},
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
