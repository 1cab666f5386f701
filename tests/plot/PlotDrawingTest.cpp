// The one drawing: what DrawPlot asks of a canvas, in which order, and that the SVG canvas
// writes exactly that.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plot/PlotDrawing.h"
#include "plot/PlotSvg.h"
#include "tests/plot/PlotFixtures.h"
#include "tests/support/XmlCheck.h"

namespace liftconv {
namespace {

// Every call as one line of text, its numbers as they come.
class RecordingCanvas final : public PlotCanvas {
 public:
  std::vector<std::string> calls;
  std::vector<std::vector<PlotPoint>> polylines;
  std::vector<std::string> texts;
  std::vector<PlotTextStyle> textStyles;

  void Line(PlotPoint, PlotPoint, const PlotStroke& s) override {
    calls.push_back("line " + Colour(s.colour) + (s.Dashed() ? " dashed" : ""));
  }
  void Polyline(std::span<const PlotPoint> points, const PlotStroke& s) override {
    calls.push_back("polyline " + Colour(s.colour));
    polylines.emplace_back(points.begin(), points.end());
  }
  void Rectangle(const PlotRect&, std::optional<std::uint32_t> fill,
                 std::optional<PlotStroke> stroke) override {
    calls.push_back(std::string("rect") + (fill ? " fill " + Colour(*fill) : "") +
                    (stroke ? " stroke " + Colour(stroke->colour) : ""));
  }
  void Circle(PlotPoint, double, std::optional<std::uint32_t> fill,
              std::optional<PlotStroke>) override {
    calls.push_back("circle" + (fill ? " fill " + Colour(*fill) : std::string()));
  }
  void Text(PlotPoint, PlotAnchor, std::string_view text, const PlotTextStyle& style) override {
    calls.push_back("text");
    texts.emplace_back(text);
    textStyles.push_back(style);
  }
  void ClipTo(const PlotRect&) override { calls.push_back("clip"); }
  void Unclip() override { calls.push_back("unclip"); }

  std::size_t CountOf(const std::string& call) const {
    std::size_t n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }

 private:
  static std::string Colour(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", rgb);
    return text;
  }
};

PlotLayout SampleLayout() {
  PlotOptions options;
  options.title = "cam <1>.txt";
  options.checkingHeights = {1, 2.5};
  options.degreesPerLine = 0.5;
  return LayOutPlot({0, 1, 3, 2, 0}, 2, options);
}

TEST(DrawPlot, BackgroundThenBandGridAndHeightsThenClippedCurvesThenFramePeakAndTitle) {
  const PlotLayout layout = SampleLayout();
  RecordingCanvas canvas;
  DrawPlot(layout, canvas);
  const std::vector<std::string>& c = canvas.calls;
  ASSERT_GE(c.size(), 10u);
  EXPECT_EQ(c[0], "rect fill ffffff");
  EXPECT_EQ(c[1], "rect fill e3ecd9");
  const std::size_t grid = layout.liftTicks.size() + layout.lineTicks.size();
  EXPECT_EQ(canvas.CountOf("line dddddd"), grid);
  EXPECT_EQ(canvas.CountOf("line 6b6b6b dashed"), layout.heights.size());
  // The curves alone between clip and unclip, opening then closing, on the layout's points.
  std::size_t clip = 0;
  while (clip < c.size() && c[clip] != "clip") ++clip;
  ASSERT_LT(clip + 3, c.size());
  EXPECT_EQ(c[clip + 1], "polyline 1f5faf");
  EXPECT_EQ(c[clip + 2], "polyline c8462b");
  EXPECT_EQ(c[clip + 3], "unclip");
  ASSERT_EQ(canvas.polylines.size(), 2u);
  EXPECT_EQ(canvas.polylines[0], layout.curves[0].points);
  EXPECT_EQ(canvas.polylines[1], layout.curves[1].points);
  // Everything behind the curves comes before the clip; the frame and ticks after it.
  EXPECT_EQ(canvas.CountOf("rect stroke 333333"), 1u);
  for (std::size_t i = 0; i < clip; ++i) EXPECT_NE(c[i], "rect stroke 333333");
  // The peak and then the title last, the title bold and larger.
  EXPECT_EQ(c[c.size() - 3], "circle fill 000000");
  EXPECT_EQ(canvas.texts.back(), "cam <1>.txt");
  EXPECT_TRUE(canvas.textStyles.back().bold);
  EXPECT_EQ(canvas.textStyles.back().size, PlotTitleFontSize);
  // Every label once: the ticks', the captions, the band's, the heights', the peak's, the title.
  const std::size_t ticks =
      layout.liftTicks.size() + layout.lineTicks.size() + layout.degreeTicks.size();
  EXPECT_EQ(canvas.texts.size(), ticks + 3 + 1 + layout.heights.size() + 2);
}

TEST(DrawPlot, TheSvgCanvasWritesWhatWasDrawn) {
  const PlotLayout layout = SampleLayout();
  RecordingCanvas canvas;
  DrawPlot(layout, canvas);
  const std::string svg = PlotSvgElement(layout, "q7");
  EXPECT_TRUE(testing::XmllintAccepts(svg));
  using testing::Count;
  EXPECT_EQ(Count(svg, "<line "), canvas.CountOf("line dddddd") + canvas.CountOf("line 333333") +
                                      canvas.CountOf("line 6b6b6b dashed"));
  EXPECT_EQ(Count(svg, "stroke-dasharray=\"6 4\""), layout.heights.size());
  EXPECT_EQ(Count(svg, "<polyline "), 2u);
  EXPECT_EQ(Count(svg, "<text "), canvas.texts.size());
  EXPECT_EQ(Count(svg, "<circle "), 1u);
  EXPECT_EQ(Count(svg, "<rect "), 3u + 1u);  // background, band, frame; the clip path's
  EXPECT_EQ(Count(svg, "<clipPath id=\"q7-area\">"), 1u);
  EXPECT_EQ(Count(svg, "clip-path=\"url(#q7-area)\""), 1u);
  // Black text is SVG's own default; the muted captions and the bold title say theirs.
  EXPECT_EQ(Count(svg, "fill=\"#6b6b6b\""), 1u + layout.heights.size());
  EXPECT_NE(svg.find("font-size=\"14\" font-weight=\"bold\">cam &lt;1&gt;.txt</text>\n</svg>"),
            std::string::npos);
}

TEST(DrawPlot, EachPanelDrawnAsTheLiftAreaIsWithItsCurveAloneInItsClip) {
  const PlotLayout layout = LayOutPlot(testing::FixedLobe(), 250, testing::AllExtrasOptions());
  ASSERT_EQ(layout.panels.size(), 3u);
  RecordingCanvas canvas;
  DrawPlot(layout, canvas);
  const std::vector<std::string>& c = canvas.calls;
  // A frame each; the grid of the value ticks and of the line ticks through every area.
  EXPECT_EQ(canvas.CountOf("rect stroke 333333"), 1 + layout.panels.size());
  std::size_t grid = layout.liftTicks.size() + layout.lineTicks.size();
  std::size_t marks = layout.liftTicks.size() + layout.lineTicks.size() + layout.degreeTicks.size();
  for (const PlotPanel& p : layout.panels) {
    grid += p.valueTicks.size() + layout.lineTicks.size();
    marks += p.valueTicks.size();
  }
  EXPECT_EQ(canvas.CountOf("line dddddd"), grid);
  // Tick marks and zero lines share the axis's stroke: the lift's zero and each panel's.
  EXPECT_EQ(canvas.CountOf("line 333333"), marks + 1 + layout.panels.size());
  EXPECT_EQ(canvas.CountOf("line c8462b dashed"), 2u);  // the tolerance
  // Clips open and close in turn: the lift's (master, dots, curves), then one curve a panel.
  std::vector<std::size_t> clips;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] == "clip") clips.push_back(i);
  }
  ASSERT_EQ(clips.size(), 1 + layout.panels.size());
  EXPECT_EQ(canvas.CountOf("unclip"), clips.size());
  EXPECT_EQ(c[clips[0] + 1], "polyline a0a0a0");
  const char* colours[] = {"polyline 2e7d32", "polyline 7b3fa0", "polyline 333333"};
  for (std::size_t k = 1; k < clips.size(); ++k) {
    EXPECT_EQ(c[clips[k] + 1], colours[k - 1]);
    EXPECT_EQ(c[clips[k] + 2], "unclip");
    EXPECT_EQ(canvas.polylines[canvas.polylines.size() - 4 + k], layout.panels[k - 1].points);
  }
}

}  // namespace
}  // namespace liftconv
