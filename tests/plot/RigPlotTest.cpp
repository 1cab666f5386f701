// Where the values as read stand among the values a resampled plot draws: read line i is drawn at
// 1 + i * linesPerRead, so a wrong spacing puts the dots beside the curve they were read from.

#include "plot/RigPlot.h"

#include <gtest/gtest.h>

#include "rig/RigConversion.h"

namespace liftconv {
namespace {

TEST(RigPlot, ValuesAsReadStandAtTheirPlaceAmongTheResampledOnes) {
  // text, degrees per line (none: the columns' angles), step -> values made, lines per read
  //   0.5 degrees a line over 4 degrees resampled every 0.25: 17 values, 0.5 / 0.25 = 2 a line;
  //   angles 0, 1, 3, 4 resampled every degree: 5 values over 4 lines, (5 - 1) / (4 - 1) = 4/3.
  struct Case {
    const char* text;
    std::optional<double> degreesPerLine;
    std::optional<LiftColumns> columns;
    double step;
    std::size_t made;
    double linesPerRead;
  };
  const Case cases[] = {
      {"0\r\n1\r\n2\r\n3\r\n4\r\n3\r\n2\r\n1\r\n0\r\n", 0.5, std::nullopt, 0.25, 17, 2},
      {"0;0\r\n1;1\r\n3;2\r\n4;0\r\n", std::nullopt, LiftColumns{1, 2}, 1, 5, 4.0 / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RigRequest rig;
    rig.columns = c.columns;
    rig.resampleStep = c.step;
    const RigConversion conversion = ConvertRigText(c.text, '.', c.degreesPerLine, rig);
    SummaryOptions summary;
    summary.degreesPerLine = c.degreesPerLine;
    const PlotOptions plot = RigPlotOptions("lobe", conversion, summary, rig, std::nullopt);
    ASSERT_EQ(conversion.tables.profile.size(), c.made);
    ASSERT_TRUE(plot.measured.has_value());
    EXPECT_EQ(plot.measured->values.size(), conversion.read.size());
    EXPECT_DOUBLE_EQ(plot.measured->linesPerRead, c.linesPerRead);
  }
}

}  // namespace
}  // namespace liftconv
