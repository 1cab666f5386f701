#pragma once
// The cam card's two drawings as one layout, drawn by DrawPlot as every plot is: the valve lift
// of both lobes against crank degrees around TDC of overlap, and the valve timing circle.

#include <string>

#include "card/CamCard.h"
#include "plot/PlotGeometry.h"

namespace liftconv {

// A canvas's size in units; kept between the card's minimum (560 x 300) and the plot maximum,
// a size that is not a number taken as the minimum.
struct PlotSize {
  double width = 1000;
  double height = 440;
};

// The card's layout. Left, the valve lift (each value times the rocker ratio; the lash is not
// taken off) from -360 to 360 crank degrees, TDC of overlap at 0: the intake's centre stands at
// +ICL and its value at cam angle a at ICL + 2 (a - C), the exhaust's at -ECL + 2 (a - C), C each
// lobe's centre (a turn's angles taken the short way round it). The overlap at zero lift is a
// band from IVO to EVC, the dead centres lines with "TDC" and "BDC" above them, each checking
// height (tappet lift) dashed at its valve lift. Right, the timing circle of the events at the
// first checking height (at zero without one), each labelled as the card prints it.
//   two lobes peaking 110 cam degrees apart, ICL 110, no heights: the intake's curve peaks at
//   x of +110 crank degrees, the exhaust's at -110; "IVO 70 BTDC" left of the circle's top
PlotLayout LayOutCardPlot(const CamCard& card, const CardLobe& intake, const CardLobe& exhaust,
                          const std::string& intakeName, const std::string& exhaustName,
                          PlotSize size = {});

}  // namespace liftconv
