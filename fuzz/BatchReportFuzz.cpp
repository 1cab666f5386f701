// Arbitrary file names, error messages, output links and small curves through BatchReportHtml.
// The page is HTML, not XML: its fixed head (up to </head>) and its fixed script at the end are
// checked to be the very ones of an empty page, and the body between them, where everything from
// outside goes, must be well-formed XML for libxml2. Then every name, message and link comes
// back unchanged where it was clean text, in its place: one row and one section per converted
// file, in order, one list item per failed file.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "curve/LiftSummary.h"
#include "curve/MasterLobe.h"
#include "curve/MotionCurves.h"
#include "fuzz/XmlOracle.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotSvg.h"
#include "report/BatchReport.h"

namespace liftconv {
namespace {

using fuzz::Check;

double Finite(double v) {
  return std::isfinite(v) ? v : std::copysign(std::numeric_limits<double>::max(), v);
}

// Checks `got` against `given` where the given text is clean; either way it must be valid text.
void CheckText(const std::string& got, const std::string& given) {
  if (fuzz::CleanText(given)) Check(got == given);
}

// The same for an attribute value, whose tabs and line feeds are read as spaces.
void CheckAttribute(const std::string& got, std::string given) {
  if (!fuzz::CleanText(given)) return;
  for (char& c : given) {
    if (c == '\t' || c == '\n') c = ' ';
  }
  Check(got == given);
}

std::vector<const xmlNode*> Elements(const xmlNode* root, const char* name,
                                     const char* className = nullptr) {
  std::vector<const xmlNode*> found;
  fuzz::ForEachElement(root, [&](const xmlNode* e) {
    if (fuzz::Name(e) == name &&
        (className == nullptr || fuzz::Attribute(e, "class") == className)) {
      found.push_back(e);
    }
  });
  return found;
}

const xmlNode* FirstChild(const xmlNode* node, const char* name) {
  for (const xmlNode* c = node->children; c != nullptr; c = c->next) {
    if (c->type == XML_ELEMENT_NODE && fuzz::Name(c) == name) return c;
  }
  return nullptr;
}

void CheckPage(const std::vector<ReportFile>& files, const std::string& page,
               const std::vector<double>& heights) {
  const std::string empty = BatchReportHtml({}, heights);
  const std::size_t headEnd = empty.find("</head>\n") + 8;
  const std::size_t scriptAt = empty.rfind("<script>");
  Check(page.compare(0, headEnd, empty, 0, headEnd) == 0);
  const std::size_t pageScript = page.rfind("<script>");
  Check(pageScript != std::string::npos && pageScript >= headEnd);
  Check(page.compare(pageScript, std::string::npos, empty, scriptAt) == 0);
  // The tail closes the body: "</script>\n</body>\n</html>\n".
  const std::string body = page.substr(headEnd, pageScript - headEnd) + "</body>";
  const fuzz::Doc doc = fuzz::ParseXml(body);
  Check(doc != nullptr);
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  Check(fuzz::Name(root) == "body");
  Check(Elements(root, "script").empty() && Elements(root, "style").empty());

  std::vector<const ReportFile*> converted, failed;
  for (const ReportFile& f : files) (f.converted ? converted : failed).push_back(&f);
  const std::vector<const xmlNode*> rows = Elements(root, "tr");
  const std::vector<const xmlNode*> sections = Elements(root, "section");
  Check(rows.size() == (converted.empty() ? 0 : converted.size() + 1));  // with the head's row
  Check(sections.size() == converted.size());
  Check(Elements(root, "svg").size() == converted.size());
  for (std::size_t i = 0; i < converted.size(); ++i) {
    const ReportFile& f = *converted[i];
    const xmlNode* row = rows[i + 1];
    Check(Elements(row, "td").size() == Elements(rows[0], "th").size());
    std::vector<const xmlNode*> links = Elements(row, "a");
    Check(links.size() == f.outputs.size() + 1);  // the name links to its section
    CheckText(fuzz::TextOf(links[0]), f.file);
    Check(fuzz::Attribute(links[0], "href") == "#" + fuzz::Attribute(sections[i], "id"));
    for (std::size_t k = 0; k < f.outputs.size(); ++k) {
      CheckText(fuzz::TextOf(links[k + 1]), f.outputs[k].text);
      CheckAttribute(fuzz::Attribute(links[k + 1], "href"), f.outputs[k].href);
    }
    const xmlNode* heading = FirstChild(sections[i], "h2");
    Check(heading != nullptr);
    CheckText(fuzz::TextOf(heading), f.file);
    const std::vector<const xmlNode*> warnings = Elements(sections[i], "li");
    Check(warnings.size() >= f.summary.warnings.size());
  }
  const std::vector<const xmlNode*> failures = Elements(root, "code");
  Check(failures.size() == failed.size());
  for (std::size_t i = 0; i < failed.size(); ++i)
    CheckText(fuzz::TextOf(failures[i]), failed[i]->error);
}

}  // namespace
}  // namespace liftconv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace liftconv;
  FuzzedDataProvider in(data, size);
  SummaryOptions summary;
  const int heights = in.ConsumeIntegralInRange(0, 2);
  for (int i = 0; i < heights; ++i) {
    summary.checkingHeights.push_back(Finite(in.ConsumeFloatingPoint<double>()));
  }
  if (in.ConsumeBool()) summary.degreesPerLine = Finite(in.ConsumeFloatingPoint<double>());
  // The rig's figures: motion, and the comparison with a master of its own values.
  const bool motion = in.ConsumeBool();
  std::optional<LiftProfile> master;
  if (in.ConsumeBool()) {
    master.emplace(in.ConsumeIntegralInRange<std::size_t>(1, 8));
    for (double& v : *master) v = Finite(in.ConsumeFloatingPoint<double>());
  }
  std::vector<ReportFile> files(in.ConsumeIntegralInRange<std::size_t>(0, 4));
  std::size_t plots = 0;
  for (ReportFile& f : files) {
    f.file = in.ConsumeRandomLengthString(48);
    f.converted = in.ConsumeBool();
    if (!f.converted) {
      f.error = in.ConsumeRandomLengthString(96);
      continue;
    }
    LiftProfile profile(in.ConsumeIntegralInRange<std::size_t>(1, 8));
    for (double& v : profile) v = Finite(in.ConsumeFloatingPoint<double>());
    const auto peak =
        static_cast<std::ptrdiff_t>(in.ConsumeIntegralInRange<std::size_t>(0, profile.size() - 1));
    f.summary = SummarizeLift(profile, peak, summary);
    if (motion) f.summary.motion = SummarizeMotion(profile, f.summary, 1);
    if (master) {
      f.summary.master = CompareWithMaster(profile, *master, {});
      f.summary.masterName = f.file;
    }
    PlotOptions plot;
    plot.title = f.file;
    plot.checkingHeights = summary.checkingHeights;
    f.plotSvg = PlotSvgElement(LayOutPlot(profile, peak, plot), "p" + std::to_string(++plots));
    f.outputs.resize(in.ConsumeIntegralInRange<std::size_t>(0, 3));
    for (ReportLink& link : f.outputs) {
      link.text = in.ConsumeRandomLengthString(8);
      link.href = in.ConsumeRandomLengthString(48);
    }
  }
  const std::string page = BatchReportHtml(files, summary.checkingHeights);
  CheckPage(files, page, summary.checkingHeights);
  return 0;
}
