#include "plot/PlotSvg.h"

#include <cstdint>

#include "core/DoubleText.h"
#include "plot/MarkupText.h"

namespace liftconv {
namespace {

// A coordinate with two decimals at most: a hundredth of a unit is below any screen's or
// printer's resolution at the sizes the plot is drawn.
void AppendNumber(std::string& out, double value) {
  const std::string fixed = FixedDoubleText(value, 2);
  std::string_view text = fixed;
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  if (text == "-0") text = "0";
  out += text;
}

std::string Number(double value) {
  std::string text;
  AppendNumber(text, value);
  return text;
}

std::string Colour(std::uint32_t rgb) {
  constexpr const char* Digits = "0123456789abcdef";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4) text += Digits[(rgb >> shift) & 0xF];
  return text;
}

const char* AnchorName(PlotAnchor anchor) {
  switch (anchor) {
    case PlotAnchor::Start:
      return "start";
    case PlotAnchor::Middle:
      return "middle";
    case PlotAnchor::End:
      return "end";
  }
  return "start";
}

class SvgText {
 public:
  std::string out;

  void Attribute(const char* name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendNumber(out, value);
    out += '"';
  }

  void Line(double x1, double y1, double x2, double y2, const char* extra) {
    out += "<line";
    Attribute("x1", x1);
    Attribute("y1", y1);
    Attribute("x2", x2);
    Attribute("y2", y2);
    out += extra;
    out += "/>\n";
  }

  void Rect(const PlotRect& r, const std::string& fill) {
    out += "<rect";
    Attribute("x", r.left);
    Attribute("y", r.top);
    Attribute("width", r.width);
    Attribute("height", r.height);
    out += " fill=\"" + fill + "\"/>\n";
  }

  void Text(const PlotLabel& label, const char* extra = "") {
    if (label.text.empty()) return;
    out += "<text";
    Attribute("x", label.position.x);
    Attribute("y", label.position.y);
    out += " text-anchor=\"";
    out += AnchorName(label.anchor);
    out += '"';
    out += extra;
    out += '>';
    AppendEscapedMarkup(out, label.text);
    out += "</text>\n";
  }

  void Polyline(const PlotCurve& curve, std::uint32_t colour) {
    out += "<polyline fill=\"none\" stroke=\"" + Colour(colour) + "\" stroke-width=\"" +
           Number(PlotCurveWidth) + "\" stroke-linejoin=\"round\" points=\"";
    bool first = true;
    for (const PlotPoint& p : curve.points) {
      if (!first) out += ' ';
      first = false;
      AppendNumber(out, p.x);
      out += ',';
      AppendNumber(out, p.y);
    }
    out += "\"/>\n";
  }
};

}  // namespace

std::string PlotSvgElement(const PlotLayout& layout, std::string_view idPrefix) {
  const PlotRect& area = layout.area;
  const std::string clipId = EscapeMarkup(idPrefix) + "-area";
  SvgText svg;
  std::string& out = svg.out;
  out.reserve(64 * 1024);
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
  svg.Attribute("width", layout.width);
  svg.Attribute("height", layout.height);
  out += " viewBox=\"0 0 ";
  AppendNumber(out, layout.width);
  out += ' ';
  AppendNumber(out, layout.height);
  out += "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\"";
  svg.Attribute("font-size", PlotFontSize);
  out += " role=\"img\">\n<title>";
  AppendEscapedMarkup(out, layout.title.text);
  out += "</title>\n<defs><clipPath id=\"" + clipId + "\">";
  svg.Rect(area, "none");
  out += "</clipPath></defs>\n";
  svg.Rect({0, 0, layout.width, layout.height}, "#ffffff");

  // Behind the curve: the band, the grid, the zero line, the checking heights.
  svg.Rect(layout.s96Band, Colour(PlotBandColour));
  const std::string grid =
      " stroke=\"" + Colour(PlotGridColour) + "\" stroke-width=\"" + Number(PlotLineWidth) + "\"";
  for (const PlotTick& t : layout.liftTicks) {
    svg.Line(area.left, t.position, area.Right(), t.position, grid.c_str());
  }
  for (const PlotTick& t : layout.lineTicks) {
    svg.Line(t.position, area.top, t.position, area.Bottom(), grid.c_str());
  }
  const std::string axis =
      " stroke=\"" + Colour(PlotAxisColour) + "\" stroke-width=\"" + Number(PlotLineWidth) + "\"";
  if (layout.zeroY) svg.Line(area.left, *layout.zeroY, area.Right(), *layout.zeroY, axis.c_str());
  const std::string dashed = " stroke=\"" + Colour(PlotHeightColour) + "\" stroke-width=\"" +
                             Number(PlotLineWidth) + "\" stroke-dasharray=\"" + Number(PlotDashOn) +
                             " " + Number(PlotDashOff) + "\"";
  for (const PlotHeightLine& h : layout.heights) {
    svg.Line(area.left, h.y, area.Right(), h.y, dashed.c_str());
  }
  const std::string muted = " fill=\"" + Colour(PlotHeightColour) + "\"";
  svg.Text(layout.s96Label, muted.c_str());

  out += "<g clip-path=\"url(#" + clipId + ")\">\n";
  for (const PlotCurve& curve : layout.curves) {
    svg.Polyline(curve, curve.side == PlotSide::Opening ? PlotOpeningColour : PlotClosingColour);
  }
  out += "</g>\n";
  for (const PlotHeightLine& h : layout.heights) svg.Text(h.label, muted.c_str());

  // The frame, the ticks and their values.
  out += "<rect";
  svg.Attribute("x", area.left);
  svg.Attribute("y", area.top);
  svg.Attribute("width", area.width);
  svg.Attribute("height", area.height);
  out += " fill=\"none\"" + axis + "/>\n";
  for (const auto* ticks : {&layout.liftTicks, &layout.lineTicks, &layout.degreeTicks}) {
    for (const PlotTick& t : *ticks) {
      svg.Line(t.markFrom.x, t.markFrom.y, t.markTo.x, t.markTo.y, axis.c_str());
      svg.Text(t.text);
    }
  }
  svg.Text(layout.lineAxisLabel);
  svg.Text(layout.liftAxisLabel);
  if (layout.degreeAxisLabel) svg.Text(*layout.degreeAxisLabel);

  // The peak on top of everything.
  out += "<circle";
  svg.Attribute("cx", layout.peak.x);
  svg.Attribute("cy", layout.peak.y);
  svg.Attribute("r", PlotPeakRadius);
  out += " fill=\"" + Colour(PlotPeakColour) + "\"/>\n";
  svg.Text(layout.peakLabel);
  out += "<text";
  svg.Attribute("x", layout.title.position.x);
  svg.Attribute("y", layout.title.position.y);
  out += " text-anchor=\"";
  out += AnchorName(layout.title.anchor);
  out += "\"";
  svg.Attribute("font-size", PlotTitleFontSize);
  out += " font-weight=\"bold\">";
  AppendEscapedMarkup(out, layout.title.text);
  out += "</text>\n</svg>";
  return out;
}

std::string PlotSvgDocument(const PlotLayout& layout) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + PlotSvgElement(layout) + "\n";
}

}  // namespace liftconv
