#pragma once
// Where each value of a curve stands: its angle in cam degrees, and the file's line it was read
// from. Once a file is read every figure works on these angles; a line number is only the file's
// own, for telling the user where. A file read without angles (one value a line, no degrees per
// line) places value i on its line, i + 1.

#include <cstddef>
#include <optional>
#include <vector>

namespace liftconv {

class CurveAngles {
 public:
  // `count` values with no angles: value i on line i + 1, its place told in lines.
  static CurveAngles Lines(std::size_t count);
  // `count` values evenly spaced: value i at first + i * step degrees.
  static CurveAngles Even(std::size_t count, double first, double step);
  // The angles as listed, rising strictly (a rig's angle column).
  static CurveAngles Listed(std::vector<double> angles);

  CurveAngles() = default;

  std::size_t Count() const { return count_; }
  // Whether the places are angles; else they are line numbers (line L at L).
  bool InDegrees() const { return inDegrees_; }
  // The angle of value i (without angles, its line number).
  //   Even(5, 10, 0.5).At(2) -> 11     Lines(5).At(2) -> 3
  double At(std::size_t i) const;
  // The step of evenly spaced angles; none for listed ones.
  std::optional<double> Step() const;
  // The listed angles; null for evenly spaced ones or none.
  const std::vector<double>* ListedAngles() const { return listed_.empty() ? nullptr : &listed_; }

  // The file's line (from 1) of value i: i + 1 unless other lines are set.
  std::size_t LineOf(std::size_t i) const { return lines_.empty() ? i + 1 : lines_[i]; }
  // The file's line of each value, where they are not 1, 2, 3, ... (header lines before them,
  // angles read from the last line up, a turn rotated); empty: i + 1.
  void SetLines(std::vector<std::size_t> lines) { lines_ = std::move(lines); }
  const std::vector<std::size_t>& Lines() const { return lines_; }

  // A whole turn: the value after the last is the first again, a turn (360 degrees) on.
  bool Turn() const { return turn_; }
  void SetTurn(bool turn) { turn_ = turn; }

  // The last value whose angle is at or before `angle` (the first when none is), as the angles
  // stand, not round the turn. Needs Count() > 0.
  //   Even(5, 0, 1).IndexAtOrBefore(2.4) -> 2     Listed({0, 1, 4}).IndexAtOrBefore(-1) -> 0
  std::size_t IndexAtOrBefore(double angle) const;
  // The value whose angle lies nearest `angle` (round the turn for a turn; the first of two
  // equally near). Needs Count() > 0.
  //   Even(5, 0, 1).NearestIndex(2.4) -> 2     Listed({0, 1, 4}).NearestIndex(3) -> 2
  std::size_t NearestIndex(double angle) const;

 private:
  std::size_t count_ = 0;
  bool inDegrees_ = false;
  double first_ = 1;  // without angles, line 1
  double step_ = 1;
  std::vector<double> listed_;
  std::vector<std::size_t> lines_;
  bool turn_ = false;
};

// A whole turn's angle as it is told: from 0 up to 360.
//   -4 -> 356     472 -> 112     360 -> 0
double AngleInTurn(double angle);

}  // namespace liftconv
