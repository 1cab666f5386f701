// The SVG plot: well-formed under xmllint, every text escaped, nothing from outside the document,
// and drawn in the one order of DrawPlot.
#include <gtest/gtest.h>

#include <string>

#include "plot/PlotSvg.h"
#include "tests/support/XmlCheck.h"

namespace liftconv {
namespace {

using testing::Count;
using testing::XmllintAccepts;

TEST(PlotSvg, WellFormedWithHostileTitleAndAMillionValues) {
  LiftProfile profile(1'000'000);
  for (std::size_t i = 0; i < profile.size(); ++i) {
    profile[i] = static_cast<double>(i % 1000) / 100 - (i % 3 == 0 ? 0.5 : 0);
  }
  PlotOptions options;
  options.title = "a&b <c> \"d\" \xFF\x01.txt";
  options.checkingHeights = {1, 2.5};
  options.degreesPerLine = 0.36;
  const std::string svg = PlotSvgDocument(LayOutPlot(profile, 999, options));
  EXPECT_TRUE(XmllintAccepts(svg));
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_NE(svg.find("a&amp;b &lt;c&gt; &quot;d&quot; \\xff\\x01.txt"), std::string::npos);
  // The reduction keeps the file small: two curves of about two points per column.
  EXPECT_LT(svg.size(), 100'000u);
  EXPECT_EQ(Count(svg, "<polyline"), 2u);
  EXPECT_EQ(Count(svg, "stroke-dasharray"), 2u);
  EXPECT_EQ(Count(svg, "href"), 0u);  // nothing linked from outside
}

}  // namespace
}  // namespace liftconv
