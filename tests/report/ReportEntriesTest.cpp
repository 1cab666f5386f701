// The batch page's entries: links to the outputs that no browser reads as a scheme, and the sort
// keys of the table's cells.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "curve/Figures.h"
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

TEST(FigureColumns, SortKeysOfTheTable) {
  LiftSummary s;
  s.valueCount = 7;
  s.peakValue = 4.5;
  s.peakText = "4.5000000000";
  s.peakLine = 4;
  s.s96Lines = 360;
  s.aboveZero = {0, true, 2, 6, 5, 4, {}, {}};
  s.atHeights = {{2.5, true, 3, 5, 3, 4, {}, {}}, {9, false, 0, 0, 0, 0, {}, {}}};
  // header -> the cell's sort key and what it shows; a height not reached has no key, so that
  // the page's script sorts it after every number, not as 0
  struct Row {
    std::string header, sortValue, shown;
  };
  const Row expected[] = {
      {"values", "7", "7"},        {"peak", "4.5", "4.5000000000"}, {"peak line", "4", "4"},
      {"S96 lines", "360", "360"}, {"lines above zero", "5", "5"},  {"lines at 2.5", "3", "3"},
      {"lines at 9", "", "-"},
  };
  const std::vector<FigureColumn> columns = FigureColumns({.checkingHeights = {2.5, 9}});
  ASSERT_EQ(columns.size(), std::size(expected));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    SCOPED_TRACE(expected[i].header);
    const FigureCell cell = columns[i].cell(s);
    EXPECT_EQ(columns[i].header, expected[i].header);
    EXPECT_EQ(cell.sortValue, expected[i].sortValue);
    EXPECT_EQ(cell.shown, expected[i].shown);
  }
  ReportFile entry;
  entry.converted = true;
  entry.summary = s;
  EXPECT_NE(BatchReportHtml({entry}, {2.5, 9}).find("<td class=\"n\" data-v=\"\">-</td>"),
            std::string::npos);
}

TEST(FigureColumns, MotionAndMasterColumnsOnlyWhereTheBatchHasThem) {
  LiftSummary s;
  MotionFigures m;
  m.openingVelocity = {0.065449846949787, 40, {}};
  m.closingVelocity = {-0.0654, 200, {}};
  m.positiveAcceleration = {0.25, 1, {}};
  m.negativeAcceleration = {-0.5, 120, {}};
  m.areaAboveZero = 1234.5;
  s.motion = m;
  MasterComparison c;
  c.compared = true;
  c.largestDeviation = -0.0125;
  c.rmsDeviation = 0.004;
  s.master = c;
  struct Row {
    std::string header, sortValue, shown;
  };
  // intensity needs a checking height: none here, so no key; the deviation sorts by its size
  const Row expected[] = {
      {"opening velocity", "0.065449846949787", "0.0654498"},
      {"closing velocity", "-0.0654", "-0.0654"},
      {"largest acceleration", "0.25", "0.25"},
      {"most negative acceleration", "-0.5", "-0.5"},
      {"lift area", "1234.5", "1234.5"},
      {"intensity", "", "-"},
      {"largest deviation", "0.0125", "-0.0125"},
      {"rms deviation", "0.004", "0.004"},
  };
  const std::vector<FigureColumn> plain = FigureColumns({});
  const std::vector<FigureColumn> columns =
      FigureColumns({.checkingHeights = {}, .motion = true, .master = true});
  ASSERT_EQ(columns.size(), plain.size() + std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].header);
    const FigureColumn& column = columns[plain.size() + i];
    EXPECT_EQ(column.header, expected[i].header);
    EXPECT_EQ(column.cell(s).sortValue, expected[i].sortValue);
    EXPECT_EQ(column.cell(s).shown, expected[i].shown);
    EXPECT_EQ(column.cell(LiftSummary{}).shown, "-") << "a file without the figures";
  }
  // The page takes the shape from its files: a master column only where a file was compared.
  ReportFile entry;
  entry.converted = true;
  entry.summary = s;
  EXPECT_NE(BatchReportHtml({entry}, {}).find(">largest deviation</th>"), std::string::npos);
  entry.summary.master.reset();
  const std::string page = BatchReportHtml({entry}, {});
  EXPECT_EQ(page.find(">largest deviation</th>"), std::string::npos);
  EXPECT_NE(page.find(">opening velocity</th>"), std::string::npos);
}

}  // namespace
}  // namespace liftconv
