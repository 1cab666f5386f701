// The batch page's entries: links to the outputs that no browser reads as a scheme, and the sort
// keys of the table's cells.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "curve/MasterLobe.h"
#include "report/BatchReport.h"
#include "report/ReportEntries.h"

namespace liftconv {
namespace {

TEST(OutputHref, RelativePathsThatNoBrowserReadsAsASchemeQueryOrFragment) {
  // output, page -> href (names from the current folder)
  struct Row {
    std::string output, page, href;
  };
  const Row rows[] = {
      {"cam1.OPN", "report.html", "./cam1.OPN"},
      {"out/cam1.OPN", "report.html", "./out/cam1.OPN"},
      {"cam1.OPN", "pages/report.html", "./../cam1.OPN"},
      {"./out/../cam1.OPN", "./report.html", "./cam1.OPN"},
      {"javascript:alert(1).OPN", "report.html", "./javascript%3Aalert%281%29.OPN"},
      {"JavaScript:x.svg", "r.html", "./JavaScript%3Ax.svg"},
      {"data:text/html,x.OPN", "r.html", "./data%3Atext/html%2Cx.OPN"},
      {"a&amp.OPN", "r.html", "./a%26amp.OPN"},
      {"a\"b'c<d>.OPN", "r.html", "./a%22b%27c%3Cd%3E.OPN"},
      {"q?x=1#top.OPN", "r.html", "./q%3Fx%3D1%23top.OPN"},
      {"100%.OPN", "r.html", "./100%25.OPN"},
      {"my cam.OPN", "r.html", "./my%20cam.OPN"},
      {"back\\slash.OPN", "r.html", "./back%5Cslash.OPN"},
      {"caf\xC3\xA9\xFF.OPN", "r.html", "./caf%C3%A9%FF.OPN"},  // the bytes as they are on disk
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.output);
    EXPECT_EQ(OutputHref(row.output, row.page), row.href);
  }
}

TEST(ReportConverted, LinksNamedBySuffixAndEscapedOnThePage) {
  LiftSummary summary;
  summary.peakText = "1.0000000000";
  const std::vector<WrittenOutput> outputs = {
      {".OPN", "a&amp.OPN"}, {".CLS", "a&amp.CLS"}, {".S96", "a&amp.S96"}, {".svg", "a&amp.svg"}};
  const ReportFile entry =
      ReportConverted("a&amp.txt", summary, std::nullopt, std::nullopt, outputs, 0, "report.html");
  std::vector<std::string> texts;
  for (const ReportLink& link : entry.outputs) texts.push_back(link.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"OPN", "CLS", "S96", "SVG"}));
  const std::string page = BatchReportHtml({entry}, {});
  EXPECT_NE(page.find("<a href=\"./a%26amp.OPN\">OPN</a>"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"./a%26amp.svg\">SVG</a>"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"#f1\">a&amp;amp.txt</a>"), std::string::npos);
}

// A lobe held against a master is drawn beyond the tolerance exactly when it was warned about:
// its largest deviation beyond X in size, X itself within.
TEST(ReportConverted, LobesOutOfToleranceAsTheWarningSaysAndOnlyWithTheirValues) {
  // largest deviation, tolerance, values kept, compared -> a lobe, outside
  struct Row {
    double largest;
    std::optional<double> tolerance;
    bool values, compared, lobe, outside;
  };
  const Row rows[] = {
      {0.0099, 0.01, true, true, true, false},      {0.01, 0.01, true, true, true, false},
      {0.0101, 0.01, true, true, true, true},       {-0.0101, 0.01, true, true, true, true},
      {0.5, std::nullopt, true, true, true, false}, {0.5, 0.01, false, true, false, false},
      {0.5, 0.01, true, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.largest);
    LiftSummary summary;
    MasterComparison m;
    m.compared = row.compared;
    m.shift = 1.5;
    m.largestDeviation = row.largest;
    m.deviation = {0, row.largest, 0};
    summary.master = m;
    summary.maxDeviation = row.tolerance;
    const std::optional<LiftProfile> values =
        row.values ? std::optional(LiftProfile{0, 1, 0}) : std::nullopt;
    const ReportFile entry =
        ReportConverted("a.txt", summary, std::nullopt, values, {}, 0, "report.html");
    ASSERT_EQ(entry.lobe.has_value(), row.lobe);
    if (!entry.lobe) continue;
    EXPECT_EQ(entry.lobe->outside, row.outside);
    EXPECT_EQ(entry.lobe->shift, 1.5);
    EXPECT_EQ(entry.lobe->deviation, m.deviation);
    EXPECT_EQ(entry.lobe->values, *values);
  }
}

}  // namespace
}  // namespace liftconv
