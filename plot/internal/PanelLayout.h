#pragma once
// The panels below the lift: which ones a plot's options ask for, and each one's layout on the
// lift's line axis with its own value axis.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "plot/PlotGeometry.h"
#include "plot/PlotTicks.h"
#include "plot/internal/PlotScale.h"
#include "plot/internal/ValueAxis.h"

namespace liftconv::layout {

// The extras' wanted panels, from the top down, with their values: those of the lines given
// (a deviation only over the lines compared with the master, first..last).
struct PanelData {
  PlotPanelKind kind;
  const std::vector<double>* values;  // none for the lobes' deviations: each lobe holds its own
  std::size_t first = 0;
  std::size_t last = 0;
  std::optional<double> tolerance;
  std::string caption;
  const std::vector<PlotLobe>* lobes = nullptr;
  const std::vector<double>* correction = nullptr;  // a second curve over the same lines
};

// From the top down: velocity, acceleration (each when it has a value for each of the n lines),
// the deviation from the master (when some line was compared), the lobes' deviations.
//   n = 5, velocity of 5 values, acceleration of 4, no master -> velocity only
std::vector<PanelData> WantedPanels(std::size_t n, const PlotOptions& options);

// A panel's value range: its values (and its correction's), zero and the tolerance either side,
// with a twentieth of room
// above and below, never beyond the doubles.
//   values -1 to 3, no tolerance -> -1.2 to 3.2
ValueRange PanelRange(const PanelData& data);

// The panel in `area`, its values against `axis` (PanelRange widened to round ticks) and the
// line axis `x`.
PlotPanel LayOutPanel(const PanelData& data, const TickAxis& axis, const PlotRect& area,
                      const Scale& x);

}  // namespace liftconv::layout
