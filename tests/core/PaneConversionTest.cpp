// The converter's one-buffer tables against ConvertLift's Line lists joined as a pane joins them.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "core/Errors.h"
#include "core/LiftTables.h"
#include "core/PaneConversion.h"
#include "core/PaneLines.h"

namespace liftconv {
namespace {

void ExpectSameAsConvertLift(const LineList& lines, char decimalSymbol = '.') {
  const std::string paneText = JoinPaneLines(lines);
  const LiftTables tables = ConvertLift(lines, decimalSymbol);
  const PaneConversion conversion = ConvertPaneText(paneText, decimalSymbol);
  EXPECT_EQ(conversion.texts.S96Table, JoinPaneLines(tables.S96Table));
  EXPECT_EQ(conversion.texts.OpeningSide, JoinPaneLines(tables.OpeningSide));
  EXPECT_EQ(conversion.texts.ClosingSide, JoinPaneLines(tables.ClosingSide));
  EXPECT_EQ(conversion.valueCount, lines.size());
  EXPECT_EQ(conversion.peakIndex, tables.OpeningSide.size());
}

// n values rising by one to a single peak at p, then falling by one.
LineList SinglePeak(int n, int p) {
  LineList lines;
  for (int i = 0; i < n; ++i) lines.push_back(std::to_string(i <= p ? i : 2 * p - i) + ".25");
  return lines;
}

TEST(ConvertPaneText, SameBytesAsTheJoinedTables) {
  const LineList shaped[] = {
      {"0", "1", "3", "2", "0"},
      {"0", "2", "5", "5", "1"},
      {"9", "4", "1"},
      {"1", "2", "3"},
      {"7"},
      {"-1", "2", "-3"},
      {"-2", "0", "-1", "-0", "-3"},
      {"0,5", " 1 "},
  };
  for (const LineList& lines : shaped) {
    SCOPED_TRACE(::testing::PrintToString(lines));
    ExpectSameAsConvertLift(lines, lines[0] == "0,5" ? ',' : '.');
  }
  // The S96 layouts: peak on row 180 or beyond it, with at most or more than 180 values after it.
  for (const auto& [n, p] : {std::pair{360, 179},
                             {360, 180},
                             {181, 0},
                             {182, 0},
                             {300, 200},
                             {400, 100},
                             {500, 200},
                             {1, 0},
                             {9000, 4500}}) {
    SCOPED_TRACE("n " + std::to_string(n) + ", peak " + std::to_string(p));
    ExpectSameAsConvertLift(SinglePeak(n, p));
  }
  std::mt19937 random(20261216);
  for (int round = 0; round < 20; ++round) {
    const int n = std::uniform_int_distribution(1, 9000)(random);
    LineList lines;
    for (int i = 0; i < n; ++i) {
      lines.push_back(std::to_string(std::uniform_real_distribution(-2.0, 12.0)(random)));
    }
    lines[static_cast<std::size_t>(std::uniform_int_distribution(0, n - 1)(random))] = "12.5";
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectSameAsConvertLift(lines);
  }
}

TEST(ConvertPaneText, FailsAsConvertLiftDoes) {
  LineList late = SinglePeak(9000, 100);
  late[5000] = "5,0";  // beyond the first block of lines handed on at a time
  const std::string lastEmpty = "1\r\n2\r\n\r\n";
  const std::pair<std::string, std::function<void()>> cases[] = {
      {"bad line late", [&] { ConvertLift(late); }},
      {"empty last line", [&] { ConvertLift(PaneLines(lastEmpty)); }},
      {"no values", [] { ConvertLift({}); }},
      {"no peak",
       [] {
         ConvertLift({"-1", "-2"});
       }},
  };
  const std::function<void()> texts[] = {
      [&] { ConvertPaneText(JoinPaneLines(late), '.'); },
      [&] { ConvertPaneText(lastEmpty, '.'); },
      [] { ConvertPaneText("", '.'); },
      [] { ConvertPaneText("-1\r\n-2", '.'); },
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].first);
    std::string expected;
    std::ptrdiff_t expectedLine = 0;
    try {
      cases[i].second();
      FAIL() << "ConvertLift accepted it";
    } catch (const Exception& failure) {
      expected = failure.Message();
      expectedLine = failure.LineIndex();
    }
    try {
      texts[i]();
      ADD_FAILURE() << "ConvertPaneText accepted it";
    } catch (const Exception& failure) {
      EXPECT_EQ(failure.Message(), expected);
      EXPECT_EQ(failure.LineIndex(), expectedLine);
    }
  }
}

}  // namespace
}  // namespace liftconv
