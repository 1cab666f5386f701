// The converter's one-buffer tables against ConvertLift's Line lists joined as a pane joins them,
// converted whole and with the work halved (run in order, in reverse order and on two threads).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/LiftTables.h"
#include "core/LiftTexts.h"
#include "core/PaneConversion.h"
#include "core/PaneLines.h"

namespace liftconv {
namespace {

// The ways the halved work may run: any order, or at once.
const std::pair<const char*, RunBoth> Halved[] = {
    {"halves in order", [](const auto& first, const auto& second) { first(), second(); }},
    {"halves reversed", [](const auto& first, const auto& second) { second(), first(); }},
    {"halves on two threads",
     [](const auto& first, const auto& second) {
       std::thread helper(second);
       first();
       helper.join();
     }},
};

// ConvertPaneText whole, then halved each way.
std::vector<std::pair<std::string, std::function<PaneConversion()>>> EveryWay(
    const std::string& paneText, char decimalSymbol) {
  std::vector<std::pair<std::string, std::function<PaneConversion()>>> ways = {
      {"whole", [=] { return ConvertPaneText(paneText, decimalSymbol); }}};
  for (const auto& [name, runBoth] : Halved)
    ways.emplace_back(name,
                      [=, &runBoth] { return ConvertPaneText(paneText, decimalSymbol, runBoth); });
  return ways;
}

void ExpectSameAsConvertLift(const LineList& lines, char decimalSymbol = '.') {
  const std::string paneText = JoinPaneLines(lines);
  const LiftTables tables = ConvertLift(lines, decimalSymbol);
  for (const auto& [way, convert] : EveryWay(paneText, decimalSymbol)) {
    SCOPED_TRACE(way);
    const PaneConversion conversion = convert();
    EXPECT_EQ(conversion.texts.S96Table, JoinPaneLines(tables.S96Table));
    EXPECT_EQ(conversion.texts.OpeningSide, JoinPaneLines(tables.OpeningSide));
    EXPECT_EQ(conversion.texts.ClosingSide, JoinPaneLines(tables.ClosingSide));
    const auto peak = static_cast<std::ptrdiff_t>(conversion.peakIndex);
    EXPECT_EQ(conversion.texts.S96Table.substr(
                  ClosingSideInS96(conversion.texts, conversion.valueCount, peak),
                  conversion.texts.ClosingSide.size()),
              conversion.texts.ClosingSide);
    EXPECT_EQ(conversion.valueCount, lines.size());
    EXPECT_EQ(conversion.peakIndex, tables.OpeningSide.size());
    EXPECT_EQ(conversion.profile, BuildLiftProfile(lines, decimalSymbol));
  }
  // Without texts: the same values and peak, and each table written in pieces of any size (one
  // byte asks for a piece a line) to the same bytes, never splitting a line.
  const std::pair<const char*, RunBoth> valueWays[] = {{"values whole", RunBoth()}, Halved[2]};
  for (const auto& [way, runBoth] : valueWays) {
    SCOPED_TRACE(way);
    const PaneConversion values = ConvertPaneValues(paneText, decimalSymbol, runBoth);
    EXPECT_EQ(values.profile, BuildLiftProfile(lines, decimalSymbol));
    EXPECT_EQ(values.peakIndex, tables.OpeningSide.size());
    EXPECT_EQ(values.valueCount, lines.size());
    EXPECT_TRUE(values.texts.S96Table.empty() && values.texts.OpeningSide.empty() &&
                values.texts.ClosingSide.empty());
  }
  const auto peak = static_cast<std::ptrdiff_t>(tables.OpeningSide.size());
  const LiftProfile profile = BuildLiftProfile(lines, decimalSymbol);
  const std::pair<LiftTable, const LineList*> written[] = {
      {LiftTable::S96Table, &tables.S96Table},
      {LiftTable::OpeningSide, &tables.OpeningSide},
      {LiftTable::ClosingSide, &tables.ClosingSide}};
  for (const auto& [table, expected] : written) {
    for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{100}, LiftTextPiece}) {
      SCOPED_TRACE("table " + std::to_string(static_cast<int>(table)) + ", pieces of " +
                   std::to_string(pieceBytes));
      std::string bytes;
      std::size_t pieces = 0;
      WriteLiftText(
          profile, peak, table,
          [&](std::string_view piece) {
            ++pieces;
            EXPECT_TRUE(piece.ends_with("\r\n"));
            EXPECT_LT(piece.size(), pieceBytes + 21);  // a piece ends on the line that fills it
            bytes += piece;
          },
          pieceBytes);
      EXPECT_EQ(bytes, JoinPaneLines(*expected));
      if (pieceBytes == 1) {
        EXPECT_EQ(pieces, expected->size());
      }
    }
  }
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

// The index of the first line after the middle's line break, where halved work splits the text.
std::size_t FirstLineOfSecondHalf(const LineList& lines) {
  const std::string text = JoinPaneLines(lines);
  const std::size_t middle = text.find("\r\n", text.size() / 2);
  const std::string_view head = std::string_view(text).substr(0, middle + 2);
  return static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n'));
}

TEST(ConvertPaneText, FailsAsConvertLiftDoes) {
  // What ConvertLift is given -> the same lines joined as a pane text
  struct Case {
    const char* what;
    LineList lines;
    std::string text;  // when it is not the lines joined
  };
  LineList late = SinglePeak(9000, 100);
  late[5000] = "5,0";  // beyond the first block of lines handed on at a time
  LineList both = SinglePeak(9000, 100);
  both[2000] = "x";  // one bad line in each half: the first wins
  both[7000] = "5,0";
  const std::size_t split = FirstLineOfSecondHalf(SinglePeak(9000, 100));
  LineList atSplit = SinglePeak(9000, 100);
  atSplit[split] = "1e400";  // the second half's own first line: counted on from the first half
  LineList beforeSplit = SinglePeak(9000, 100);
  beforeSplit[split - 1] = "y";
  beforeSplit[split] = "z";
  const Case cases[] = {
      {"bad line late", late, ""},
      {"a bad line in each half", both, ""},
      {"bad first line of the second half", atSplit, ""},
      {"bad lines on both sides of the split", beforeSplit, ""},
      {"empty last line", PaneLines("1\r\n2\r\n\r\n"), "1\r\n2\r\n\r\n"},
      {"one line without a break", {"x"}, "x"},
      {"no values", {}, ""},
      {"no peak", {"-1", "-2"}, "-1\r\n-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string expected;
    std::ptrdiff_t expectedLine = 0;
    try {
      ConvertLift(c.lines);
      FAIL() << "ConvertLift accepted it";
    } catch (const Exception& failure) {
      expected = failure.Message();
      expectedLine = failure.LineIndex();
    }
    for (const auto& [way, convert] :
         EveryWay(c.text.empty() ? JoinPaneLines(c.lines) : c.text, '.')) {
      SCOPED_TRACE(way);
      try {
        convert();
        ADD_FAILURE() << "ConvertPaneText accepted it";
      } catch (const Exception& failure) {
        EXPECT_EQ(failure.Message(), expected);
        EXPECT_EQ(failure.LineIndex(), expectedLine);
      }
    }
  }
}

}  // namespace
}  // namespace liftconv
