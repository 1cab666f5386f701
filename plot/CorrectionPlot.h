#pragma once
// The plot of a correction toward a master, drawn by DrawPlot as every plot is: the aligned
// lobes' mean over the master, and the error and the correction in a panel below.

#include <string>

#include "curve/Correction.h"
#include "plot/PlotGeometry.h"

namespace liftconv {

// The correction's layout on a canvas of `width` x `height` units (and a panel below): the
// mean of the aligned lobes as the lift's curve (its two sides and its peak), the master in
// grey under it, on the master's lines (and degrees, where it has them); below, the error (the
// mean less the master) and the correction dashed (the next table less the ground one), on one
// value axis, the caption "error from master, correction dashed".
//   a lobe ground 1.1 times the master {0, 1, 4, 1, 0} -> the curve through {0, 1.1, 4.4, 1.1, 0}
//   over the master, the error's points at 0, 0.1, 0.4, 0.1, 0 and the correction's at minus
//   those (gain 1, the error as measured)
PlotLayout LayOutCorrectionPlot(const Correction& correction, const LiftProfile& master,
                                std::string title, double width = 800, double height = 450);

}  // namespace liftconv
