#pragma once
// The cam card: what people judge a cam by, from an intake and an exhaust lobe measured on one
// rig from one index mark. Lobes are read in cam degrees; every duration and event on the card
// is in crank degrees (twice the cam degrees), every lift in the files' unit.
//
// The events at a height come from each lobe's own opening, closing and centre angles o, c and
// C (cam degrees), so an asymmetric lobe is right:
//   IVO = 2 (C - o) - ICL before TDC        IVC = 2 (c - C) + ICL - 180 after BDC
//   EVO = 2 (C - o) + ECL - 180 before BDC  EVC = 2 (c - C) - ECL after TDC
// so that IVO + IVC + 180 is the intake's duration at that height. The overlap is IVO + EVC.
// The crossings and centres are the lobes' own (curve/LobeDuration.h), on the values as read at
// the file's angles.

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/LiftProfile.h"
#include "curve/Figures.h"
#include "rig/CurveAngles.h"
#include "rig/RigConversion.h"

namespace liftconv {

// One lobe as the card reads it: the values as read, at their angles in cam degrees from the
// index mark (a whole turn's read round 360).
struct CardLobe {
  LiftProfile values;
  CurveAngles angles;
  std::size_t peakIndex = 0;  // FindPeak's: the last of equal largest values
  double step = 1;            // the step the lobe was taken at: two lobes must share it
  bool crankDegrees = false;  // read from crank degrees: angle 0 is the TDC at overlap
};

// A lobe from its file's conversion: its values as read, at their angles; the step is the
// resampling step, a degree for a turn, or the degrees per line of the lines read. None when the
// conversion knows no degrees (no --degrees-per-line, columns or turn).
std::optional<CardLobe> CardLobeOf(const RigConversion& conversion, const RigRequest& request);

struct CardOptions {
  std::vector<double> checkingHeights;     // tappet (lobe) lift, in the order given
  double rockerRatio = 1;                  // valve lift over lobe lift
  double lash = 0;                         // off the valve lift
  std::optional<double> intakeCentreline;  // crank degrees after TDC; none: installed straight
                                           // up (ICL = LSA)
};

// A pair that has no card; what() says why:
//   "the exhaust lobe does not reach 1.27: no events at 1.27"
//   "the intake lobe does not come back down to 0 on its opening side within the file: no events
//   at 0" (a lobe cut short, or a base circle that is not at zero), with "; a lobe that runs on
//   round the file's end is read whole as one turn (--turn)" where one flank is cut short and
//   the lobe is not read as a turn, "; a base circle above zero lift is taken off with
//   --zero-base" where neither comes down
//   "the two files have different steps: 0.25 and 0.5 degrees"
//   "the intake centreline is the file's own with crank degrees: angle 0 is the TDC at overlap"
class CardError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Where a lobe stands at one height: where its flanks cross it, in cam degrees from the index
// mark (DurationAt: walking out from the peak, a flank ends at the first value below the height,
// at zero at the first not above it, interpolated between it and the value before it).
struct LobeEvents {
  double height = 0;
  double opening = 0;   // o, cam degrees
  double closing = 0;   // c, cam degrees
  double duration = 0;  // 2 (c - o), crank degrees
  double opens = 0;     // IVO before TDC or EVO before BDC, crank degrees; below zero: after
  double closes = 0;    // IVC after BDC or EVC after TDC, crank degrees; below zero: before
};

struct CardLobeFigures {
  double lobeLift = 0;      // the peak less the base circle (already taken off, or zero)
  double valveLift = 0;     // lobeLift * rocker ratio
  double netValveLift = 0;  // valveLift - lash
  double centre = 0;        // C: cam degrees from the index mark, round 360 for a turn
  // At zero, then at each checking height in the order given.
  std::vector<LobeEvents> events;
};

// What the card warns of, on a lobe's file at its peak's line.
//   "the intake lobe lasts 472 crank degrees at zero lift, more than a four-stroke's valve
//   (360): if its angles are crank degrees, add --crank-degrees"
//   "the exhaust lobe is the intake lobe: the same file and column twice?" (on the exhaust)
struct CardWarning {
  bool intake = true;
  std::size_t line = 0;
  std::string message;
};

struct CamCard {
  CardLobeFigures intake;
  CardLobeFigures exhaust;
  std::vector<double> heights;                 // 0, then the checking heights
  std::vector<std::optional<double>> overlap;  // IVO + EVC at each height; none below zero
  double lsa = 0;      // cam degrees between the centres, the short way round (< 180)
  double icl = 0;      // crank degrees after TDC
  double ecl = 0;      // 2 LSA - ICL, crank degrees before TDC
  double advance = 0;  // LSA - ICL
  std::vector<CardWarning> warnings;
};

// The card of a pair. The centre is that of the duration at the first checking height, or the
// middle of the flat top without one (FlatTopCentre). Read from crank degrees, the file's angle
// 0 is the TDC at overlap: ICL is twice the intake's centre, ECL minus twice the exhaust's, each
// brought within half a crank turn of TDC, and LSA (ICL + ECL) / 2. Fails with CardError for
// different steps (more than a part in a billion apart), a height a lobe does not reach or does
// not come back down from, or an intake centreline given beside crank degrees.
//   two lobes 1 - cos over 180 cam degrees at 1 degree, peaks 110 degrees apart, no heights:
//   durations at zero 360, LSA 110, ICL 110, ECL 110, IVO = 180 - 110 = 70 BTDC,
//   IVC = 180 + 110 - 180 = 110 ABDC, overlap 70 + 70 = 140
CamCard MakeCamCard(const CardLobe& intake, const CardLobe& exhaust, const CardOptions& options);

// A number of degrees for the card: rounded to a tenth, with no ".0" on a whole number; never
// "-0".
//   70 -> "70"    35.44 -> "35.4"    -0.04 -> "0"    109.96 -> "110"
std::string CardDegrees(double degrees);

// An event on its side of its dead centre: `before` for a value not below zero (as rounded),
// `after` for the rest, by its size.
//   (4, "BTDC", "ATDC") -> "4 BTDC"    (-4, "BTDC", "ATDC") -> "4 ATDC"
std::string CardEvent(double degrees, const char* before, const char* after);

// The lines that name the card's files before its table, the column of each lobe's lift given
// for one export that holds both:
//   ("in.txt", "ex.txt", none, none)  -> "intake: in.txt", "exhaust: ex.txt"
//   ("rig 1.txt", "rig 1.txt", 2, 3)  -> "intake: 'rig 1.txt' (column 2)", ... "(column 3)"
// (names quoted as QuotedName quotes them)
std::vector<std::string> CardFileLines(const std::string& intakeName,
                                       const std::string& exhaustName,
                                       std::optional<std::size_t> intakeColumn,
                                       std::optional<std::size_t> exhaustColumn);

// The card's table as rows: a label, the intake's cell and the exhaust's (empty for a figure of
// the pair: the overlaps, the separation and the centrelines), headed {"", "intake", "exhaust"}.
//   {"lobe lift", "10", "10"}    {"overlap at 0", "140", ""}
using CardRow = std::array<std::string, 3>;
std::vector<CardRow> CardRows(const CamCard& card);

// The card as lines of text: a two-column table headed "intake" and "exhaust" of the lifts, the
// durations, the centres and the events, then the overlaps and the centrelines of the pair;
// degrees as CardDegrees gives them, lifts to 12 significant digits as figures are shown.
//   "lobe lift                      10         10"   "valve lift  0.0141732283465  0.0136"
//   "opens at 0                     37.5 BTDC  37.5 BBDC"
std::vector<std::string> CardLines(const CamCard& card);

// The card as one JSON object, exact numbers (no rounding):
//   {"intake":{"lobe_lift":..,"valve_lift":..,"net_valve_lift":..,"centre":..,
//    "events":[{"height":0,"opening":..,"closing":..,"duration":..,"opens":..,"closes":..}]},
//    "exhaust":{..},"overlap":[{"height":0,"degrees":140}, {"height":1.27,"degrees":null}],
//    "lsa":110,"icl":110,"ecl":110,"advance":0}
FigureJson CardJson(const CamCard& card);

}  // namespace liftconv
