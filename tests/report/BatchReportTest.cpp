// The batch page: every file in it, every text escaped, its plots well-formed, nothing from
// outside the page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "curve/MasterLobe.h"
#include "curve/MotionFigures.h"
#include "curve/RigSummary.h"
#include "plot/PlotSvg.h"
#include "plot/PlotThinning.h"
#include "report/BatchReport.h"
#include "report/ReportEntries.h"
#include "rig/RigConversion.h"
#include "tests/support/CardLobes.h"
#include "tests/support/XmlCheck.h"

namespace liftconv {
namespace {

using testing::Count;
using testing::XmllintAccepts;

TEST(BatchReport, PageHoldsEveryFileAndEscapesTheirTexts) {
  PlotOptions options;
  options.title = "good.txt";
  const LiftProfile profile = {0.5, 1, 3, 2, 0};
  ReportFile good;
  good.file = "good.txt";
  good.converted = true;
  good.summary = SummarizeLift(profile, 2, {{1.5}, {}, 0.01});
  good.plotSvg = PlotSvgElement(LayOutPlot(profile, 2, options), "p1");
  good.outputs = {{"OPN", "out/good.OPN"}};
  ReportFile second = good;
  second.file = "second <2>.txt";
  second.plotSvg = PlotSvgElement(LayOutPlot(profile, 2, options), "p2");
  ReportFile bad;
  bad.file = "bad.txt";
  bad.error = "bad.txt:3: '\xFF<' is not a valid floating point value";
  const std::string page = BatchReportHtml({good, bad, second}, {1.5});

  // xmllint reads no HTML5, so the page is left to the browser test; its plots are XML.
  EXPECT_EQ(Count(page, "<svg "), 2u);
  for (auto at = page.find("<svg "); at != std::string::npos; at = page.find("<svg ", at + 1)) {
    const auto end = page.find("</svg>", at) + 6;
    EXPECT_TRUE(XmllintAccepts(page.substr(at, end - at)));
  }
  EXPECT_EQ(Count(page, "id=\"p1-area\""), 1u);
  EXPECT_EQ(Count(page, "id=\"p2-area\""), 1u);
  EXPECT_NE(page.find("3 files: 2 converted, 1 failed."), std::string::npos);
  EXPECT_NE(page.find("bad.txt:3: &#39;\\xff&lt;&#39; is not a valid floating point value"),
            std::string::npos);
  EXPECT_NE(page.find("second &lt;2&gt;.txt"), std::string::npos);
  EXPECT_NE(page.find("<th data-type=\"number\">duration at 1.5</th>"), std::string::npos);
  EXPECT_NE(page.find("line 1: the curve starts at 0.5000000000, not at zero lift"),
            std::string::npos);
  EXPECT_NE(page.find("<a href=\"out/good.OPN\">OPN</a>"), std::string::npos);
  // Self-contained: no source, style sheet or link from elsewhere.
  for (const char* outside : {"src=", "<link", "http://", "https://", "@import", "url(http"}) {
    if (std::string(outside) == "http://") {
      // the SVG namespace is a name, not a resource
      EXPECT_EQ(Count(page, outside), Count(page, "xmlns=\"http://www.w3.org/2000/svg\""));
    } else {
      EXPECT_EQ(Count(page, outside), 0u) << outside;
    }
  }
}

// A card opens the page: its rows as a table (a figure of the pair across both columns), its
// names escaped, its drawings one well-formed SVG of their own ids; the page without one as it was.
TEST(BatchReport, CardOpensThePageWithItsTableAndDrawings) {
  ReportFile entry;
  entry.file = "in.txt";
  entry.converted = true;
  entry.summary = SummarizeLift({0, 1, 0}, 1, {{}, {}, 0.01});
  const ReportCard card{MakeCamCard(testing::StraightLobe(120, 180, 240, 10),
                                    testing::StraightLobe(10, 70, 130, 10), {}),
                        testing::StraightLobe(120, 180, 240, 10),
                        testing::StraightLobe(10, 70, 130, 10), "in <1>.txt", "ex.txt"};
  const std::string page = BatchReportHtml({entry}, {}, std::nullopt, card);
  const auto section = page.find(
      "<section class=\"card\" id=\"card\"><h2>Cam card: in &lt;1&gt;.txt "
      "and ex.txt</h2>");
  ASSERT_NE(section, std::string::npos);
  EXPECT_LT(section, page.find("<table class=\"files\">")) << "the card comes first";
  EXPECT_NE(page.find("<thead><tr><td></td><th scope=\"col\">intake</th><th "
                      "scope=\"col\">exhaust</th></tr></thead>"),
            std::string::npos);
  // By hand (see the plot's suite): the events at zero and the overlap of the pair.
  EXPECT_NE(page.find("<tr><th scope=\"row\">opens at 0</th><td>10 BTDC</td><td>50 BBDC</td></tr>"),
            std::string::npos);
  EXPECT_NE(page.find("<tr><th scope=\"row\">overlap at 0</th><td colspan=\"2\">20</td></tr>"),
            std::string::npos);
  EXPECT_EQ(Count(page, "<tr><th scope=\"row\">"), CardRows(card.card).size() - 1);
  const auto svg = page.find("<svg ", section);
  ASSERT_NE(svg, std::string::npos);
  EXPECT_LT(svg, page.find("</section>", section));
  EXPECT_TRUE(XmllintAccepts(page.substr(svg, page.find("</svg>", svg) + 6 - svg)));
  EXPECT_EQ(Count(page, "id=\"card-area\""), 1u);
  EXPECT_NE(page.find("IVO 10 BTDC", svg), std::string::npos);

  const std::string plain = BatchReportHtml({entry}, {});
  EXPECT_EQ(plain.find("class=\"card\""), std::string::npos);
  EXPECT_EQ(Count(plain, "<svg "), 0u);
}

// The page's policy comes before anything it governs, refuses everything by default, and names one
// hash for each inline script and style (the browser test holds each hash against its text).
TEST(BatchReport, PolicyNamesOneHashForEachInlineScriptAndStyle) {
  ReportFile bad;
  bad.file = "bad.txt";
  bad.error = "bad.txt:1: <script>alert(1)</script>";
  const std::string page = BatchReportHtml({bad}, {});
  const std::regex meta("<meta http-equiv=\"Content-Security-Policy\" content=\"([^\"]*)\">");
  std::smatch policy;
  ASSERT_TRUE(std::regex_search(page, policy, meta));
  EXPECT_LT(static_cast<std::size_t>(policy.position(0)), page.find("<style>"));
  const std::string hash = "'sha256-[A-Za-z0-9+/]{43}='";
  EXPECT_TRUE(std::regex_match(
      policy.str(1), std::regex("default-src 'none'; script-src " + hash + "; style-src " + hash +
                                "; form-action 'none'; base-uri 'none'")))
      << policy.str(1);
  EXPECT_EQ(Count(page, "<script>"), 1u);
  EXPECT_EQ(Count(page, "<style>"), 1u);
  EXPECT_EQ(Count(page, "&lt;script&gt;alert(1)&lt;/script&gt;"), 1u);
}

// Held against a master at a checking height, a file that never reaches it is converted but not
// compared: its row stays in the table, and the overlay holds only the lobes that were compared.
TEST(BatchReport, OverlayLeavesOutAFileConvertedButNotCompared) {
  const LiftProfile master = {0, 1, 3, 2, 0};
  RigRequest request;
  request.master = master;
  request.maxDeviation = 0.01;
  SummaryOptions options;
  options.checkingHeights = {2.5};
  const auto convert = [&](const std::string& name, const LiftProfile& values, std::size_t index) {
    LiftSummary summary = SummarizeLift(values, 2, options);
    AddRigFigures(values, values, summary, request);
    return ReportConverted(name, summary, std::nullopt, values, {}, index, "report.html");
  };
  // Centred at 2.5 on line 2.375 (from 0) against the master's 2.125: line 4 reads the master at
  // 2.75, 2.25, and lies 0.25 above it.
  const ReportFile compared = convert("compared.txt", {0, 1, 3, 2.5, 0}, 0);
  const ReportFile low = convert("low.txt", {0, 1, 2, 1, 0}, 1);  // never 2.5 high
  ASSERT_TRUE(compared.lobe.has_value());
  EXPECT_TRUE(compared.lobe->outside);
  ASSERT_TRUE(low.summary.master.has_value());
  EXPECT_FALSE(low.summary.master->compared);
  EXPECT_FALSE(low.lobe.has_value());
  const ReportFile failed = ReportFailed("bad.txt", "bad.txt:1: no peak");

  const std::string page =
      BatchReportHtml({compared, low, failed}, {2.5}, ReportMaster{"master.txt", master, 0.01, {}});
  EXPECT_NE(page.find("3 files: 2 converted, 1 failed."), std::string::npos);
  EXPECT_EQ(Count(page, "id=\"overlay\""), 1u);
  EXPECT_EQ(Count(page, ">1 lobe against master.txt, 1 beyond 0.01</text>"), 1u);
  EXPECT_NE(page.find("<a href=\"#f2\">low.txt</a>"), std::string::npos);
}

// The table's shape comes from its files: a column for each checking height, the master's only
// where a file was compared, and a height not reached with no sort key, so that the page's
// script sorts it after every number, not as 0.
TEST(BatchReport, TableColumnsFollowTheFiles) {
  ReportFile entry;
  entry.converted = true;
  SummaryOptions options;
  options.checkingHeights = {9};  // above the peak
  entry.summary = SummarizeLift({0, 1, 3, 2, 0}, 2, options);
  EXPECT_NE(BatchReportHtml({entry}, {9}).find("<td class=\"n\" data-v=\"\">-</td>"),
            std::string::npos);
  MasterComparison compared;
  compared.compared = true;
  entry.summary.master = compared;
  entry.summary.motion = MotionFigures{};
  EXPECT_NE(BatchReportHtml({entry}, {9}).find(">largest deviation</th>"), std::string::npos);
  entry.summary.master.reset();
  const std::string page = BatchReportHtml({entry}, {9});
  EXPECT_EQ(page.find(">largest deviation</th>"), std::string::npos);
  EXPECT_NE(page.find(">opening velocity</th>"), std::string::npos);
}

// A converted file's plot on the page is its layout thinned to a quarter of a unit: a smooth lobe
// of 720 lines keeps a fraction of its points.
TEST(BatchReport, PlotsAreThinnedToAQuarterOfAUnit) {
  LiftProfile lobe(720);
  for (std::size_t i = 0; i < lobe.size(); ++i) {
    const double s = std::sin(3.141592653589793 * static_cast<double>(i) / 719);
    lobe[i] = 8 * s * s;
  }
  PlotOptions options;
  options.title = "lobe.txt";
  const PlotLayout layout = LayOutPlot(lobe, 360, options);
  const ReportFile entry =
      ReportConverted("lobe.txt", std::nullopt, layout, std::nullopt, {}, 0, "report.html");
  EXPECT_EQ(entry.plotSvg, PlotSvgElement(ThinnedLayout(layout, 0.25), "p1"));
  EXPECT_LT(entry.plotSvg.size() * 2, PlotSvgElement(layout, "p1").size());
}

// Up to 100 files, every plot is set in the page; beyond, each is held as text in its section (the
// overlay too) for the page's second script to set in as it comes near the window.
TEST(BatchReport, ALargeBatchHoldsItsPlotsAsText) {
  const LiftProfile profile = {0, 1, 3, 2, 0};
  const std::string held = "<script type=\"text/x-liftconv-plot\">";
  for (const std::size_t count : {100u, 101u}) {
    std::vector<ReportFile> files;
    for (std::size_t i = 0; i < count; ++i) {
      ReportFile f;
      f.file = "cam" + std::to_string(i) + ".txt";
      f.converted = true;
      f.summary = SummarizeLift(profile, 2, {});
      f.plotSvg = PlotSvgElement(LayOutPlot(profile, 2, {}), "p" + std::to_string(i + 1));
      f.lobe = PlotLobe{profile, 0, {0, 0, 0, 0, 0}, false};
      files.push_back(f);
    }
    const std::string page = BatchReportHtml(files, {}, ReportMaster{"m.txt", profile, {}, {}});
    const bool large = count > 100;
    EXPECT_EQ(Count(page, "<svg "), count + 1) << count;
    EXPECT_EQ(Count(page, held), large ? count + 1 : 0u) << count;
    // The script that sets the plots in comes, with its hash in the policy, only when it has work.
    EXPECT_EQ(Count(page, "<script>"), large ? 2u : 1u) << count;
    EXPECT_EQ(Count(page, "'sha256-"), large ? 3u : 2u) << count;
    if (!large) continue;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string section = "<section class=\"file\" id=\"f" + std::to_string(i + 1) + "\">";
      const auto at = page.find(section);
      ASSERT_NE(at, std::string::npos);
      const auto end = page.find("</section>", at);
      EXPECT_NE(page.substr(at, end - at).find(held + files[i].plotSvg + "</script>"),
                std::string::npos)
          << i;
    }
    const auto overlay = page.find("<section class=\"overlay\"");
    EXPECT_EQ(page.find(held, overlay), page.find("<svg ", overlay) - held.size());
  }
}

}  // namespace
}  // namespace liftconv
