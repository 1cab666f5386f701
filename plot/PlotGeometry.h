#pragma once
// The plot of a lift curve as plain data: where every line, tick, label and band goes, in the
// abstract units of a canvas of the size asked for (an SVG user unit, a window's logical pixel).
// DrawPlot (plot/PlotDrawing.h) draws a PlotLayout as it stands on any canvas (the SVG file, the
// window), so the pictures agree; no canvas computes a position of its own.
//
// Coordinates: x to the right, y downwards, (0, 0) the canvas's top left corner. Text positions
// are baselines; a label's `anchor` says which end of the text sits on its point.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/LiftProfile.h"
#include "plot/PlotOptions.h"

namespace liftconv {

// Nominal text sizes in canvas units; margins are made to fit them.
inline constexpr double PlotFontSize = 12;
inline constexpr double PlotTitleFontSize = 14;
inline constexpr double PlotTickLength = 5;
// The measured points' dots: their radius a third of their spacing, within these, so that dense
// ones (a rig's 0.4 degrees on a page) stay under the curve's stroke and show only where they
// stand off it, and sparse ones show as beads.
inline constexpr double PlotMeasuredLeastRadius = 0.75;
inline constexpr double PlotMeasuredRadius = 2;

// A panel below the lift: its caption's row, then its plot area. Each panel adds this much to the
// canvas's height, so that the lift keeps the room it has without panels (a plot with three
// panels at 450 is 450 + 3 x 120 units high) and each panel reads at the same size on any canvas.
inline constexpr double PlotPanelHeaderHeight = 20;
inline constexpr double PlotPanelHeight = 100;
inline constexpr double PlotPanelBlock = PlotPanelHeaderHeight + PlotPanelHeight;

// The canvas below which no layout is attempted: smaller sizes are raised to it. Larger sizes
// than the maximum (beyond any screen or page) are lowered to it, and a size that is not a
// number is taken as the minimum.
inline constexpr double PlotMinimumWidth = 240;
inline constexpr double PlotMinimumHeight = 160;
inline constexpr double PlotMaximumWidth = 1e5;
inline constexpr double PlotMaximumHeight = 1e5;

struct PlotPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

struct PlotRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

enum class PlotAnchor { Start, Middle, End };

struct PlotLabel {
  PlotPoint position;  // the baseline point
  PlotAnchor anchor = PlotAnchor::Start;
  std::string text;  // UTF-8 when the title's file name is; a canvas that writes markup escapes it
};

// One tick: its place along its axis (x for the line and degree axes, y for the lift axis), the
// tick mark's segment outside the plot area, and its round value's text ("0", "250", "0.5",
// "-1.25") beside the mark.
struct PlotTick {
  double position = 0;
  PlotPoint markFrom;
  PlotPoint markTo;
  PlotLabel text;
};

enum class PlotSide { Opening, Closing };

// A run of the curve in one colour, every value a point while the run has at most twice as many
// values as the plot area has pixel columns. Beyond that, each column holds the minimum and the
// maximum of its values (the first of equal ones), in the order they come, so the drawn line
// covers every value that a full drawing would.
struct PlotCurve {
  PlotSide side = PlotSide::Opening;
  std::vector<PlotPoint> points;
};

// A checking height: a dashed line across the plot area at `y`, labelled at its right end.
struct PlotHeightLine {
  double height = 0;  // in the file's unit
  double y = 0;
  PlotLabel label;
};

enum class PlotPanelKind { Velocity, Acceleration, Deviation, LobeDeviations };

// A stretch of one column of the canvas, PlotColumnWidth wide: a rectangle from `left` to
// left + PlotColumnWidth and from `top` to `bottom`. Half a unit, so that a pixel shows one
// column still where the plot is shown at twice its size (a screen of two pixels a point, or a
// page zoomed to 200%).
inline constexpr double PlotColumnWidth = 0.5;
struct PlotColumnSpan {
  double left = 0;
  double top = 0;
  double bottom = 0;
  friend bool operator==(const PlotColumnSpan&, const PlotColumnSpan&) = default;
};

// One lobe of the batch's overlay, reduced per pixel column as the curve is; `outside` when its
// deviation went beyond the tolerance. Thinned (plot/PlotThinning.h), one overlay may stand for
// every lobe of its kind at once: `points` empty, and `columns` the stretches of the columns
// that their strokes cover.
struct PlotOverlay {
  std::vector<PlotPoint> points;
  bool outside = false;
  std::vector<PlotColumnSpan> columns = {};
};

// A panel below the lift area: the same width and line axis, its own value axis. Its curve is
// reduced per pixel column as the lift's is; values beyond the doubles sit on the panel's edge.
struct PlotPanel {
  PlotPanelKind kind = PlotPanelKind::Velocity;
  PlotRect area;
  std::vector<PlotTick> valueTicks;  // y values, texts left of the area
  PlotLabel caption;                 // "velocity", "acceleration", "deviation from master"; with a
                                     // correction "error from master, correction dashed"
  std::optional<double> zeroY;
  std::vector<PlotPoint> points;
  std::vector<double> toleranceYs;    // +X and -X of a deviation's tolerance: dashed lines
  std::vector<PlotOverlay> overlays;  // LobeDeviations: each lobe's deviation (`points` empty)
  std::vector<PlotPoint> correction;  // Deviation: a correction's steps, over the same lines
};

// The cam card's two drawings (plot/CardPlot.h): the valve lift of an intake and an exhaust
// lobe against crank degrees in the layout's area, and the valve timing circle beside it.
enum class PlotValve { Intake, Exhaust };

// A line or a text in its valve's colour.
struct PlotValveLine {
  PlotValve valve = PlotValve::Intake;
  std::vector<PlotPoint> points;
};
struct PlotValveLabel {
  PlotValve valve = PlotValve::Intake;
  PlotLabel label;
};

// A valve event on the timing circle: a spoke from the centre out past the arcs, its text
// ("IVO 4 BTDC") beyond the spoke's end.
struct PlotEventMark {
  PlotValve valve = PlotValve::Intake;
  PlotPoint from;
  PlotPoint to;
  PlotLabel label;
};

struct PlotCard {
  // The lift drawing, on the layout's area and axes (the line ticks are crank degrees). The
  // overlap from IVO to EVC at zero lift, the area's height, its caption at the band's top;
  // a line across the area at each dead centre (`position` its x, "TDC" or "BDC" above it).
  std::vector<PlotValveLine> curves;  // the intake's, then the exhaust's
  std::optional<PlotRect> overlapBand;
  PlotLabel overlapLabel;
  std::vector<PlotTick> deadCentres;
  std::vector<PlotValveLabel> legend;  // "intake", "exhaust" under the area

  // The timing circle: TDC at the top, crank degrees running clockwise; the intake's open
  // period on the outer circle, the exhaust's on the inner, the overlap as a wide band between
  // them (a stroke of `overlapWidth` along `overlap`), a mark across the arcs at each dead
  // centre, "TDC" and "BDC" inside and the caption ("valve events at 1.27 tappet") below.
  PlotPoint centre;
  double radius = 0;       // the intake's arc, a thin circle under it
  double innerRadius = 0;  // the exhaust's
  std::vector<PlotValveLine> arcs;
  std::vector<PlotPoint> overlap;
  double overlapWidth = 0;
  std::vector<PlotTick> circleDeadCentres;
  std::vector<PlotEventMark> events;  // IVO, IVC, EVO, EVC
  PlotLabel circleCaption;
};

// The cam's contour beside the lift (plot/ContourPlot.h): the cam about its axis, as its frame
// has it (x to the right, y up, so the canvas's y is turned over).
struct PlotContour {
  PlotRect frame;                  // the square it is drawn in
  PlotPoint centre;                // the cam's axis, marked by a small cross
  double baseRadius = 0;           // the base circle, in units
  std::vector<PlotPoint> outline;  // closed: the first point again at its end
  PlotPoint nose;
  PlotLabel noseLabel;            // "nose 25 at 30 degrees"
  std::vector<PlotPoint> warned;  // each warning's place on the contour
  PlotLabel caption;              // "cam contour: flat face, base circle 15"
};

// A whole camshaft's drawing (plot/CamshaftPlot.h): every lobe's lift against cam degrees from
// the index mark, on the layout's area and axes (the line ticks are cam degrees). Named lobes in
// their valve's colour, the others in one colour; a lobe warned (its phase or its deviation from
// the master beyond the tolerance) in a colour and width of its own, over the rest.
enum class PlotShaftColour { Intake, Exhaust, Unnamed, Outside, Expected };

struct PlotShaftLobe {
  PlotShaftColour colour = PlotShaftColour::Unnamed;
  std::vector<std::vector<PlotPoint>> runs;  // cut where the lobe runs round the turn's end
  PlotLabel label;                           // its name, or its number, above its peak
};

// An expected centre: a dashed line across the area at x, the warned lobe's in its colour.
struct PlotShaftMark {
  double x = 0;
  PlotShaftColour colour = PlotShaftColour::Expected;
};

struct PlotShaft {
  std::vector<PlotShaftLobe> lobes;  // the warned ones last, to be drawn over the others
  std::vector<PlotShaftMark> expected;
  std::vector<std::pair<PlotShaftColour, PlotLabel>> legend;  // under the area
};

struct PlotLayout {
  double width = 0;  // the canvas
  double height = 0;
  PlotRect area;  // the plot area inside the axes; curves, band and lines are clipped to it
  PlotLabel title;

  // Bottom axis: line numbers; its ticks' positions are x values. Left axis: lift; y values.
  std::vector<PlotTick> lineTicks;
  std::vector<PlotTick> liftTicks;
  PlotLabel lineAxisLabel;  // "line"
  PlotLabel liftAxisLabel;  // "lift", drawn as it stands (not rotated)
  // Top axis, only with degrees per line: x values of round angles, line 1 at 0 degrees.
  std::vector<PlotTick> degreeTicks;
  std::optional<PlotLabel> degreeAxisLabel;  // "degrees"

  // The S96 window (S96Placement): the 360 lines around the peak, the peak's line on the
  // window's row 180, as far as they fall inside the plot area and at least one unit wide; its
  // caption centred on the band just above the area's foot, kept inside the area.
  PlotRect s96Band;
  PlotLabel s96Label;  // "S96 window"

  std::optional<double> zeroY;    // the zero lift line, when zero is inside the lift range
  std::vector<PlotCurve> curves;  // the opening side, then the closing side; both hold the peak
  PlotPoint peak;
  PlotLabel peakLabel;  // "peak 9.2500000000 on line 136" (the value as the tables write it)
  std::vector<PlotHeightLine> heights;

  // Extras, empty unless asked for (PlotOptions). The master lobe where it was compared, in the
  // lift area and under the curves; the values as read before resampling, as dots under the
  // curve (between it and the master);
  // the panels from the top down (velocity, acceleration, deviation). With panels, the canvas
  // is taller by PlotPanelBlock each and the line axis's ticks and caption sit under the last.
  std::vector<PlotPoint> master;
  std::vector<PlotOverlay> lobes;  // the batch's overlay: every lobe over the profile, its master
  std::vector<PlotPoint> measured;
  double measuredRadius = PlotMeasuredRadius;
  std::vector<PlotPanel> panels;

  // A cam card's drawings (plot/CardPlot.h); a card has no one peak and no S96 window, so
  // neither is drawn with one. Nor with a camshaft's (plot/CamshaftPlot.h).
  std::optional<PlotCard> card;

  // The cam's contour, beside the rest, where it is asked for (plot/ContourPlot.h).
  std::optional<PlotContour> contour;
  std::optional<PlotShaft> shaft;
};

// The whole layout of a profile's plot. Needs 0 <= peakIndex < profile.size(). Takes time in
// proportion to the profile's length and size in proportion to the plot area's width.
//   {0, 1, 3, 2, 0}, peak 2, 800 x 450 -> lines 1 to 5 against lift 0 to 3, the opening curve
//   through lines 1 to 3, the closing one through lines 3 to 5, the peak at line 3, lift 3
PlotLayout LayOutPlot(const LiftProfile& profile, std::ptrdiff_t peakIndex,
                      const PlotOptions& options);

// How many panels LayOutPlot puts below the lift of a profile of `lineCount` lines: one for each
// extra that fits the profile (velocity, acceleration, the deviation from a master where some
// line was compared, the batch's lobes). The canvas is PlotPanelBlock taller for each.
//   5 lines, velocity of 5 values, acceleration of 4 -> 1
std::size_t PlotPanelCount(std::size_t lineCount, const PlotOptions& options);

}  // namespace liftconv
