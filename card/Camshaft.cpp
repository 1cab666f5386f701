/*
 * Measures a camshaft's lobes one by one, then sets them against each other, against expected
 * phases and against a master, and ends with a card per cylinder and the warnings. MakeCamshaft
 * runs the steps in a fixed order, since each reads what earlier ones left in the shared Camshaft:
 * phases need the centres, errors need the phases, and warnings need the errors and deviations.
 * The list of names travels beside it, and a firing order may fill it in before the cylinders are
 * paired. Input that does not fit together throws CamshaftError, and a lobe or pair that cannot be
 * measured throws CardError.
 */
#include "card/Camshaft.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ValueText.h"
#include "rig/BaseCircle.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

constexpr double TurnOfDegrees = 360;
constexpr double HalfTurn = 180;
constexpr double HalfLift = 0.5;
// As the card's: two steps count as one within this part of the larger.
constexpr double SameStepPart = 1e-9;

// Brings an angle round into one turn from 0: 370 -> 10, -30 -> 330. std::fmod keeps the sign of
// its argument, so a negative remainder needs a turn added.
double RoundTurn(double degrees) {
  const double turned = std::fmod(degrees, TurnOfDegrees);
  return turned < 0 ? turned + TurnOfDegrees : turned;
}

// The tolerance scales with the step, so fine and coarse readings are held to the same relative
// error: at 0.5 degrees it is 5e-10.
bool SameStep(double a, double b) {
  return std::fabs(a - b) <= SameStepPart * std::max(a, b);
}

// Each lobe is compared with the first and not with its neighbour, so small differences cannot add
// up along the shaft. One lobe, or none, passes.
void RequireOneStep(const std::vector<CardLobe>& lobes, const char* whose) {
  for (std::size_t i = 1; i < lobes.size(); ++i) {
    if (!SameStep(lobes[i].step, lobes.front().step)) {
      throw CamshaftError(std::string(whose) + "lobe " + std::to_string(i + 1) + " is read every " +
                          PersonDegrees(lobes[i].step) + ", lobe 1 every " +
                          PersonNumber(lobes.front().step));
    }
  }
}

// Names may be fewer than lobes; a lobe past the last name gets none.
std::optional<LobeName> NameOf(const std::vector<LobeName>& names, std::size_t i) {
  return i < names.size() ? std::optional<LobeName>(names[i]) : std::nullopt;
}

// The first lobe of a cylinder's valve, if it has one.
std::optional<std::size_t> FirstLobe(const std::vector<LobeName>& names, std::size_t cylinder,
                                     Valve valve) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == LobeName{cylinder, valve}) return i;
  return std::nullopt;
}

// The readings on the base circle, largest less smallest (ShaftLobe::runout).
std::optional<double> Runout(const CardLobe& lobe) {
  const double peak = lobe.values[lobe.peakIndex];
  // Both heights below are fractions of the peak, so a peak at or below zero gives no flanks to
  // look for. Written this way round, the test turns away a NaN too.
  if (!(peak > 0)) return std::nullopt;
  LobeEvents foot, half;
  try {
    // The titles are empty because a failure's message is dropped here: a lobe without a usable
    // foot has no runout, but the shaft can still be measured.
    foot = LobeFlanks(lobe, BaseCircleFraction * peak, "");
    half = LobeFlanks(lobe, HalfLift * peak, "");
  } catch (const CardError&) {
    return std::nullopt;  // the lobe does not come down to its base within the file
  }
  // Steps outward from the foot crossing by the foot-to-half width of the same flank, so an
  // asymmetric lobe gets its own margin on each side. With the foot crossed at 60 and 160 and half
  // lift at 80 and 140, the lobe is taken to span 40 to 180.
  const double from = 2 * foot.opening - half.opening;
  const double to = 2 * foot.closing - half.closing;
  // On a full turn the widened lobe can meet itself round the back, which leaves no base circle to
  // read.
  if (lobe.turn && to - from >= TurnOfDegrees) return std::nullopt;
  std::optional<double> low, high;
  for (std::size_t i = 0; i < lobe.values.size(); ++i) {
    const double angle = lobe.firstAngle + static_cast<double>(i) * lobe.step;
    // On a turn the angle is measured forward from the lobe's start, so a lobe lying across the
    // index mark needs no special case: with a span of 40 to 180, a reading at 10 is 330 on, more
    // than 140, and is base. Otherwise the base is what lies outside the two limits. A reading
    // exactly on a limit counts as lobe.
    const bool base = lobe.turn ? RoundTurn(angle - from) > to - from : angle < from || angle > to;
    if (!base) continue;
    const double v = lobe.values[i];
    if (!low || v < *low) low = v;
    if (!high || v > *high) high = v;
  }
  // No reading on the base gives none, which differs from a runout of 0, as a single reading or a
  // perfectly even base would give.
  if (!low) return std::nullopt;
  return *high - *low;
}

// Reads the heights and the allowed deviation from the shaft, so both must be set there before
// this is called. None when the comparison could not be made.
std::optional<ShaftDeviation> Deviation(const CardLobe& lobe, const CardLobe& master,
                                        const Camshaft& shaft) {
  MasterOptions options;
  // Aligned at the first checking height, the one the lobe's centre is also taken from; without
  // heights the comparison's default stands.
  if (!shaft.heights.empty()) options.alignHeight = shaft.heights.front();
  options.degreesPerLine = lobe.step;
  const MasterComparison m = CompareWithMaster(lobe.values, master.values, options);
  if (!m.compared) return std::nullopt;
  ShaftDeviation d;
  d.largest = m.largestDeviation;
  d.angle = lobe.firstAngle + static_cast<double>(m.largestLine - 1) * lobe.step;
  if (lobe.turn) d.angle = RoundTurn(d.angle);
  d.rms = m.rmsDeviation;
  d.beyond = BeyondTolerance(m, shaft.maxDeviation);
  return d;
}

// Fills in what a lobe shows by itself; its phase, expectation and deviation are added later, once
// the whole shaft is known. A height the lobe does not cross throws CardError under the lobe's
// title, and so ends the whole measurement.
ShaftLobe MeasureLobe(const CardLobe& lobe, std::size_t index, const std::optional<LobeName>& name,
                      const std::vector<double>& heights) {
  ShaftLobe figures;
  figures.name = name;
  figures.peakLift = lobe.values[lobe.peakIndex];
  std::vector<LobeEvents> events;
  for (const double height : heights) {
    events.push_back(LobeFlanks(lobe, height, LobeTitle(index, name)));
    // One duration for each height, in the same order: the spreads and the tables pair them with
    // the heights by index.
    figures.durations.push_back(events.back().duration);
  }
  // The pointer is taken after the last push_back, when the events can no longer move.
  figures.centre = LobeCentre(lobe, events.empty() ? nullptr : &events.front());
  if (lobe.turn) figures.centre = RoundTurn(figures.centre);
  figures.runout = Runout(lobe);
  return figures;
}

// The names the firing order's phases are worked from: those given, every lobe's, or for none
// given, 2N lobes taken as 1i,1e,2i,2e,...
std::vector<LobeName> FiringNames(const std::vector<LobeName>& given, std::size_t lobes,
                                  std::size_t cylinders) {
  if (given.empty()) {
    if (lobes != 2 * cylinders) {
      throw CamshaftError(Plural(lobes, " lobe does", " lobes do") + " not fit a firing order of " +
                          Plural(cylinders, " cylinder", " cylinders") + ": " +
                          std::to_string(2 * cylinders) + " are 1i,1e,2i,2e,..., or name them");
    }
    std::vector<LobeName> names;
    for (std::size_t c = 1; c <= cylinders; ++c) {
      names.push_back({c, Valve::Intake});
      names.push_back({c, Valve::Exhaust});
    }
    return names;
  }
  // Every lobe needs a cylinder before it has a place in the firing order, so a partly named shaft
  // is refused here although it is accepted without an order.
  if (given.size() < lobes) {
    throw CamshaftError(
        "the firing order needs every lobe's cylinder: " + std::to_string(given.size()) + " of " +
        std::to_string(lobes) + " lobes are named");
  }
  for (std::size_t i = 0; i < given.size(); ++i) {
    // ExpectedPhases would place a cylinder it cannot find after the last one, a whole turn on,
    // and so give it the phase of the first to fire. It is refused here instead.
    if (given[i].cylinder > cylinders) {
      throw CamshaftError(LobeTitle(i, given[i]) + " is of cylinder " +
                          std::to_string(given[i].cylinder) + ", not one of the firing order's " +
                          std::to_string(cylinders));
    }
  }
  for (std::size_t c = 1; c <= cylinders; ++c) {
    const bool some =
        std::any_of(given.begin(), given.end(), [c](const LobeName& n) { return n.cylinder == c; });
    if (!some)
      throw CamshaftError("cylinder " + std::to_string(c) + " of the firing order has no lobe");
  }
  return given;
}

// Cylinder 1's exhaust centre less its intake's, where the shaft has both valves' lobes.
double Separation(const std::vector<LobeName>& names, const std::vector<ShaftLobe>& lobes) {
  const auto has = [&](Valve v) {
    return std::any_of(names.begin(), names.end(), [v](const LobeName& n) { return n.valve == v; });
  };
  // With one kind of valve on the shaft the separation does not matter: it is either unused or the
  // same for every lobe, and cancels when phases are taken against the first.
  if (!has(Valve::Intake) || !has(Valve::Exhaust)) return 0;
  const std::optional<std::size_t> intake = FirstLobe(names, 1, Valve::Intake);
  const std::optional<std::size_t> exhaust = FirstLobe(names, 1, Valve::Exhaust);
  if (!intake || !exhaust) {
    throw CamshaftError(std::string("cylinder 1 has no ") + (intake ? "exhaust" : "intake") +
                        " lobe to set the others' exhausts from their intakes");
  }
  // Centres on a turn are within 0 to 360, so the difference may need bringing round: an intake at
  // 10 and an exhaust at 260 differ by 250, which is -110.
  return ShortWayRound(lobes[*exhaust].centre - lobes[*intake].centre);
}

// Needs every lobe's phase set already. `names` goes both in and out: with a firing order it comes
// back complete, and AddCylinders then pairs lobes by it. With neither an order nor phases the
// lobes are left as they are.
void AddExpectations(Camshaft& shaft, std::vector<LobeName>& names,
                     const CamshaftOptions& options) {
  const std::size_t count = shaft.lobes.size();
  const bool order = !options.firingOrder.empty();
  const bool given = !options.phases.empty();
  if (order && given)
    throw CamshaftError("the expected phases come from the firing order or are given, not both");
  if (options.phaseTolerance && !order && !given) {
    throw CamshaftError(
        "a phase tolerance needs the expected phases: a firing order or the phases");
  }
  std::vector<double> expected;
  if (given) {
    if (options.phases.size() != count) {
      throw CamshaftError(Plural(options.phases.size(), " expected phase", " expected phases") +
                          " for " + Plural(count, " lobe", " lobes"));
    }
    for (const double phase : options.phases)
      expected.push_back(ShortWayRound(phase - options.phases.front()));
  } else if (order) {
    names = FiringNames(names, count, options.firingOrder.size());
    expected = ExpectedPhases(names, options.firingOrder, Separation(names, shaft.lobes));
  } else {
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    ShaftLobe& lobe = shaft.lobes[i];
    // Set again because the firing order may have named lobes that had no name when they were
    // measured.
    lobe.name = NameOf(names, i);
    lobe.expected = expected[i];
    // Brought round so that neighbours across the half turn stay close: a phase of -179 against an
    // expected 180 is 1 off, not -359. An error equal to the tolerance is not beyond it.
    lobe.error = ShortWayRound(lobe.phase - expected[i]);
    lobe.beyondPhase = options.phaseTolerance && std::fabs(*lobe.error) > *options.phaseTolerance;
  }
}

// Starts from the first lobe, so there must be at least one. The strict comparisons keep the first
// of equals: lifts 10, 9.98, 10.01, 9.98 give the low to index 1 and the high to index 2.
template <class Figure>
ShaftSpread SpreadOf(const std::vector<ShaftLobe>& lobes, Figure figure) {
  ShaftSpread s;
  s.low = s.high = figure(lobes.front());
  for (std::size_t i = 1; i < lobes.size(); ++i) {
    const double v = figure(lobes[i]);
    if (v < s.low) s.low = v, s.lowLobe = i;
    if (v > s.high) s.high = v, s.highLobe = i;
  }
  return s;
}

// Goes by cylinder number up to the highest named; without names there are no cylinders. A
// cylinder lacking either valve is skipped, not refused.
void AddCylinders(Camshaft& shaft, const std::vector<LobeName>& names,
                  const std::vector<CardLobe>& lobes, const CardOptions& options) {
  std::size_t last = 0;
  for (const LobeName& n : names) last = std::max(last, n.cylinder);
  for (std::size_t c = 1; c <= last; ++c) {
    const std::optional<std::size_t> intake = FirstLobe(names, c, Valve::Intake);
    const std::optional<std::size_t> exhaust = FirstLobe(names, c, Valve::Exhaust);
    if (!intake || !exhaust) continue;
    try {
      shaft.cylinders.push_back(
          {c, *intake, *exhaust, MakeCamCard(lobes[*intake], lobes[*exhaust], options)});
    } catch (const CardError& failure) {
      // Thrown again as the same type, with the cylinder in front, since the card's message tells
      // only intake from exhaust.
      throw CardError("cylinder " + std::to_string(c) + ": " + failure.what());
    }
  }
}

void AddWarnings(Camshaft& shaft) {
  for (std::size_t i = 0; i < shaft.lobes.size(); ++i) {
    const ShaftLobe& lobe = shaft.lobes[i];
    const std::string title = LobeTitle(i, lobe.name) + ": ";
    // beyondPhase is set only where there are both an expected phase and a tolerance, so the
    // optionals read here hold values.
    if (lobe.beyondPhase) {
      shaft.warnings.push_back({i, title + "phase " + ShaftDegrees(lobe.phase) +
                                       " cam degrees, expected " + ShaftDegrees(*lobe.expected) +
                                       ": " + ShaftDegrees(*lobe.error) + " off, more than " +
                                       ShortNumber(*shaft.phaseTolerance)});
    }
    if (lobe.deviation && lobe.deviation->beyond) {
      shaft.warnings.push_back({i, title + "deviates from the master by " +
                                       FormatLiftValue(lobe.deviation->largest) + " at " +
                                       PersonDegrees(lobe.deviation->angle) + ", more than " +
                                       ShortNumber(*shaft.maxDeviation)});
    }
  }
}

}  // namespace

double ShortWayRound(double degrees) {
  // std::remainder gives -180 to 180 with both ends possible, so -180 is moved to 180 to leave one
  // name for the half turn. Adding 0.0 turns a minus zero into plain zero.
  const double r = std::remainder(degrees, TurnOfDegrees);
  return r <= -HalfTurn ? r + TurnOfDegrees : r + 0.0;
}

std::string ShaftDegrees(double degrees) {
  // Rounding -0.004 gives minus zero, which compares equal to 0 and is replaced, so no sign is
  // shown.
  const double rounded = std::round(degrees * 100) / 100;
  return PersonNumber(rounded == 0 ? 0.0 : rounded);
}

std::vector<double> ExpectedPhases(const std::vector<LobeName>& names,
                                   const std::vector<std::size_t>& firingOrder, double separation) {
  // The firing order must not be empty, as its size divides the turn. For order 1,3,4,2 and
  // separation -110, lobe 2e has place 3: 3 * 90 - 110 = 160, less lobe one's angle.
  const double apart = TurnOfDegrees / static_cast<double>(firingOrder.size());
  const auto at = [&](const LobeName& n) {
    const auto place = static_cast<double>(
        std::find(firingOrder.begin(), firingOrder.end(), n.cylinder) - firingOrder.begin());
    return place * apart + (n.valve == Valve::Exhaust ? separation : 0);
  };
  std::vector<double> phases;
  for (const LobeName& n : names) phases.push_back(ShortWayRound(at(n) - at(names.front())));
  return phases;
}

Camshaft MakeCamshaft(const std::vector<CardLobe>& lobes, const CamshaftOptions& options,
                      const std::vector<CardLobe>& master) {
  if (lobes.empty()) throw CamshaftError("no lobes");
  RequireOneStep(lobes, "");
  if (!master.empty()) {
    if (master.size() != lobes.size()) {
      throw CamshaftError("the master shaft has " + Plural(master.size(), " lobe", " lobes") +
                          ", the shaft " + std::to_string(lobes.size()));
    }
    RequireOneStep(master, "the master's ");
    // Each shaft has one step by now, so comparing the two first lobes settles it for all.
    if (!SameStep(master.front().step, lobes.front().step)) {
      throw CamshaftError("the master is read every " + PersonDegrees(master.front().step) +
                          ", the shaft every " + PersonNumber(lobes.front().step));
    }
  }
  if (options.names.size() > lobes.size()) {
    throw CamshaftError(Plural(options.names.size(), " name", " names") + " for " +
                        Plural(lobes.size(), " lobe", " lobes"));
  }

  Camshaft shaft;
  // Copied in before any measuring, because Deviation and AddWarnings take their limits from the
  // shaft.
  shaft.heights = options.card.checkingHeights;
  shaft.phaseTolerance = options.phaseTolerance;
  shaft.maxDeviation = options.maxDeviation;
  for (std::size_t i = 0; i < lobes.size(); ++i)
    shaft.lobes.push_back(MeasureLobe(lobes[i], i, NameOf(options.names, i), shaft.heights));
  // A second pass, after all centres are found; lobe one's own phase comes out as 0.
  for (ShaftLobe& lobe : shaft.lobes)
    lobe.phase = ShortWayRound(lobe.centre - shaft.lobes.front().centre);
  std::vector<LobeName> names = options.names;
  AddExpectations(shaft, names, options);

  shaft.peakLift = SpreadOf(shaft.lobes, [](const ShaftLobe& l) { return l.peakLift; });
  for (std::size_t k = 0; k < shaft.heights.size(); ++k) {
    shaft.durations.push_back(
        SpreadOf(shaft.lobes, [k](const ShaftLobe& l) { return l.durations[k]; }));
  }
  // Runs zero times without a master. It must come before AddWarnings, which reports the
  // deviations.
  for (std::size_t i = 0; i < master.size(); ++i)
    shaft.lobes[i].deviation = Deviation(lobes[i], master[i], shaft);
  AddCylinders(shaft, names, lobes, options.card);
  AddWarnings(shaft);
  return shaft;
}

}  // namespace liftconv
