#pragma once
// What a plot is asked to show: the canvas's size, the title, the checking heights, the degree
// axis and the opt-in extras. LayOutPlot (plot/PlotGeometry.h) turns these and a profile into
// a layout.

#include <optional>
#include <string>
#include <vector>

#include "core/LiftProfile.h"

namespace liftconv {

// The master lobe over the plot, as CompareWithMaster (curve/MasterLobe.h) held the profile
// against it: master line j + 1 lies on the profile's line j + 1 + shift.
struct PlotMaster {
  LiftProfile values;
  double shift = 0;                    // MasterComparison::shift
  std::vector<double> deviation;       // MasterComparison::deviation, one per profile line
  std::optional<double> maxDeviation;  // drawn as +X and -X in the deviation panel
};

// The values as read, before resampling: value i lies on the plotted line lines[i] (from 1,
// with its fraction), where its angle falls among the values plotted. Rising; dots are drawn
// only where there is one finite place for each value.
struct PlotMeasured {
  LiftProfile values;
  std::vector<double> lines;
};

// The batch's overlay: the profile plotted is the master, and every lobe is drawn over it where
// CompareWithMaster aligned it (lobe line i + 1 on the master's line i + 1 - shift), with each
// lobe's deviation in one panel.
struct PlotLobe {
  LiftProfile values;
  double shift = 0;               // MasterComparison::shift
  std::vector<double> deviation;  // MasterComparison::deviation, one per lobe line
  bool outside = false;           // beyond the tolerance
};
struct PlotLobes {
  std::vector<PlotLobe> lobes;
  std::optional<double> maxDeviation;  // drawn as +X and -X in the deviation panel
};

struct PlotOptions {
  double width = 800;  // canvas size in units; kept between the minimum and maximum
                       // (plot/PlotGeometry.h)
  double height = 450;
  std::string title;  // shown as it stands, usually the file's name
  // Where the peak's label says it is: "on line 136", "at 259 degrees (nearest line 1043)";
  // empty: on its line of the profile.
  std::string peakPlace;
  std::vector<double> checkingHeights;   // dashed lines; those outside the curve's range widen it
  std::optional<double> degreesPerLine;  // adds the top axis
  // Extras, each opt-in: a panel for each motion curve given (one value per profile line,
  // MotionCurves), the master's overlay and deviation panel, the measured points. The master's
  // and the measured values widen the lift range as checking heights do.
  std::vector<double> velocity;
  std::vector<double> acceleration;
  std::optional<PlotMaster> master;
  std::optional<PlotMeasured> measured;
  std::optional<PlotLobes> lobes;  // the batch's overlay, the profile being the master
};

}  // namespace liftconv
