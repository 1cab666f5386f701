// Where a curve sits in its S96 table: the one placement that the table, the figures and the
// plot's band all take, held against the table that BuildS96Table writes.
#include <gtest/gtest.h>

#include <cstddef>

#include "core/LiftTables.h"
#include "core/TableLayout.h"

namespace liftconv {
namespace {

TEST(PlaceInS96, FillRowsAndWindowForEveryWayTheCurveCanSit) {
  // values, peak index -> leading, trailing, rows, first and last value row, peak row,
  //                        first and last window line
  struct Case {
    std::size_t values;
    std::ptrdiff_t peak;
    std::size_t leading, trailing, lines, firstRow, lastRow, peakRow;
    std::ptrdiff_t firstLine, lastLine;
  };
  const Case cases[] = {
      {5, 2, 177, 178, 360, 178, 182, 180, -176, 183},  // fits with fill on both sides
      {1, 0, 179, 180, 360, 180, 180, 180, -178, 181},  // one value, on row 180
      {360, 179, 0, 0, 360, 1, 360, 180, 1, 360},       // exactly the table
      {361, 179, 0, 0, 361, 1, 361, 180, 1, 360},       // one value too many after the peak
      {300, 200, 0, 81, 381, 1, 300, 201, 22, 381},     // the peak beyond row 180
      {400, 100, 79, 0, 479, 80, 479, 180, -78, 281},   // more than 180 values after it
      {181, 180, 0, 180, 361, 1, 181, 181, 2, 361},     // the peak one row late: one more row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.values << " values, peak " << c.peak);
    const S96Placement p = PlaceInS96(c.values, c.peak);
    EXPECT_EQ(p.leading, c.leading);
    EXPECT_EQ(p.trailing, c.trailing);
    EXPECT_EQ(p.lines, c.lines);
    EXPECT_EQ(p.firstValueRow, c.firstRow);
    EXPECT_EQ(p.lastValueRow, c.lastRow);
    EXPECT_EQ(p.peakRow, c.peakRow);
    EXPECT_EQ(p.firstWindowLine, c.firstLine);
    EXPECT_EQ(p.lastWindowLine, c.lastLine);
    EXPECT_EQ(p.PeakBeyondRow180(), c.peakRow > 180);
    EXPECT_EQ(p.ValuesAfterPeak(), c.values - 1 - static_cast<std::size_t>(c.peak));

    // The table as written: fill, then the values with the peak on its row, then fill.
    LiftProfile profile(c.values, 1.0);
    profile[static_cast<std::size_t>(c.peak)] = 2;
    const LineList table = BuildS96Table(profile, c.peak);
    ASSERT_EQ(table.size(), c.lines);
    EXPECT_EQ(table[c.peakRow - 1], "2.0000000000");
    if (c.leading > 0) {
      EXPECT_EQ(table[c.leading - 1], FillLine);
    }
    EXPECT_EQ(table[c.firstRow - 1], c.peakRow == c.firstRow ? "2.0000000000" : "1.0000000000");
    if (c.trailing > 0) {
      EXPECT_EQ(table[c.lastRow], FillLine);
    }
  }
}

}  // namespace
}  // namespace liftconv
