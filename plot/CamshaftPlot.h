#pragma once
// A whole camshaft drawn as one layout, by DrawPlot as every plot is: every lobe's lift against
// cam degrees from the index mark, each where it was measured, with the phases expected of them.

#include <string>
#include <vector>

#include "card/Camshaft.h"
#include "plot/CardPlot.h"
#include "plot/PlotGeometry.h"

namespace liftconv {

// The shaft's layout: the lifts of `lobes` (the shaft's, in its order) from 0 to 360 cam degrees
// from the index mark, each value at its own angle round the turn; each lobe's name (or number)
// above its peak; a dashed line at each expected centre (lobe one's centre and the lobe's
// expected phase); each checking height dashed. A lobe warned is drawn over the others in the
// warning's colour, and so is its expected centre. The title is "camshaft: " and `title`.
//   lobes peaking at 100 and 350, lobe 2 expected at -110: its curve's highest point and its
//   dashed line at x of 350 degrees
PlotLayout LayOutCamshaftPlot(const Camshaft& shaft, const std::vector<CardLobe>& lobes,
                              const std::string& title, PlotSize size = {});

}  // namespace liftconv
