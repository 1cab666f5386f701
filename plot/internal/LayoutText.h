#pragma once
// The measures that the layout's margins are made from: a text's width is not known until a
// surface sets it, so the layout reserves a generous mean width per character.

#include <string>
#include <utility>

#include "plot/PlotGeometry.h"

namespace liftconv::layout {

inline constexpr double TickLength = PlotTickLength;
inline constexpr double CharWidth = 0.6;  // of the font size: a generous mean for a sans-serif face
inline constexpr double Gap = 4;

//   TextWidth("250", 12) -> 21.6
inline double TextWidth(const std::string& text, double fontSize) {
  return static_cast<double>(text.size()) * CharWidth * fontSize;
}

// A label centred on x at baseline y, its x kept so that its text stays inside [left, right].
inline PlotLabel FittedLabel(double x, double y, std::string text, double left, double right,
                             double fontSize = PlotFontSize) {
  const double half = TextWidth(text, fontSize) / 2;
  PlotLabel label{{x, y}, PlotAnchor::Middle, std::move(text)};
  if (x - half < left) {
    label.position.x = left;
    label.anchor = PlotAnchor::Start;
  } else if (x + half > right) {
    label.position.x = right;
    label.anchor = PlotAnchor::End;
  }
  return label;
}

}  // namespace liftconv::layout
