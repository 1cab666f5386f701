#pragma once
// A whole camshaft, every lobe measured on one rig from one index mark (the keyway or dowel), in
// their order along the shaft: each lobe's centre and its phase against lobe one, against the
// phases the firing order expects; the lobes against one another (peak lifts, durations, base
// circles) and against a master shaft; and each cylinder's card.
//
// Angles are cam degrees from the index mark but for the durations, which are crank degrees as
// the card's are. Every figure of a lobe is found as the card finds it (CamCard.h).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "card/CamCard.h"
#include "card/LobeNames.h"
#include "curve/MasterLobe.h"

namespace liftconv {

struct CamshaftOptions {
  CardOptions card;             // the checking heights, and the cylinders' cards' settings
  std::vector<LobeName> names;  // the first lobes' names; the rest are told by number only
  // The expected phases, from at most one of these:
  std::vector<std::size_t> firingOrder;  // an inline four-stroke engine's (ParseFiringOrder)
  std::vector<double> phases;            // or given, one a lobe (cam degrees)
  std::optional<double> phaseTolerance;  // a phase error beyond it (cam degrees) is warned
  std::optional<double> maxDeviation;    // a deviation from the master beyond it is warned
};

// A lobe against the master shaft's lobe in the same place, aligned at its centre
// (CompareWithMaster).
struct ShaftDeviation {
  double largest = 0;  // lobe less master, the largest in size
  double angle = 0;    // where it is, cam degrees from the index mark (round 360 for a turn)
  double rms = 0;
  bool beyond = false;  // beyond the largest deviation allowed
};

struct ShaftLobe {
  std::optional<LobeName> name;
  double centre = 0;  // cam degrees from the index mark, round 360 for a turn
  double phase = 0;   // the centre less lobe one's, the short way round: above -180, up to 180
  std::optional<double> expected;  // the phase expected of it
  std::optional<double> error;     // phase less expected, the short way round
  bool beyondPhase = false;        // error beyond the phase tolerance
  double peakLift = 0;             // the card's lobe lift
  std::vector<double> durations;   // crank degrees at each checking height
  // Largest less smallest reading on the base circle: beyond the duration at 5% of the peak
  // (BaseCircleFraction) by the width of the flank from its 50% crossing to its 5% crossing, so
  // that the flank's foot below 5% is not taken for the base circle (a harmonic flank reaches
  // the base 0.4 of that width beyond its 5% crossing). None when no reading lies there.
  std::optional<double> runout;
  std::optional<ShaftDeviation> deviation;  // with a master, where the two were compared
};

// A figure's spread over the lobes: its lowest and highest, and the lobes that have them (the
// first of equals).
struct ShaftSpread {
  double low = 0;
  double high = 0;
  std::size_t lowLobe = 0;  // index along the shaft, from 0
  std::size_t highLobe = 0;
  double Spread() const { return high - low; }
};

// A cylinder's card, from its first intake and first exhaust lobe named.
struct ShaftCylinder {
  std::size_t cylinder = 1;
  std::size_t intakeLobe = 0;  // indexes along the shaft
  std::size_t exhaustLobe = 0;
  CamCard card;  // MakeCamCard's, on the two lobes with the options' card settings
};

struct ShaftWarning {
  std::size_t lobe = 0;  // index along the shaft
  std::string message;   // "lobe 6 (3e): phase 71.3 cam degrees, expected 70: 1.3 off, more
                         // than 0.5"
};

struct Camshaft {
  std::vector<double> heights;  // the checking heights
  std::vector<ShaftLobe> lobes;
  ShaftSpread peakLift;
  std::vector<ShaftSpread> durations;  // at each checking height
  std::optional<double> phaseTolerance;
  std::optional<double> maxDeviation;
  std::vector<ShaftCylinder> cylinders;  // by cylinder number
  std::vector<ShaftWarning> warnings;    // lobe by lobe: its phase, then its deviation
};

// The expected phase of each lobe, against lobe one, the short way round. From a firing order of
// N cylinders (an inline four-stroke engine) each cylinder's lobes stand 360 / N cam degrees on
// from those of the cylinder before it in the firing order, and a cylinder's exhaust stands from
// its intake as cylinder 1's does (`separation`: cylinder 1's exhaust centre less its intake's).
// Given phases are taken against the first: phases[i] - phases[0].
//   order 1,3,4,2, lobes 1i 1e 2i 2e 3i 3e 4i 4e, separation -110
//     -> 0, -110, -90, 160, 90, -20, 180, 70
std::vector<double> ExpectedPhases(const std::vector<LobeName>& names,
                                   const std::vector<std::size_t>& firingOrder, double separation);

// The camshaft of these lobes, each at its place along the shaft, and with a master shaft, its
// lobes in the same places. Fails with CamshaftError:
//   "no lobes"
//   "lobe 3 is read every 0.25 degrees, lobe 1 every 0.5"  (the master's lobes too)
//   "9 names for 8 lobes"
//   "7 expected phases for 8 lobes"
//   "the expected phases come from the firing order or are given, not both"
//   "a phase tolerance needs the expected phases: a firing order or the phases"
//   "lobe 5 (5i) is of cylinder 5, not one of the firing order's 4"
//   "8 lobes do not fit a firing order of 3 cylinders: 6 are 1i,1e,2i,2e,..., or name them"
//   "the firing order needs every lobe's cylinder: 6 of 8 lobes are named"
//   "cylinder 4 of the firing order has no lobe"
//   "cylinder 1 has no exhaust lobe to set the others' exhausts from its intake"
//   "the master shaft has 7 lobes, the shaft 8"
// or with CardError for a lobe that does not reach a checking height (or come back down from it),
// or a cylinder with no card ("cylinder 2: the exhaust lobe does not reach 9: no events at 9").
Camshaft MakeCamshaft(const std::vector<CardLobe>& lobes, const CamshaftOptions& options,
                      const std::vector<CardLobe>& master = {});

// The short way round: an angle in (-180, 180].
//   190 -> -170    -180 -> 180    540 -> 180    -30 -> -30
double ShortWayRound(double degrees);

// Cam degrees for people: to a hundredth, with no trailing zeros; never "-0".
//   1.2999999 -> "1.3"    -0.004 -> "0"    90 -> "90"    -110.25 -> "-110.25"
std::string ShaftDegrees(double degrees);

}  // namespace liftconv
