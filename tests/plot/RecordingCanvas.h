#pragma once
// A PlotCanvas that records what is drawn on it, for the suites that hold the one drawing to
// what a layout says: every primitive in order, with the clip in force when it was drawn.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/PlotCanvas.h"

namespace liftconv::testing {

inline bool Same(const PlotRect& a, const PlotRect& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Every primitive drawn, in order, with the clip in force when it was drawn.
struct Drawn {
  enum Kind { Line, Polyline, Rectangle, Circle, Text };
  Kind kind = Line;
  std::vector<PlotPoint> points;  // a line's two ends, a polyline's points, a circle's centre
  std::optional<PlotStroke> stroke;
  std::optional<std::uint32_t> fill;
  PlotRect rect;
  double radius = 0;
  PlotAnchor anchor = PlotAnchor::Start;
  std::string text;
  PlotTextStyle style;
  std::optional<PlotRect> clip;
};

class RecordingCanvas final : public PlotCanvas {
 public:
  std::vector<Drawn> drawn;

  void Line(PlotPoint from, PlotPoint to, const PlotStroke& s) override {
    Add(Of(Drawn::Line, {from, to}, s));
  }
  void Polyline(std::span<const PlotPoint> points, const PlotStroke& s) override {
    Add(Of(Drawn::Polyline, {points.begin(), points.end()}, s));
  }
  void Rectangle(const PlotRect& rect, std::optional<std::uint32_t> fill,
                 std::optional<PlotStroke> stroke) override {
    Drawn d = Of(Drawn::Rectangle, {}, stroke, fill);
    d.rect = rect;
    Add(std::move(d));
  }
  void Circle(PlotPoint centre, double radius, std::optional<std::uint32_t> fill,
              std::optional<PlotStroke> stroke) override {
    Drawn d = Of(Drawn::Circle, {centre}, stroke, fill);
    d.radius = radius;
    Add(std::move(d));
  }
  void Text(PlotPoint baseline, PlotAnchor anchor, std::string_view text,
            const PlotTextStyle& style) override {
    Drawn d = Of(Drawn::Text, {baseline});
    d.anchor = anchor;
    d.text = text;
    d.style = style;
    Add(std::move(d));
  }
  void ClipTo(const PlotRect& rect) override {
    EXPECT_FALSE(clip_) << "clips do not nest";
    clip_ = rect;
  }
  void Unclip() override {
    EXPECT_TRUE(clip_) << "an unclip without a clip";
    clip_.reset();
  }

  // The indexes of the polylines stroked in `colour`.
  std::vector<std::size_t> Polylines(std::uint32_t colour) const {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i].kind == Drawn::Polyline && drawn[i].stroke->colour == colour) found.push_back(i);
    }
    return found;
  }
  // The index of the one text `label` drawn as the layout placed it, or none.
  std::optional<std::size_t> LabelAt(const PlotLabel& label) const {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const Drawn& d = drawn[i];
      if (d.kind == Drawn::Text && d.text == label.text && d.points[0] == label.position &&
          d.anchor == label.anchor) {
        if (found) return std::nullopt;
        found = i;
      }
    }
    return found;
  }
  bool ClipIsOpen() const { return clip_.has_value(); }

 private:
  static Drawn Of(Drawn::Kind kind, std::vector<PlotPoint> points,
                  std::optional<PlotStroke> stroke = std::nullopt,
                  std::optional<std::uint32_t> fill = std::nullopt) {
    Drawn d;
    d.kind = kind;
    d.points = std::move(points);
    d.stroke = stroke;
    d.fill = fill;
    return d;
  }
  void Add(Drawn d) {
    d.clip = clip_;
    drawn.push_back(std::move(d));
  }
  std::optional<PlotRect> clip_;
};

}  // namespace liftconv::testing
