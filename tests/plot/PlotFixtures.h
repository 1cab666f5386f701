#pragma once
// Plots the plot suite shares: a fixed curve whose SVG without extras is kept as bytes in
// tests/data/plot_no_extras.svg, so that any change to the plain plot shows. The plot_golden
// program (WritePlotGolden.cpp) writes those bytes again.

#include <cstddef>
#include <string>
#include <string_view>

#include "curve/MasterLobe.h"
#include "curve/MotionCurves.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotSvg.h"

namespace liftconv::testing {

// The line segments an SVG draws: each <line>, and each subpath ("M...") of each <path>; with
// `having`, only those of elements that hold that text ("stroke-dasharray").
//   "<line x1=\"0\" .../>\n<path d=\"M0 0H5M0 1H5\"/>" -> 3
inline std::size_t LineSegments(std::string_view svg, std::string_view having = "") {
  std::size_t segments = 0;
  for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
    const std::string_view element = svg.substr(at, svg.find('>', at) - at);
    if (element.find(having) == std::string_view::npos) continue;
    if (element.starts_with("<line ")) ++segments;
    if (!element.starts_with("<path ")) continue;
    const std::size_t d = element.find(" d=\"");
    for (const char c : element.substr(d + 4, element.find('"', d + 4) - d - 4))
      segments += c == 'M';
  }
  return segments;
}

// 500 lines of a lobe with a dwell at zero and a dip below it, exact decimals (values of a
// quarter-thousandth), on a small canvas so that the curve is reduced per pixel column.
inline LiftProfile FixedLobe() {
  LiftProfile profile(500);
  for (std::size_t i = 0; i < profile.size(); ++i) {
    const auto k = static_cast<long>(i);
    const long rise = k < 100 || k > 400 ? 0 : (k - 100) * (400 - k);  // up to 22500
    profile[i] = static_cast<double>(rise / 9 - (k % 7 == 3 ? 4 : 0)) / 4000;
  }
  return profile;
}

// Its plot as a standalone SVG, with checking heights, degrees and a title.
inline std::string NoExtrasSvg() {
  PlotOptions options;
  options.width = 320;
  options.height = 220;
  options.title = "fixed.txt";
  options.checkingHeights = {0.5, 0.05};
  options.degreesPerLine = 0.72;
  return PlotSvgDocument(LayOutPlot(FixedLobe(), 250, options));
}

// The fixed lobe's options with every extra: its velocity and acceleration at 0.72 degrees per
// line, a master (the lobe 12 lines earlier, 0.02 higher on
// part of its closing flank) with a tolerance of
// 0.003, and measured points on every third line, every other one 0.01 high (as if read at 2.16
// degrees and resampled).
inline PlotOptions AllExtrasOptions() {
  PlotOptions options;
  options.width = 640;
  options.height = 300;
  options.title = "fixed.txt";
  options.checkingHeights = {0.5};
  options.degreesPerLine = 0.72;
  const LiftProfile lobe = FixedLobe();
  const MotionCurves motion = DeriveMotion(lobe, options.degreesPerLine, 5);
  options.velocity = motion.velocity;
  options.acceleration = motion.acceleration;
  LiftProfile master(lobe.begin() + 12, lobe.end());
  for (std::size_t i = 320; i < 360; ++i) master[i] += 0.02;
  const MasterComparison c = CompareWithMaster(lobe, master);
  options.master = PlotMaster{master, c.shift, c.deviation, 0.003};
  PlotMeasured measured;
  for (std::size_t i = 0; i < lobe.size(); i += 3) {
    measured.values.push_back(lobe[i] + (i % 2 == 1 ? 0.01 : 0));
    measured.lines.push_back(static_cast<double>(i) + 1);
  }
  options.measured = measured;
  return options;
}

}  // namespace liftconv::testing
