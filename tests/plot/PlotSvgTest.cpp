// The SVG plot: well-formed under xmllint, every text escaped, nothing from outside the document,
// and drawn in the one order of DrawPlot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/PlotSvg.h"
#include "plot/SvgCanvas.h"
#include "tests/plot/PlotFixtures.h"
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
  EXPECT_EQ(testing::PolylinePoints(svg).size(), 2u);
  EXPECT_EQ(testing::LineSegments(svg, "stroke-dasharray"), 2u);
  EXPECT_EQ(Count(svg, "href"), 0u);  // nothing linked from outside
}

// Lines drawn one after another in one stroke go into one path, a segment each (H or V where
// they run straight across or down); any other stroke or anything else drawn ends the run, so
// the order of drawing stays; a run of one stays a <line>.
TEST(SvgCanvas, LinesInOneStrokeShareOnePathInTheirOrder) {
  SvgCanvas canvas(300, 200, "t", "p");
  const PlotStroke grey{0xdddddd, 1}, dashed{0x333333, 1, 4, 2};
  canvas.Line({10, 20}, {110, 20}, grey);
  canvas.Line({10, 5.5}, {10, 90}, grey);
  canvas.Line({0, 0}, {3, 4}, grey);
  canvas.Line({1, 1}, {2, 1}, dashed);
  canvas.Line({1, 2}, {2, 2}, dashed);
  canvas.Text({0, 0}, PlotAnchor::Start, "x", {});
  canvas.Line({1, 3}, {2, 3}, dashed);
  const std::string svg = canvas.Finish();
  EXPECT_TRUE(XmllintAccepts(svg));
  const std::string expected =
      "<path fill=\"none\" stroke=\"#dddddd\" stroke-width=\"1\" d=\"M10 20H110M10 5.5V90M0 0L3 "
      "4\"/>\n"
      "<path fill=\"none\" stroke=\"#333333\" stroke-width=\"1\" stroke-dasharray=\"4 2\" "
      "d=\"M1 1H2M1 2H2\"/>\n"
      "<text x=\"0\" y=\"0\" text-anchor=\"start\">x</text>\n"
      "<line x1=\"1\" y1=\"3\" x2=\"2\" y2=\"3\" stroke=\"#333333\" stroke-width=\"1\" "
      "stroke-dasharray=\"4 2\"/>\n</svg>";
  EXPECT_TRUE(svg.ends_with(expected)) << svg;
  EXPECT_EQ(testing::LineSegments(svg), 6u);
  EXPECT_EQ(testing::LineSegments(svg, "stroke-dasharray"), 3u);
}

// A polyline is a path of steps from each point to the next, in hundredths of the places that
// every number of the SVG keeps: its places come back from the steps to within half a
// hundredth, however many there are. A place too far out to count so is written as it is.
TEST(SvgCanvas, APolylineIsItsStepsAndReadsBackToItsPlaces) {
  SvgCanvas canvas(300, 200, "t", "p");
  canvas.Polyline(std::vector<PlotPoint>{{10, 20}, {12.5, 19.75}, {12.5, 30}, {1e20, 5}, {3, 4}},
                  {0x333333, 1.5});
  // Seeded, with a step of a few units as a curve has, and places on both sides of zero.
  std::vector<PlotPoint> walk;
  unsigned state = 12345;
  auto next = [&] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>(state >> 8) / (1u << 24);
  };
  PlotPoint p{-40, 300};
  for (int i = 0; i < 5000; ++i) {
    p = {p.x + 1.017 * next(), p.y + 9 * (next() - 0.5)};
    walk.push_back(p);
  }
  canvas.Polyline(walk, {0x333333, 1.5});
  const std::string svg = canvas.Finish();
  EXPECT_TRUE(XmllintAccepts(svg));
  EXPECT_NE(
      svg.find(" stroke-linejoin=\"round\" d=\"M10 20l2.5-.25 0 10.25L100000000000000000000 5 "
               "3 4\"/>"),
      std::string::npos)
      << svg.substr(0, 600);
  const std::vector<std::vector<PlotPoint>> read = testing::PolylinePoints(svg);
  ASSERT_EQ(read.size(), 2u);
  ASSERT_EQ(read[1].size(), walk.size());
  for (std::size_t i = 0; i < walk.size(); ++i) {
    EXPECT_NEAR(read[1][i].x, walk[i].x, 0.005 + 1e-9) << i;
    EXPECT_NEAR(read[1][i].y, walk[i].y, 0.005 + 1e-9) << i;
  }
}

// Rectangles filled one after another in one colour are one path, a subpath each, so that they
// fill as one shape; a run of one stays a <rect>, and another colour, a stroke or anything else
// drawn ends the run, so the order of drawing stays.
TEST(SvgCanvas, RectanglesFilledInOneColourShareOnePath) {
  SvgCanvas canvas(300, 200, "t", "p");
  canvas.Rectangle({10, 20, 0.5, 5}, 0x7f9bbf, std::nullopt);
  canvas.Rectangle({10.5, 19.25, 0.5, 6}, 0x7f9bbf, std::nullopt);
  canvas.Rectangle({11, 1, 0.5, 2}, 0xe66100, std::nullopt);
  canvas.Rectangle({0, 0, 5, 5}, 0xe66100, PlotStroke{0x333333, 1});
  canvas.Rectangle({1, 1, 2, 2}, 0xe66100, std::nullopt);
  canvas.Circle({3, 3}, 1, 0x000000, std::nullopt);
  canvas.Rectangle({2, 2, 1, 1}, 0xe66100, std::nullopt);
  const std::string svg = canvas.Finish();
  EXPECT_TRUE(XmllintAccepts(svg));
  const std::string expected =
      "<path fill=\"#7f9bbf\" d=\"M10 20H10.5V25H10zM10.5 19.25H11V25.25H10.5z\"/>\n"
      "<rect x=\"11\" y=\"1\" width=\"0.5\" height=\"2\" fill=\"#e66100\"/>\n"
      "<rect x=\"0\" y=\"0\" width=\"5\" height=\"5\" fill=\"#e66100\" stroke=\"#333333\" "
      "stroke-width=\"1\"/>\n"
      "<rect x=\"1\" y=\"1\" width=\"2\" height=\"2\" fill=\"#e66100\"/>\n"
      "<circle cx=\"3\" cy=\"3\" r=\"1\" fill=\"#000000\"/>\n"
      "<rect x=\"2\" y=\"2\" width=\"1\" height=\"1\" fill=\"#e66100\"/>\n</svg>";
  EXPECT_TRUE(svg.ends_with(expected)) << svg;
  EXPECT_EQ(testing::LineSegments(svg), 0u);
}

// Lines waiting to share a path are written before a clip begins: drawn before it, they are not
// cut by it.
TEST(SvgCanvas, LinesBeforeAClipStayOutsideIt) {
  SvgCanvas canvas(300, 200, "t", "p");
  canvas.Line({0, 0}, {300, 0}, {0x000000, 1});
  canvas.ClipTo({10, 10, 50, 50});
  canvas.Unclip();
  const std::string svg = canvas.Finish();
  EXPECT_TRUE(XmllintAccepts(svg));
  EXPECT_LT(svg.find("<line x1=\"0\" y1=\"0\" x2=\"300\""), svg.find("<clipPath")) << svg;
}

}  // namespace
}  // namespace liftconv
