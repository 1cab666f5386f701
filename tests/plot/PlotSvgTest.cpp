// The SVG plot and the batch page: well-formed under xmllint, every text escaped, nothing from
// outside the document.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "report/BatchReport.h"
#include "plot/MarkupText.h"
#include "plot/PlotSvg.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// xmllint and the shell that starts it are there on Linux only: under Windows the well-formedness
// checks are left to the Linux run, which checks the same bytes; the other checks run.
#ifdef _WIN32
constexpr bool HaveXmllint = false;
#else
constexpr bool HaveXmllint = true;
#endif

// Runs xmllint on the text; true when it is well-formed XML.
bool XmllintAccepts(const std::string& text) {
  TempFolder folder;
  WriteBytes(folder / "doc", text);
  const std::string command =
      "xmllint --noout '" + (folder / "doc") + "' 2>'" + (folder / "err") + "'";
  const bool accepted = std::system(command.c_str()) == 0;
  return accepted && testing::ReadBytes(folder / "err").empty();
}

TEST(EscapeMarkup, EntitiesAndBytesThatAreNotUtf8) {
  // text -> escaped
  const std::pair<std::string, std::string> cases[] = {
      {"a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d&#39;"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"x\xFFy", "x\\xFFy"},
      {"\xC3", "\\xC3"},                    // cut short
      {"\xC0\xAF", "\\xC0\\xAF"},           // overlong
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // a surrogate
      {"\xEF\xBF\xBF", "\\xEF\\xBF\\xBF"},  // U+FFFF, not an XML character
      {std::string("a\x01\tb\n\x7F", 6), "a\\x01\tb\n\\x7F"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(EscapeMarkup(text), escaped) << text;
}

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
  if (HaveXmllint) {
    EXPECT_TRUE(XmllintAccepts(svg));
  }
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_NE(svg.find("a&amp;b &lt;c&gt; &quot;d&quot; \\xFF\\x01.txt"), std::string::npos);
  // The reduction keeps the file small: two curves of about two points per column.
  EXPECT_LT(svg.size(), 100'000u);
  EXPECT_EQ(Count(svg, "<polyline"), 2u);
  EXPECT_EQ(Count(svg, "stroke-dasharray"), 2u);
  EXPECT_EQ(Count(svg, "href"), 0u);  // nothing linked from outside
}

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
    if (HaveXmllint) {
      EXPECT_TRUE(XmllintAccepts(page.substr(at, end - at)));
    }
  }
  EXPECT_EQ(Count(page, "id=\"p1-area\""), 1u);
  EXPECT_EQ(Count(page, "id=\"p2-area\""), 1u);
  EXPECT_NE(page.find("3 files: 2 converted, 1 failed."), std::string::npos);
  EXPECT_NE(page.find("bad.txt:3: &#39;\\xFF&lt;&#39; is not a valid floating point value"),
            std::string::npos);
  EXPECT_NE(page.find("second &lt;2&gt;.txt"), std::string::npos);
  EXPECT_NE(page.find("<th data-type=\"number\">lines at 1.5</th>"), std::string::npos);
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

}  // namespace
}  // namespace liftconv
