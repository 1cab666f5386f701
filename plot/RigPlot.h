#pragma once
// The plot of a rig conversion: the lift with the extras that the request asks for.

#include <optional>
#include <string>

#include "curve/LiftSummary.h"
#include "curve/MasterLobe.h"
#include "plot/PlotGeometry.h"
#include "rig/RigConversion.h"

namespace liftconv {

// The plot's options: the title, the checking heights and the degree axis (one value every step
// when resampled), and the rig's extras asked for: the motion panels, the master's overlay and
// deviation panel (`comparison` where the summary made one, else made here), the values as read.
PlotOptions RigPlotOptions(std::string title, const RigConversion& conversion,
                           const SummaryOptions& summary, const RigRequest& rig,
                           std::optional<MasterComparison> comparison);

// The same for the values as the tables hold them, with no overlay of the values as read: a
// caller that holds only the values (the curve window) needs no conversion to plot them.
PlotOptions RigPlotOptions(std::string title, const LiftProfile& values,
                           const SummaryOptions& summary, const RigRequest& rig,
                           std::optional<MasterComparison> comparison);

}  // namespace liftconv
