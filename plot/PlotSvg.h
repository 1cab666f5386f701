#pragma once
// A PlotLayout as SVG text: a standalone file, or an element to set inline in an HTML page.
// Black text on white, solid colours and no effects, so that it prints as it shows.

#include <string>
#include <string_view>

#include "plot/PlotGeometry.h"

namespace liftconv {

// The <svg> element alone. `idPrefix` starts the ids inside it (the plot area's clip path), so
// that several plots on one page keep theirs apart: "p3" -> id "p3-area".
std::string PlotSvgElement(const PlotLayout& layout, std::string_view idPrefix = "plot");

// A standalone SVG file: the XML declaration, then PlotSvgElement, then a line feed.
std::string PlotSvgDocument(const PlotLayout& layout);

}  // namespace liftconv
