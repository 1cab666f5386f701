#include "curve/CurveNoise.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "curve/internal/SpeckSearch.h"
#include "rig/RigColumns.h"

namespace liftconv {
namespace {

// The scale that makes a median absolute deviation the standard deviation of normal noise.
constexpr double NormalMadScale = 1.4826;

// The median of the values (the upper middle one for an even count), reordering them.
double Median(std::vector<double>& values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// 1.4826 x the median absolute deviation of the values, reordering them.
double Spread(std::vector<double>& values) {
  const double median = Median(values);
  for (double& v : values) v = std::fabs(v - median);
  return NormalMadScale * Median(values);
}

// A long curve's spread is estimated from this many second differences, spread evenly over it:
// a median needs no more to be sure, and a million lines take a few milliseconds, not a tenth
// of a second.
constexpr std::size_t MaxSpreadSample = 1 << 16;

double SecondDifference(const LiftProfile& y, std::size_t i) {
  return y[i - 1] - 2 * y[i] + y[i + 1];
}

// 1.4826 x the median absolute deviation of the second differences (of a sample of them).
double SecondDifferenceSpread(const LiftProfile& y) {
  const std::size_t inner = y.size() - 2;
  const std::size_t stride = (inner + MaxSpreadSample - 1) / MaxSpreadSample;
  std::vector<double> sample;
  sample.reserve(inner / stride + 1);
  for (std::size_t i = 1; i + 1 < y.size(); i += stride) sample.push_back(SecondDifference(y, i));
  return Spread(sample);
}

// Where lines stand off the straight line through two others: by their index where the angles
// are evenly spaced (or not known), else by their angles. A step more than GapSteps times the
// curve's usual one is a gap in the angles: no run is judged across it, as the lines beyond it
// are no neighbours.
constexpr double GapSteps = 3;

class Chords {
 public:
  Chords(const LiftProfile& y, const std::vector<double>* angles) : y_(y), angles_(angles) {
    if (!angles_) return;
    std::vector<double> steps;
    steps.reserve(angles_->size());
    for (std::size_t i = 1; i < angles_->size(); ++i)
      steps.push_back((*angles_)[i] - (*angles_)[i - 1]);
    gap_ = GapSteps * Median(steps);
  }

  // How far line `line` stands off the straight line through the lines `before` and `after`.
  double Off(std::size_t before, std::size_t after, std::size_t line) const {
    const double t =
        angles_ ? ((*angles_)[line] - (*angles_)[before]) / ((*angles_)[after] - (*angles_)[before])
                : static_cast<double>(line - before) / static_cast<double>(after - before);
    return y_[line] - (y_[before] + t * (y_[after] - y_[before]));
  }

  // Whether a gap lies between lines `from` and `to`.
  bool GapBetween(std::size_t from, std::size_t to) const {
    if (!angles_) return false;
    for (std::size_t i = from; i < to; ++i)
      if (!((*angles_)[i + 1] - (*angles_)[i] <= gap_)) return true;
    return false;
  }

  bool ByAngle() const { return angles_ != nullptr; }

 private:
  const LiftProfile& y_;
  const std::vector<double>* angles_;
  double gap_ = 0;
};

// The spread of r[i], each line's distance from the line through its neighbours: half that of
// the second differences where the lines are evenly spaced; by their angles, away from gaps,
// where they are not.
double ChordSpread(const LiftProfile& y, const Chords& chords) {
  if (!chords.ByAngle()) return SecondDifferenceSpread(y) / 2;  // r is minus half of it
  const std::size_t inner = y.size() - 2;
  const std::size_t stride = (inner + MaxSpreadSample - 1) / MaxSpreadSample;
  std::vector<double> sample;
  sample.reserve(inner / stride + 1);
  for (std::size_t i = 1; i + 1 < y.size(); i += stride)
    if (!chords.GapBetween(i - 1, i + 1)) sample.push_back(chords.Off(i - 1, i + 1, i));
  if (sample.empty()) return 0;
  return Spread(sample);
}

// A run of lines that stands off the line through its anchors, the lines just beyond it.
struct Run {
  std::size_t first = 0;  // index
  std::size_t lines = 0;
  double offset = 0;    // the largest distance, signed
  double smallest = 0;  // the smallest distance, unsigned: how clearly the run stands off
};

// The run of `lines` lines from index `first`, if every line stands off the line through its
// anchors by more than `limit`, all on one side, and both anchors are clean: each within half
// the limit, or a third of the run's smallest distance, of the line through the other anchor and
// the line beyond itself (an end, with nothing beyond, counts as clean). A line beside a speck
// stands off the line through the speck, but it is then the speck that is not clean as an
// anchor: so only the speck's own lines are named. No run is judged across a gap.
std::optional<Run> RunOff(const LiftProfile& y, const Chords& chords, std::size_t first,
                          std::size_t lines, double limit) {
  const std::size_t before = first - 1, after = first + lines;
  if (chords.GapBetween(before > 0 ? before - 1 : before, after + 1 < y.size() ? after + 1 : after))
    return std::nullopt;
  Run run{first, lines, 0, limit};
  bool up = false;
  for (std::size_t line = first; line < after; ++line) {
    const double off = chords.Off(before, after, line);
    if (!(std::fabs(off) > limit) || (line > first && (off > 0) != up)) return std::nullopt;
    up = off > 0;
    if (line == first || std::fabs(off) < run.smallest) run.smallest = std::fabs(off);
    if (std::fabs(off) > std::fabs(run.offset)) run.offset = off;
  }
  // A line beside a speck, judged as a run, has the speck for an anchor, and the speck stands
  // off by at least two thirds of that run's distance; a true speck's anchors stand off by the
  // noise alone.
  const double clean = std::max(limit / 2, run.smallest / 3);
  if (before > 0 && !(std::fabs(chords.Off(before - 1, after, before)) <= clean))
    return std::nullopt;
  if (after + 1 < y.size() && !(std::fabs(chords.Off(before, after + 1, after)) <= clean))
    return std::nullopt;
  return run;
}

// A spread no more than this many times the rounding of the largest value is the arithmetic's
// own noise, not the curve's: there is then nothing to judge a speck against, as with none.
constexpr double SpreadRounding = 64 * std::numeric_limits<double>::epsilon();

// A run accepted by RunOff on evenly spaced lines holds a line whose second difference is at
// least 2/3 of the limit in size: the second differences over a run's lines add up to minus its
// first and last lines' distances (the line through the anchors has none), each beyond the
// limit, and a run has at most three lines. So only the runs about such lines need trying, and a
// line whose neighbours agree costs a second difference and no division. Half the limit leaves
// room for the rounding of both sums, as the spread is well above it.
constexpr double MarkShare = 0.5;

// Every run RunOff accepts, in the order of their first lines and then their lengths. With
// `everyLine`, tried from every line; else, on evenly spaced lines, only about the marked ones.
std::vector<Run> RunsOff(const LiftProfile& y, const Chords& chords, double limit, bool everyLine) {
  std::vector<Run> runs;
  const std::size_t n = y.size();
  const auto tryFrom = [&](std::size_t first) {
    for (std::size_t lines = 1; lines <= MaxSpeckLines && first + lines < n; ++lines) {
      if (const std::optional<Run> run = RunOff(y, chords, first, lines, limit))
        runs.push_back(*run);
    }
  };
  // The first and last lines have one neighbour only: they are never judged, only anchors.
  if (everyLine || chords.ByAngle()) {
    for (std::size_t first = 1; first + 1 < n; ++first) tryFrom(first);
    return runs;
  }
  const double mark = MarkShare * limit;
  std::size_t next = 1;  // the first line not yet tried as a run's first
  for (std::size_t line = 1; line + 1 < n; ++line) {
    if (!(std::fabs(y[line - 1] - 2 * y[line] + y[line + 1]) > mark)) continue;
    // The runs that hold this line start at most MaxSpeckLines - 1 lines before it.
    for (std::size_t first = std::max(next, line >= MaxSpeckLines ? line - MaxSpeckLines + 1 : 1);
         first <= line; ++first)
      tryFrom(first);
    next = line + 1;
  }
  return runs;
}

std::vector<Speck> SpecksOf(const LiftProfile& y, const CurveAngles& angles, bool everyLine) {
  std::vector<Speck> specks;
  if (y.size() < MinNoiseLines) return specks;
  // Angles evenly spaced (within a rig's 1%) are judged by index, as lines a degree apart are.
  const std::vector<double>* listed = angles.ListedAngles();
  if (listed && EvenStep(*listed)) listed = nullptr;
  const Chords chords(y, listed);
  const double spread = ChordSpread(y, chords);
  double largest = 0;
  for (const double v : y) largest = std::max(largest, std::fabs(v));
  if (!(spread > SpreadRounding * largest)) return specks;
  const double limit = SpeckMargin * spread;
  std::vector<Run> runs = RunsOff(y, chords, limit, everyLine);
  // The runs that stand off most clearly are taken first. A run that leans on a run taken (as
  // an anchor) or shares only some of its lines tells of the same speck, less clearly, and is
  // dropped; one that holds runs taken whole explains them with lines of its own that stand off
  // too, and takes their place.
  std::stable_sort(runs.begin(), runs.end(),
                   [](const Run& a, const Run& b) { return a.smallest > b.smallest; });
  std::map<std::size_t, Run> taken;  // by first index
  for (const Run& run : runs) {
    const std::size_t from = run.first - 1, to = run.first + run.lines;  // with its anchors
    auto at = taken.lower_bound(from > MaxSpeckLines ? from - MaxSpeckLines : 0);
    std::vector<std::size_t> held;
    bool dropped = false;
    for (; at != taken.end() && at->first <= to; ++at) {
      const std::size_t last = at->first + at->second.lines - 1;
      if (last < from) continue;
      if (at->first >= run.first && last < run.first + run.lines) {
        held.push_back(at->first);
      } else {
        dropped = true;
        break;
      }
    }
    if (dropped) continue;
    for (const std::size_t first : held) taken.erase(first);
    taken.emplace(run.first, run);
  }
  for (const auto& [first, run] : taken)
    specks.push_back({first + 1, run.lines, run.offset, std::fabs(run.offset) / spread});
  return specks;
}

}  // namespace

CurveNoise EstimateNoise(const LiftProfile& y) {
  CurveNoise noise;
  if (y.size() < MinNoiseLines) return noise;
  std::size_t nonzero = 0, changes = 0;
  double previous = 0;
  for (std::size_t i = 1; i + 1 < y.size(); ++i) {
    const double d = SecondDifference(y, i);
    if (d == 0) continue;
    if (nonzero > 0 && (d > 0) != (previous > 0)) ++changes;
    previous = d;
    ++nonzero;
  }
  if (nonzero < MinNoiseLines ||
      static_cast<double>(changes) < NoiseSignChangeShare * static_cast<double>(nonzero - 1)) {
    return noise;
  }
  noise.level = SecondDifferenceSpread(y) / std::sqrt(6.0);
  noise.present = noise.level > 0;
  return noise;
}

std::vector<Speck> FindSpecks(const LiftProfile& y, const CurveAngles& angles) {
  return SpecksOf(y, angles, false);
}

std::vector<Speck> FindSpecks(const LiftProfile& y) {
  return FindSpecks(y, CurveAngles::Lines(y.size()));
}

std::vector<Speck> FindSpecksTryingEveryLine(const LiftProfile& y, const CurveAngles& angles) {
  return SpecksOf(y, angles, true);
}

}  // namespace liftconv
