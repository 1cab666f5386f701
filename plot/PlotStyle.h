#pragma once
// How a plot is painted: colours and strokes. Only the drawing (plot/PlotDrawing.h) reads them;
// the layout places things and never needs a colour.

#include <cstdint>

namespace liftconv {

// Colours as 0xRRGGBB, the same on paper and on screen.
inline constexpr std::uint32_t PlotOpeningColour = 0x1F5FAF;  // blue: start to peak
inline constexpr std::uint32_t PlotClosingColour = 0xC8462B;  // red: peak to end
inline constexpr std::uint32_t PlotPeakColour = 0x000000;
inline constexpr std::uint32_t PlotBandColour = 0xE3ECD9;  // the S96 window, behind the curve
inline constexpr std::uint32_t PlotHeightColour = 0x6B6B6B;
inline constexpr std::uint32_t PlotGridColour = 0xDDDDDD;
inline constexpr std::uint32_t PlotAxisColour = 0x333333;
inline constexpr std::uint32_t PlotTextColour = 0x000000;
inline constexpr std::uint32_t PlotBackgroundColour = 0xFFFFFF;
// The extras: the master lobe and the measured points under the curve, the panels' curves and
// the deviation's tolerance.
inline constexpr std::uint32_t PlotMasterColour = 0xA0A0A0;
inline constexpr std::uint32_t PlotMeasuredColour = 0x222222;
inline constexpr std::uint32_t PlotVelocityColour = 0x2E7D32;
inline constexpr std::uint32_t PlotAccelerationColour = 0x7B3FA0;
inline constexpr std::uint32_t PlotDeviationColour = 0x333333;
inline constexpr std::uint32_t PlotToleranceColour = 0xC8462B;
inline constexpr std::uint32_t PlotCorrectionColour = 0x1B7F5F;  // dashed, over the error
// The batch's overlay of every lobe over its master: those within the tolerance, those beyond.
inline constexpr std::uint32_t PlotLobeColour = 0x7F9BBF;
inline constexpr std::uint32_t PlotLobeOutsideColour = 0xE66100;

// The cam card: the intake blue and the exhaust red as a lobe's two sides are, the overlap a
// pale mix of both behind them, the dead centres darker than the grid.
inline constexpr std::uint32_t PlotIntakeColour = PlotOpeningColour;
inline constexpr std::uint32_t PlotExhaustColour = PlotClosingColour;
inline constexpr std::uint32_t PlotOverlapColour = 0xE6DCEC;
inline constexpr std::uint32_t PlotDeadCentreColour = 0x8A8A8A;

// The cam's contour: the cam's outline near black, its base circle as the checking heights
// are, a warned place ringed in the colour of a lobe beyond its tolerance.
inline constexpr std::uint32_t PlotContourColour = 0x202020;
inline constexpr std::uint32_t PlotBaseCircleColour = PlotHeightColour;
inline constexpr std::uint32_t PlotWarnedColour = 0xE66100;
// A camshaft's lobes that have no name; a warned lobe stands out in the overlay's colour for
// lobes beyond their tolerance, wider than the others.
inline constexpr std::uint32_t PlotShaftLobeColour = 0x4D4D4D;

// Strokes: the curves, the frame and grid, the checking heights' dashes (on, off), the peak dot.
inline constexpr double PlotCurveWidth = 1.5;
inline constexpr double PlotLineWidth = 1;
inline constexpr double PlotDashOn = 6;
inline constexpr double PlotDashOff = 4;
inline constexpr double PlotPeakRadius = 3.5;
inline constexpr double PlotMasterWidth = 3;  // wider than the curve: it shows either side of it
inline constexpr double PlotLobeWidth = 1;    // many of them over one another
inline constexpr double PlotArcWidth = 4;     // the timing circle's open periods
inline constexpr double PlotSpokeWidth = 1;
inline constexpr double PlotWarnedRadius = 6;  // the ring round a warned place
inline constexpr double PlotOutsideWidth = 3;

}  // namespace liftconv
