/*
 * Has DrawPlot paint a layout on an SvgCanvas given the layout's size and title; the document form
 * wraps that element, using the default id prefix.
 */
#include "plot/PlotSvg.h"

#include "plot/PlotDrawing.h"
#include "plot/SvgCanvas.h"

namespace liftconv {

std::string PlotSvgElement(const PlotLayout& layout, std::string_view idPrefix) {
  SvgCanvas canvas(layout.width, layout.height, layout.title.text, idPrefix);
  DrawPlot(layout, canvas);
  return canvas.Finish();
}

std::string PlotSvgDocument(const PlotLayout& layout) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + PlotSvgElement(layout) + "\n";
}

}  // namespace liftconv
