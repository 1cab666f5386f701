#include "curve/CurveNoise.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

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

// How far line `line` stands off the straight line through the lines `before` and `after`.
double OffChord(const LiftProfile& y, std::size_t before, std::size_t after, std::size_t line) {
  const double t = static_cast<double>(line - before) / static_cast<double>(after - before);
  return y[line] - (y[before] + t * (y[after] - y[before]));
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
// anchor: so only the speck's own lines are named.
std::optional<Run> RunOff(const LiftProfile& y, std::size_t first, std::size_t lines,
                          double limit) {
  const std::size_t before = first - 1, after = first + lines;
  Run run{first, lines, 0, limit};
  bool up = false;
  for (std::size_t line = first; line < after; ++line) {
    const double off = OffChord(y, before, after, line);
    if (!(std::fabs(off) > limit) || (line > first && (off > 0) != up)) return std::nullopt;
    up = off > 0;
    if (line == first || std::fabs(off) < run.smallest) run.smallest = std::fabs(off);
    if (std::fabs(off) > std::fabs(run.offset)) run.offset = off;
  }
  // A line beside a speck, judged as a run, has the speck for an anchor, and the speck stands
  // off by at least two thirds of that run's distance; a true speck's anchors stand off by the
  // noise alone.
  const double clean = std::max(limit / 2, run.smallest / 3);
  if (before > 0 && !(std::fabs(OffChord(y, before - 1, after, before)) <= clean))
    return std::nullopt;
  if (after + 1 < y.size() && !(std::fabs(OffChord(y, before, after + 1, after)) <= clean))
    return std::nullopt;
  return run;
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

std::vector<Speck> FindSpecks(const LiftProfile& y) {
  std::vector<Speck> specks;
  if (y.size() < MinNoiseLines) return specks;
  const double spread = SecondDifferenceSpread(y) / 2;  // r is minus half of it
  if (!(spread > 0)) return specks;
  const double limit = SpeckMargin * spread;
  std::vector<Run> runs;
  // The first and last lines have one neighbour only: they are never judged, only anchors.
  for (std::size_t first = 1; first + 1 < y.size(); ++first) {
    for (std::size_t lines = 1; lines <= MaxSpeckLines && first + lines < y.size(); ++lines) {
      if (const std::optional<Run> run = RunOff(y, first, lines, limit)) runs.push_back(*run);
    }
  }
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

}  // namespace liftconv
