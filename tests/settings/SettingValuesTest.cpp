// The shapes of the values that settings take, read the same whatever the user's locale.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/SettingValues.h"

namespace liftconv {
namespace {

// The whole text must be the number, so a unit or a blank at either end gives none. Size matters
// too: 1e999 overflows and 1e-400 would shrink to zero, so both give none, while 0e-400 is truly
// zero and the subnormal 1e-310 is kept.
TEST(PointNumber, WrittenWithAPointWholeAndFinite) {
  // text -> the number, or none
  const std::vector<std::pair<std::string, std::optional<double>>> cases = {
      {"1.5", 1.5},   {"-2", -2.0},    {"1e-3", 1e-3},     {"1.", 1.0},  {"0", 0.0},
      {"1,5", {}},    {"1.5mm", {}},   {"+1", {}},         {"inf", {}},  {"nan", {}},
      {"1e999", {}},  {"", {}},        {" 1", {}},         {"0x10", {}}, {"-.5", -0.5},
      {".", {}},      {"-", {}},       {"1e", {}},         {"1e+", {}},  {"00.1e+02", 10.0},
      {"1e-400", {}}, {"0e-400", 0.0}, {"1e-310", 1e-310}, {"1.5 ", {}}, {"1..5", {}},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(PointNumber(text), number) << text;
}

TEST(OddWindow, OddWholeNumbersFromOneToAMillion) {
  EXPECT_EQ(OddWindow("1"), 1U);
  // The value must be whole, not its spelling: 5.0 counts as 5.
  EXPECT_EQ(OddWindow("5.0"), 5U);
  EXPECT_EQ(OddWindow("999999"), 999999U);
  // 1000001 is odd, so only the upper bound refuses it.
  for (const char* text : {"4", "0", "-1", "2.5", "1000001", "1e7", "x", ""})
    EXPECT_FALSE(OddWindow(text)) << text;
}

// The columns keep the order given, as 3,1 shows, and their number must equal the count exactly.
TEST(ColumnNumbers, DifferentColumnsFromOne) {
  // text, count -> the columns, or none
  const std::vector<std::tuple<std::string, std::size_t, std::vector<std::size_t>>> cases = {
      {"1,2", 2, {1, 2}}, {"3,1", 2, {3, 1}},   {"12,4", 2, {12, 4}}, {"1,2,3", 3, {1, 2, 3}},
      {"1,1", 2, {}},     {"0,2", 2, {}},       {"1", 2, {}},         {"1,", 2, {}},
      {"1.5,2", 2, {}},   {"-1,2", 2, {}},      {"1,2,3", 2, {}},     {" 1,2", 2, {}},
      {"", 2, {}},        {"9999999,1", 2, {}}, {"1,2,2", 3, {}},     {"1,,3", 3, {}},
      {"1,2,3,4", 3, {}},
  };
  for (const auto& [text, count, columns] : cases) {
    const auto numbers = ColumnNumbers(text, count);
    // An empty list in the table stands for a refusal; it needs its own check, since an optional
    // without a value equals no vector, not even an empty one.
    if (columns.empty())
      EXPECT_FALSE(numbers) << text;
    else
      EXPECT_EQ(numbers, columns) << text;
  }
}

TEST(IsDecimalSymbol, OneCharacterThatNoNumberHolds) {
  for (const char* fit : {",", ".", ";", "_"}) EXPECT_TRUE(IsDecimalSymbol(fit)) << fit;
  // Digits, signs and the exponent's letter already have a meaning in a number such as 1e-3. The
  // last text is two bytes long, like the doubled comma.
  for (const char* unfit : {"5", "e", "E", "+", "-", " ", "\t", "\x7f", ",,", "", "\xd9\xab"})
    EXPECT_FALSE(IsDecimalSymbol(unfit)) << unfit;
}

}  // namespace
}  // namespace liftconv
