/*
 * Paints a finished layout onto any canvas from back to front, so the order of the calls decides
 * what covers what. Backgrounds and grids come first, then the curves inside a clip, then frames,
 * ticks and texts outside it. A card, a shaft or a plain lift plot goes through the same walk,
 * with branches for the parts that differ. Nothing is measured here: positions come from the
 * layout, while colours and most stroke widths are chosen here. Clips do not nest, so each one is
 * closed before a panel opens its own.
 */
#include "plot/PlotDrawing.h"

namespace liftconv {
namespace {

// Strokes given only a colour and a width keep both dash lengths at zero, which makes them solid.
constexpr PlotStroke GridStroke{PlotGridColour, PlotLineWidth};
constexpr PlotStroke AxisStroke{PlotAxisColour, PlotLineWidth};
constexpr PlotStroke HeightStroke{PlotHeightColour, PlotLineWidth, PlotDashOn, PlotDashOff};
constexpr PlotStroke BaseCircleStroke{PlotBaseCircleColour, PlotLineWidth, PlotDashOn, PlotDashOff};
constexpr PlotTextStyle PlainText{PlotTextColour};
constexpr PlotTextStyle MutedText{PlotHeightColour};
constexpr PlotTextStyle TitleText{PlotTextColour, PlotTitleFontSize, true};
constexpr PlotStroke ToleranceStroke{PlotToleranceColour, PlotLineWidth, PlotDashOn, PlotDashOff};

// Skipping empty texts lets callers pass labels a layout has not filled, such as the card's
// overlap caption when the valves do not overlap at zero lift.
void Label(PlotCanvas& canvas, const PlotLabel& label, const PlotTextStyle& style) {
  if (!label.text.empty()) canvas.Text(label.position, label.anchor, label.text, style);
}

// A line across the plot area at height y.
void Across(PlotCanvas& canvas, const PlotRect& area, double y, const PlotStroke& stroke) {
  canvas.Line({area.left, y}, {area.Right(), y}, stroke);
}

// The switch has no default, so a compiler can warn when a new kind is added; the return after it
// covers a value outside the enumerators.
std::uint32_t PanelColour(PlotPanelKind kind) {
  switch (kind) {
    case PlotPanelKind::Velocity:
      return PlotVelocityColour;
    case PlotPanelKind::Acceleration:
      return PlotAccelerationColour;
    case PlotPanelKind::Deviation:
    case PlotPanelKind::LobeDeviations:
      return PlotDeviationColour;
  }
  return PlotDeviationColour;
}

void DrawOverlays(PlotCanvas& canvas, const std::vector<PlotOverlay>& overlays) {
  for (const PlotOverlay& overlay : overlays) {
    const std::uint32_t colour = overlay.outside ? PlotLobeOutsideColour : PlotLobeColour;
    if (!overlay.points.empty()) canvas.Polyline(overlay.points, {colour, PlotLobeWidth});
    // The canvas's y grows downwards, so bottom less top is the column's positive height.
    for (const PlotColumnSpan& s : overlay.columns)
      canvas.Rectangle({s.left, s.top, PlotColumnWidth, s.bottom - s.top}, colour, std::nullopt);
  }
}

// A panel as the lift area is drawn: grid, zero and tolerance behind its curve, then its frame,
// value ticks and caption. The line axis's grid runs through it too.
void DrawPanel(const PlotLayout& layout, const PlotPanel& panel, PlotCanvas& canvas) {
  const PlotRect& area = panel.area;
  for (const PlotTick& t : panel.valueTicks) Across(canvas, area, t.position, GridStroke);
  // The ticks' positions are the lift area's x values, used here unchanged, so a panel's grid
  // lines up with the plot above only while both share the same left edge and width.
  for (const PlotTick& t : layout.lineTicks) {
    canvas.Line({t.position, area.top}, {t.position, area.Bottom()}, GridStroke);
  }
  if (panel.zeroY) Across(canvas, area, *panel.zeroY, AxisStroke);
  for (const double y : panel.toleranceYs) Across(canvas, area, y, ToleranceStroke);
  // Only the curves are clipped. The frame is stroked after Unclip, because a line centred on the
  // clip's edge would lose its outer half.
  canvas.ClipTo(area);
  DrawOverlays(canvas, panel.overlays);
  if (!panel.points.empty())
    canvas.Polyline(panel.points, {PanelColour(panel.kind), PlotCurveWidth});
  if (!panel.correction.empty()) {
    canvas.Polyline(panel.correction,
                    {PlotCorrectionColour, PlotCurveWidth, PlotDashOn, PlotDashOff});
  }
  canvas.Unclip();
  canvas.Rectangle(area, std::nullopt, AxisStroke);
  for (const PlotTick& t : panel.valueTicks) canvas.Line(t.markFrom, t.markTo, AxisStroke);
  for (const PlotTick& t : panel.valueTicks) Label(canvas, t.text, PlainText);
  Label(canvas, panel.caption, PlainText);
}

std::uint32_t ValveColour(PlotValve valve) {
  return valve == PlotValve::Intake ? PlotIntakeColour : PlotExhaustColour;
}

// The timing circle: its two circles and the overlap's band under the arcs, the dead centres'
// marks, the spokes, the arcs, then every text.
void DrawTimingCircle(const PlotCard& card, PlotCanvas& canvas) {
  for (const double r : {card.radius, card.innerRadius})
    canvas.Circle(card.centre, r, std::nullopt, GridStroke);
  // The band is one thick line along the middle of the ring: with radii 100 and 90 it runs at 95
  // with width 10, filling exactly the space between the two circles.
  if (!card.overlap.empty()) canvas.Polyline(card.overlap, {PlotOverlapColour, card.overlapWidth});
  for (const PlotTick& t : card.circleDeadCentres)
    canvas.Line(t.markFrom, t.markTo, {PlotDeadCentreColour, PlotLineWidth});
  for (const PlotEventMark& e : card.events)
    canvas.Line(e.from, e.to, {ValveColour(e.valve), PlotSpokeWidth});
  // Arcs follow the spokes so that they cover them where they cross.
  for (const PlotValveLine& arc : card.arcs)
    canvas.Polyline(arc.points, {ValveColour(arc.valve), PlotArcWidth});
  for (const PlotTick& t : card.circleDeadCentres) Label(canvas, t.text, PlainText);
  // Only the colour is given, so the text keeps the default size and normal weight.
  for (const PlotEventMark& e : card.events) Label(canvas, e.label, {ValveColour(e.valve)});
  Label(canvas, card.circleCaption, PlainText);
}

// The cam about its axis: its base circle, its outline, the axis's cross, the places warned
// about, then the nose and the texts.
void DrawContour(const PlotContour& contour, PlotCanvas& canvas) {
  const PlotPoint o = contour.centre;
  canvas.Circle(o, contour.baseRadius, std::nullopt, BaseCircleStroke);
  // The outline already ends on its first point, so an open polyline draws it closed.
  if (!contour.outline.empty())
    canvas.Polyline(contour.outline, {PlotContourColour, PlotCurveWidth});
  canvas.Line({o.x - PlotTickLength, o.y}, {o.x + PlotTickLength, o.y}, AxisStroke);
  canvas.Line({o.x, o.y - PlotTickLength}, {o.x, o.y + PlotTickLength}, AxisStroke);
  for (const PlotPoint& p : contour.warned)
    canvas.Circle(p, PlotWarnedRadius, std::nullopt, PlotStroke{PlotWarnedColour, PlotCurveWidth});
  // The nose is a filled dot drawn after the warning rings, so it stays visible when a warning
  // falls on the same place.
  canvas.Circle(contour.nose, PlotPeakRadius, PlotPeakColour, std::nullopt);
  Label(canvas, contour.noseLabel, PlainText);
  Label(canvas, contour.caption, PlainText);
}

// A lobe warned about shares its colour with the overlays that are marked outside, so both read
// alike across plots.
std::uint32_t ShaftColour(PlotShaftColour colour) {
  switch (colour) {
    case PlotShaftColour::Intake:
      return PlotIntakeColour;
    case PlotShaftColour::Exhaust:
      return PlotExhaustColour;
    case PlotShaftColour::Unnamed:
      return PlotShaftLobeColour;
    case PlotShaftColour::Outside:
      return PlotLobeOutsideColour;
    case PlotShaftColour::Expected:
      return PlotHeightColour;
  }
  return PlotShaftLobeColour;
}

// A camshaft's expected centres behind its lobes.
void DrawExpected(const PlotShaft& shaft, const PlotRect& area, PlotCanvas& canvas) {
  for (const PlotShaftMark& m : shaft.expected) {
    // These lines run exactly from the area's top to its bottom and are drawn before the clip is
    // set, so the lobes' curves later pass over them.
    canvas.Line({m.x, area.top}, {m.x, area.Bottom()},
                {ShaftColour(m.colour), PlotLineWidth, PlotDashOn, PlotDashOff});
  }
}

// Lobes are painted in the list's order, later ones over earlier ones. This function does not sort
// them, so a warned lobe ends on top only if the layout puts it last.
void DrawShaftLobes(const PlotShaft& shaft, PlotCanvas& canvas) {
  for (const PlotShaftLobe& lobe : shaft.lobes) {
    const bool outside = lobe.colour == PlotShaftColour::Outside;
    // Each run is its own polyline, so no stroke joins the end of one run to the start of the
    // next.
    for (const std::vector<PlotPoint>& run : lobe.runs)
      canvas.Polyline(run, {ShaftColour(lobe.colour), outside ? PlotOutsideWidth : PlotCurveWidth});
  }
}

// Must run after the clip is lifted, since a label above a peak or in the legend may lie outside
// the area.
void DrawShaftTexts(const PlotShaft& shaft, PlotCanvas& canvas) {
  for (const PlotShaftLobe& lobe : shaft.lobes)
    Label(canvas, lobe.label, {ShaftColour(lobe.colour)});
  for (const auto& [colour, label] : shaft.legend) Label(canvas, label, {ShaftColour(colour)});
}

}  // namespace

// The optional card and shaft select the kind of plot; with neither, it is a lift curve with its
// band and peak. If both were set, the card's texts would win, as the shaft's are drawn only in
// the else branch.
void DrawPlot(const PlotLayout& layout, PlotCanvas& canvas) {
  const PlotRect& area = layout.area;
  // Fills the whole canvas, so it has to come before everything else.
  canvas.Rectangle({0, 0, layout.width, layout.height}, PlotBackgroundColour, std::nullopt);

  // Behind the curve: the band, the grid, the zero line, the checking heights.
  const PlotCard* card = layout.card ? &*layout.card : nullptr;
  const PlotShaft* shaft = layout.shaft ? &*layout.shaft : nullptr;
  if (!card && !shaft) canvas.Rectangle(layout.s96Band, PlotBandColour, std::nullopt);
  // Painted before the grid so that the grid lines, the zero line and the TDC line stay visible
  // across the band.
  if (card && card->overlapBand)
    canvas.Rectangle(*card->overlapBand, PlotOverlapColour, std::nullopt);
  for (const PlotTick& t : layout.liftTicks) Across(canvas, area, t.position, GridStroke);
  for (const PlotTick& t : layout.lineTicks) {
    canvas.Line({t.position, area.top}, {t.position, area.Bottom()}, GridStroke);
  }
  if (layout.zeroY) Across(canvas, area, *layout.zeroY, AxisStroke);
  for (const PlotHeightLine& h : layout.heights) Across(canvas, area, h.y, HeightStroke);
  Label(canvas, layout.s96Label, MutedText);
  if (card) {
    for (const PlotTick& t : card->deadCentres)
      canvas.Line(t.markFrom, t.markTo, {PlotDeadCentreColour, PlotLineWidth});
  }
  if (shaft) DrawExpected(*shaft, area, canvas);

  // Curves may reach past the area and rely on this cut. With crank values -364, -362 and -358 the
  // card's curve starts at -362, and the clip ends its first segment at the frame's edge, -360.
  canvas.ClipTo(area);
  // The master and the measured points under the curves.
  if (!layout.master.empty()) canvas.Polyline(layout.master, {PlotMasterColour, PlotMasterWidth});
  for (const PlotPoint& p : layout.measured) {
    canvas.Circle(p, layout.measuredRadius, PlotMeasuredColour, std::nullopt);
  }
  // The batch's lobes under their master's curves.
  DrawOverlays(canvas, layout.lobes);
  for (const PlotCurve& curve : layout.curves) {
    const bool opening = curve.side == PlotSide::Opening;
    canvas.Polyline(curve.points,
                    {opening ? PlotOpeningColour : PlotClosingColour, PlotCurveWidth});
  }
  if (card) {
    for (const PlotValveLine& curve : card->curves)
      canvas.Polyline(curve.points, {ValveColour(curve.valve), PlotCurveWidth});
  }
  if (shaft) DrawShaftLobes(*shaft, canvas);
  canvas.Unclip();
  // Written after the curves and outside the clip, so a height's text is neither covered by a
  // curve nor cut at the edge.
  for (const PlotHeightLine& h : layout.heights) Label(canvas, h.label, MutedText);

  // The frame, the ticks, then their values (beside the marks, never over them: the marks go
  // one after another, which a canvas may write as one).
  canvas.Rectangle(area, std::nullopt, AxisStroke);
  // Pointers to the three tick lists, so both loops below visit them in the same order without
  // copying them.
  const auto axes = {&layout.liftTicks, &layout.lineTicks, &layout.degreeTicks};
  for (const auto* ticks : axes)
    for (const PlotTick& t : *ticks) canvas.Line(t.markFrom, t.markTo, AxisStroke);
  for (const auto* ticks : axes)
    for (const PlotTick& t : *ticks) Label(canvas, t.text, PlainText);
  Label(canvas, layout.lineAxisLabel, PlainText);
  Label(canvas, layout.liftAxisLabel, PlainText);
  if (layout.degreeAxisLabel) Label(canvas, *layout.degreeAxisLabel, PlainText);

  // Panels wait until here because each one sets and lifts a clip of its own.
  for (const PlotPanel& panel : layout.panels) DrawPanel(layout, panel, canvas);
  if (layout.contour) DrawContour(*layout.contour, canvas);

  if (card) {
    // The lines of these dead centres were drawn under the curves; their texts stand above the
    // area and come now, with the other labels.
    for (const PlotTick& t : card->deadCentres) Label(canvas, t.text, PlainText);
    Label(canvas, card->overlapLabel, PlainText);
    for (const PlotValveLabel& l : card->legend) Label(canvas, l.label, {ValveColour(l.valve)});
    DrawTimingCircle(*card, canvas);
  } else if (shaft) {
    DrawShaftTexts(*shaft, canvas);
  } else {
    // The peak on top of everything.
    canvas.Circle(layout.peak, PlotPeakRadius, PlotPeakColour, std::nullopt);
  }
  // Called for every kind of plot; the card's layout leaves this label unset, and Label then draws
  // nothing.
  Label(canvas, layout.peakLabel, {PlotPeakColour});
  Label(canvas, layout.title, TitleText);
}

}  // namespace liftconv
