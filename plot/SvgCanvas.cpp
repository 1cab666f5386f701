/*
 * Writes drawing calls as the text of one SVG element, appended to a single string that the
 * constructor opens and Finish closes and hands over. Lines of one stroke and plain rectangles of
 * one fill are held back and joined into a single path; only one of the two kinds is ever waiting,
 * since Line writes out the fills first and Rectangle the lines. The other shapes, the text and
 * the changes of clip write out whatever waits before their own markup, so the elements stand in
 * the order of the calls and later ones paint over earlier ones. Coordinates go through two
 * decimals, and curves are written as steps between places already rounded.
 */
#include "plot/SvgCanvas.h"

#include "core/DoubleText.h"
#include "text/HexDigits.h"
#include "text/MarkupText.h"

namespace liftconv {
namespace {

// A number with two decimals at most: a hundredth of a unit is below any screen's or printer's
// resolution at the sizes a plot is drawn.
void AppendNumber(std::string& out, double value) {
  const std::string fixed = FixedDoubleText(value, 2);
  // The point stops the loop below, so zeros of the whole part stay: "100.00" becomes "100." and
  // then "100", "2.50" becomes "2.5".
  std::string_view text = fixed;
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  // A small negative such as -0.004 rounds to "-0.00", which the trimming leaves as "-0".
  if (text == "-0") text = "0";
  out += text;
}

// A number in hundredths, as AppendNumber rounds it; none for one too large to count so (or not
// a number), which is written as it is.
std::optional<long long> Hundredths(double value) {
  const std::string fixed = FixedDoubleText(value, 2);
  // Sixteen characters hold at most sixteen digits, so neither the sum below nor the difference of
  // two such results can overflow a long long.
  if (fixed.size() > 16) return std::nullopt;
  long long hundredths = 0;
  for (const char c : fixed) {
    if (c >= '0' && c <= '9') {
      hundredths = hundredths * 10 + (c - '0');
    } else if (c != '-' && c != '.') {
      // Text such as "inf" or "nan" ends here, as it has letters among its characters.
      return std::nullopt;
    }
  }
  // The sign is read from the text because the digits alone lose it for values between -1 and 0:
  // "-0.27" gives 27, then -27.
  return fixed.front() == '-' ? -hundredths : hundredths;
}

// Hundredths as a decimal with no trailing zeros and no zero before the point: 204 -> "2.04",
// -27 -> "-.27", 50 -> ".5", 300 -> "3", 0 -> "0".
std::string HundredthsText(long long hundredths) {
  // Digits from the last; a long long has at most 19.
  char digits[24];
  char* at = digits + sizeof digits;
  const bool negative = hundredths < 0;
  // Negated as unsigned, because the lowest long long has no positive counterpart and negating it
  // signed would be undefined.
  unsigned long long magnitude = negative ? 0 - static_cast<unsigned long long>(hundredths)
                                          : static_cast<unsigned long long>(hundredths);
  const auto cents = static_cast<unsigned>(magnitude % 100);
  magnitude /= 100;
  // The hundredths digit goes in only when it is not zero, but the tenths digit whenever there is
  // any fraction: 50 gives ".5", 5 gives ".05".
  if (cents % 10 != 0) *--at = static_cast<char>('0' + cents % 10);
  if (cents != 0) {
    *--at = static_cast<char>('0' + cents / 10);
    *--at = '.';
  }
  while (magnitude > 0) {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  // Nothing has been written only when the value is zero, which still needs a digit.
  if (at == digits + sizeof digits) *--at = '0';
  if (negative) *--at = '-';
  return std::string(at, digits + sizeof digits);
}

void AppendColour(std::string& out, std::uint32_t rgb) {
  out += '#';
  AppendHexDigits(out, rgb, 6);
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

// SVG's own default fill for text, left unwritten.
constexpr std::uint32_t DefaultTextColour = 0x000000;

}  // namespace

// Leaves the svg element open for the drawing calls to append to. The view box has the same size
// as the element, so one unit of the layout is one SVG unit. The prefix is escaped once here
// because it later goes into attribute values as it is.
SvgCanvas::SvgCanvas(double width, double height, std::string_view title, std::string_view idPrefix)
    : idPrefix_(EscapeMarkup(idPrefix)) {
  out_.reserve(64 * 1024);
  out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
  Attribute("width", width);
  Attribute("height", height);
  out_ += " viewBox=\"0 0 ";
  AppendNumber(out_, width);
  out_ += ' ';
  AppendNumber(out_, height);
  out_ += "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\"";
  Attribute("font-size", PlotFontSize);
  out_ += " role=\"img\">\n<title>";
  AppendEscapedMarkup(out_, title);
  out_ += "</title>\n";
}

void SvgCanvas::Attribute(const char* name, double value) {
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  AppendNumber(out_, value);
  out_ += '"';
}

void SvgCanvas::Paint(std::optional<std::uint32_t> fill, const std::optional<PlotStroke>& stroke) {
  out_ += " fill=\"";
  if (fill) {
    AppendColour(out_, *fill);
  } else {
    // Has to be spelled out: SVG fills a shape black when no fill is given.
    out_ += "none";
  }
  out_ += '"';
  if (stroke) Stroke(*stroke);
}

void SvgCanvas::Stroke(const PlotStroke& stroke) {
  out_ += " stroke=\"";
  AppendColour(out_, stroke.colour);
  out_ += '"';
  Attribute("stroke-width", stroke.width);
  if (stroke.Dashed()) {
    out_ += " stroke-dasharray=\"";
    AppendNumber(out_, stroke.dashOn);
    out_ += ' ';
    AppendNumber(out_, stroke.dashOff);
    out_ += '"';
  }
}

void SvgCanvas::RectAttributes(const PlotRect& rect) {
  Attribute("x", rect.left);
  Attribute("y", rect.top);
  Attribute("width", rect.width);
  Attribute("height", rect.height);
}

namespace {

bool SameStroke(const PlotStroke& a, const PlotStroke& b) {
  return a.colour == b.colour && a.width == b.width && a.dashOn == b.dashOn &&
         a.dashOff == b.dashOff;
}

}  // namespace

void SvgCanvas::Line(PlotPoint from, PlotPoint to, const PlotStroke& stroke) {
  FlushFills();
  // A different stroke ends the run, since one path element can carry only one stroke.
  if (runStroke_ && !SameStroke(*runStroke_, stroke)) FlushLines();
  runStroke_ = stroke;
  run_.emplace_back(from, to);
}

void SvgCanvas::FlushLines() {
  if (!runStroke_) return;
  if (run_.size() == 1) {
    const auto [from, to] = run_.front();
    out_ += "<line";
    Attribute("x1", from.x);
    Attribute("y1", from.y);
    Attribute("x2", to.x);
    Attribute("y2", to.y);
    Stroke(*runStroke_);  // a line has no inside to fill
  } else {
    out_ += "<path fill=\"none\"";
    Stroke(*runStroke_);
    out_ += " d=\"";
    // Each line starts with its own M, so the lines of a run stay unconnected. A level line from
    // (10,5) to (90,5) becomes "M10 5H90".
    for (const auto& [from, to] : run_) {
      out_ += 'M';
      AppendNumber(out_, from.x);
      out_ += ' ';
      AppendNumber(out_, from.y);
      if (to.y == from.y) {
        out_ += 'H';
        AppendNumber(out_, to.x);
      } else if (to.x == from.x) {
        out_ += 'V';
        AppendNumber(out_, to.y);
      } else {
        out_ += 'L';
        AppendNumber(out_, to.x);
        out_ += ' ';
        AppendNumber(out_, to.y);
      }
    }
    out_ += '"';
  }
  out_ += "/>\n";
  // Clearing the stroke marks the run as empty, which makes a second flush do nothing.
  runStroke_.reset();
  run_.clear();
}

void SvgCanvas::Polyline(std::span<const PlotPoint> points, const PlotStroke& stroke) {
  Flush();
  out_ += "<path";
  Paint(std::nullopt, stroke);
  out_ += " stroke-linejoin=\"round\" d=\"";
  // Each point from the one before (l), in hundredths of the places written: a curve's steps are
  // a few units where its places take six figures, and the sum comes back to every place exact.
  // A point too far out to count in hundredths is written where it is (L). Numbers go without a
  // blank where none is needed: before a minus, and before a point that follows a point.
  char command = 0;
  bool pointInLast = false;
  auto number = [&](const std::string& text) {
    // After "2.5" a following ".5" can be joined, as a number cannot hold two points; after "3" it
    // would read as 3.5, so there the blank stays.
    const bool joined = text.front() == '-' || (text.front() == '.' && pointInLast);
    // Right after a command letter no blank is needed either.
    if (command != 0 && !joined && out_.back() != command) out_ += ' ';
    out_ += text;
    pointInLast = text.find('.') != std::string::npos;
  };
  auto place = [&](double v) {
    const std::optional<long long> h = Hundredths(v);
    std::string text;
    if (h) {
      text = HundredthsText(*h);
    } else {
      AppendNumber(text, v);
    }
    return text;
  };
  std::optional<long long> lastX, lastY;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::optional<long long> x = Hundredths(points[i].x), y = Hundredths(points[i].y);
    // A step needs both coordinates of this point and of the one before in hundredths. One
    // uncountable point therefore makes itself and the point after it absolute, and steps resume
    // after that.
    const char wanted = i == 0 ? 'M' : x && y && lastX && lastY ? 'l' : 'L';
    if (wanted != command || wanted == 'M') {
      out_ += wanted;
      command = wanted;
    }
    if (wanted == 'l') {
      number(HundredthsText(*x - *lastX));
      number(HundredthsText(*y - *lastY));
    } else {
      number(place(points[i].x));
      number(place(points[i].y));
    }
    // Stored even when empty, so that the next point sees that it has no place to step from.
    lastX = x;
    lastY = y;
  }
  out_ += "\"/>\n";
}

void SvgCanvas::Rectangle(const PlotRect& rect, std::optional<std::uint32_t> fill,
                          std::optional<PlotStroke> stroke) {
  FlushLines();
  // Only fills without a stroke are gathered; a rectangle with a stroke is written at once as its
  // own element.
  if (fill && !stroke) {
    if (runFill_ != fill) FlushFills();
    runFill_ = fill;
    fills_.push_back(rect);
    return;
  }
  FlushFills();
  if (!fill && !stroke) return;
  out_ += "<rect";
  RectAttributes(rect);
  Paint(fill, stroke);
  out_ += "/>\n";
}

void SvgCanvas::FlushFills() {
  if (!runFill_) return;
  if (fills_.size() == 1) {
    out_ += "<rect";
    RectAttributes(fills_.front());
    Paint(runFill_, std::nullopt);
  } else {
    out_ += "<path";
    Paint(runFill_, std::nullopt);
    out_ += " d=\"";
    // Rectangles of positive size are all traced in the same direction, so under SVG's default
    // nonzero fill rule places where they overlap stay filled.
    for (const PlotRect& r : fills_) {
      out_ += 'M';
      AppendNumber(out_, r.left);
      out_ += ' ';
      AppendNumber(out_, r.top);
      out_ += 'H';
      AppendNumber(out_, r.Right());
      out_ += 'V';
      AppendNumber(out_, r.Bottom());
      out_ += 'H';
      AppendNumber(out_, r.left);
      out_ += 'z';
    }
    out_ += '"';
  }
  out_ += "/>\n";
  runFill_.reset();
  fills_.clear();
}

void SvgCanvas::Flush() {
  FlushLines();
  FlushFills();
}

void SvgCanvas::Circle(PlotPoint centre, double radius, std::optional<std::uint32_t> fill,
                       std::optional<PlotStroke> stroke) {
  Flush();
  if (!fill && !stroke) return;
  out_ += "<circle";
  Attribute("cx", centre.x);
  Attribute("cy", centre.y);
  Attribute("r", radius);
  Paint(fill, stroke);
  out_ += "/>\n";
}

void SvgCanvas::Text(PlotPoint baseline, PlotAnchor anchor, std::string_view text,
                     const PlotTextStyle& style) {
  Flush();
  out_ += "<text";
  Attribute("x", baseline.x);
  Attribute("y", baseline.y);
  out_ += " text-anchor=\"";
  out_ += AnchorName(anchor);
  out_ += '"';
  if (style.colour != DefaultTextColour) {
    out_ += " fill=\"";
    AppendColour(out_, style.colour);
    out_ += '"';
  }
  // Left out when it equals the size set on the svg element, which the text inherits.
  if (style.size != PlotFontSize) Attribute("font-size", style.size);
  if (style.bold) out_ += " font-weight=\"bold\"";
  out_ += '>';
  AppendEscapedMarkup(out_, text);
  out_ += "</text>\n";
}

void SvgCanvas::ClipTo(const PlotRect& rect) {
  // What waits belongs to the clip in force until now, so it must be written before the group
  // changes.
  Flush();
  // Clips replace one another rather than nest, so at most one group is open at a time.
  if (clipped_) Unclip();
  std::string id = idPrefix_ + "-area";
  // The count goes on over clips already closed, which keeps ids distinct within the element: with
  // prefix "p3", "p3-area", then "p3-area2".
  if (++clips_ > 1) id += std::to_string(clips_);
  out_ += "<defs><clipPath id=\"" + id + "\"><rect";
  RectAttributes(rect);
  out_ += "/></clipPath></defs>\n<g clip-path=\"url(#" + id + ")\">\n";
  clipped_ = true;
}

void SvgCanvas::Unclip() {
  // Must come before the group is closed, or shapes still waiting would land outside it and be
  // drawn unclipped.
  Flush();
  if (!clipped_) return;
  out_ += "</g>\n";
  clipped_ = false;
}

std::string SvgCanvas::Finish() {
  Flush();
  Unclip();
  out_ += "</svg>";
  // A member is not moved from implicitly on return, so the move is written out to spare a copy of
  // the whole text. The canvas has given its text away after this, so this is the last call on it.
  return std::move(out_);
}

}  // namespace liftconv
