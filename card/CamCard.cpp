/*
 * Builds a cam card from an intake and an exhaust lobe and lays it out as rows, text lines or
 * JSON. MakeCamCard first measures the lobes separately, then gets the centrelines from their two
 * centres, and from those the valve events and the overlap. The heights, both lobes' events and
 * the overlaps run in parallel by index, with zero lift at index 0. The layouts read the finished
 * card and compute no figures of their own.
 */
#include "card/CamCard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "curve/LobeDuration.h"
#include "text/PersonNumbers.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

// The cam turns once for two turns of the crank, so a difference of cam angles is doubled to get
// crank degrees.
constexpr double CrankPerCam = 2;
constexpr double TurnOfDegrees = 360;
constexpr double HalfTurn = 180;
// Two steps count as one when they differ by less than this part of the larger: a rig's even
// column angles give their step through a division.
constexpr double SameStepPart = 1e-9;

// A four-stroke's valve is open for less than a crank turn.
constexpr double LongestValveOpening = 360;
// One cam turn in crank degrees, 2 * 360: the period by which NearTdc folds.
constexpr double CrankTurn = 720;

const char* LobeName(bool intake) {
  return intake ? "intake" : "exhaust";
}

// Opening and closing angles at a height; the events are filled in once the centrelines are known.
LobeEvents Flanks(const CardLobe& lobe, double height, bool intake) {
  const std::string at = ShortNumber(height);
  const LiftDuration d = DurationAt(lobe.values, lobe.angles, lobe.peakIndex, height);
  if (!d.reached) {
    throw CardError(std::string("the ") + LobeName(intake) + " lobe does not reach " + at +
                    ": no events at " + at);
  }
  if (d.openingCut || d.closingCut) {
    // Both flanks cut off is a base circle that is not at zero (a turn's come down or neither
    // does); one, a lobe that runs on round the file's end.
    const char* mend = d.openingCut && d.closingCut
                           ? "; a base circle above zero lift is taken off with --zero-base"
                       : lobe.angles.Turn()
                           ? ""
                           : "; a lobe that runs on round the file's end is read whole as one "
                             "turn (--turn)";
    // With both flanks cut, the opening side is the one named.
    throw CardError(std::string("the ") + LobeName(intake) + " lobe does not come back down to " +
                    at + " on its " + (d.openingCut ? "opening" : "closing") +
                    " side within the file: no events at " + at + mend);
  }
  LobeEvents events;
  events.height = height;
  events.opening = d.opening;
  events.closing = d.closing;
  // The angles stay in cam degrees while the duration is in crank degrees: a span of 120 gives
  // 240.
  events.duration = CrankPerCam * d.span;
  return events;
}

CardLobeFigures LobeFigures(const CardLobe& lobe, const std::vector<double>& heights,
                            const CardOptions& options, bool intake) {
  CardLobeFigures figures;
  // Needs at least one value, as peakIndex is used unchecked.
  figures.lobeLift = lobe.values[lobe.peakIndex];
  figures.valveLift = figures.lobeLift * options.rockerRatio;
  // Lash is taken off at the valve, after the rocker ratio: a lobe lift of 0.3 with ratio 1.5 and
  // lash 0.02 gives 0.45, then 0.43.
  figures.netValveLift = figures.valveLift - options.lash;
  for (double height : heights) figures.events.push_back(Flanks(lobe, height, intake));
  // Index 1 is the first checking height, as index 0 is zero lift. Opening at 50 and closing at
  // 170 put the centre at 110. With no checking height the centre comes from the lobe's top.
  figures.centre = heights.size() > 1 ? (figures.events[1].opening + figures.events[1].closing) / 2
                                      : FlatTopCentre(lobe.values, lobe.angles, lobe.peakIndex);
  return figures;
}

// Crank degrees after TDC within half a crank turn of it: (-360, 360].
double NearTdc(double crank) {
  // fmod keeps the sign and leaves less than 720 either way, so one correction is enough: 470
  // becomes -250, and -606 becomes 114. Exactly -360 becomes 360.
  double near = std::fmod(crank, CrankTurn);
  if (near > CrankTurn / 2) near -= CrankTurn;
  if (near <= -CrankTurn / 2) near += CrankTurn;
  return near;
}

bool SameLobe(const CardLobe& a, const CardLobe& b) {
  // The comparison is exact, so the smallest difference in a value or an angle makes two lobes.
  // The step and the crank setting are not compared.
  if (a.values != b.values || a.angles.Count() != b.angles.Count()) return false;
  for (std::size_t i = 0; i < a.angles.Count(); ++i)
    if (a.angles.At(i) != b.angles.At(i)) return false;
  return true;
}

// Turns the flanks' distances from the lobe's centre into crank degrees from the dead centres.
// opens counts before its dead centre and closes after it; a negative figure lies on the other
// side. The centre must still be in the same run of angles as the flanks, not yet folded into a
// turn.
void AddEvents(CardLobeFigures& lobe, double centreline, bool intake) {
  for (LobeEvents& e : lobe.events) {
    const double before = CrankPerCam * (lobe.centre - e.opening);
    const double after = CrankPerCam * (e.closing - lobe.centre);
    if (intake) {
      // The intake's centreline lies after TDC. With flanks 110 either side and a centreline of
      // 106, it opens 4 before TDC and closes 110 + 106 - 180 = 36 after BDC.
      e.opens = before - centreline;
      e.closes = after + centreline - HalfTurn;
    } else {
      // Mirrored for the exhaust, whose centreline lies before TDC: with flanks of 110 and a
      // centreline of 114 it opens 44 before BDC and closes at -4, which is 4 before TDC.
      e.opens = before + centreline - HalfTurn;
      e.closes = after - centreline;
    }
  }
}

// A lift for people, to as many digits as figures get: metre data reads 0.0141732283465.
std::string LiftText(double lift) {
  // Adding 0.0 turns a negative zero into a plain one.
  return PersonNumber(lift + 0.0);
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

std::optional<CardLobe> CardLobeOf(const RigConversion& conversion, const RigRequest& request) {
  CardLobe lobe;
  // The first source that applies settles the step: a turned conversion, then the requested
  // resampling, then the conversion's own step. With none of them there is no lobe to give.
  if (conversion.turnedDegrees) {
    lobe.step = 1;
  } else if (request.resampleStep) {
    lobe.step = *request.resampleStep;
  } else if (conversion.degreesPerLine) {
    lobe.step = *conversion.degreesPerLine;
  } else {
    return std::nullopt;
  }
  lobe.values = conversion.ReadValues();
  lobe.angles = conversion.readAngles;
  // Where no peak is found, the first value stands in for it.
  lobe.peakIndex = static_cast<std::size_t>(FindPeak(lobe.values).value_or(0));
  lobe.crankDegrees = request.crankDegrees;
  return lobe;
}

CamCard MakeCamCard(const CardLobe& intake, const CardLobe& exhaust, const CardOptions& options) {
  if (std::fabs(intake.step - exhaust.step) > SameStepPart * std::max(intake.step, exhaust.step)) {
    throw CardError("the two files have different steps: " + PersonNumber(intake.step) + " and " +
                    PersonDegrees(exhaust.step));
  }
  // One lobe in crank degrees is enough to place both by the file's own TDC, so a centreline given
  // as an option would contradict it.
  const bool crank = intake.crankDegrees || exhaust.crankDegrees;
  if (crank && options.intakeCentreline) {
    throw CardError(
        "the intake centreline is the file's own with crank degrees: angle 0 is the TDC at "
        "overlap");
  }
  CamCard card;
  // Zero lift has to come first: the check on long durations reads events[0], and LobeFigures
  // takes the centre from events[1].
  card.heights.push_back(0);
  card.heights.insert(card.heights.end(), options.checkingHeights.begin(),
                      options.checkingHeights.end());
  card.intake = LobeFigures(intake, card.heights, options, true);
  card.exhaust = LobeFigures(exhaust, card.heights, options, false);

  if (crank) {
    // The file's own TDC: the intake's centre after it, the exhaust's before it.
    card.icl = NearTdc(CrankPerCam * card.intake.centre);
    // The sign is turned because this centreline counts before TDC: an exhaust centre at 303 gives
    // -606, folded to 114. With an intake centre at 53, icl is 106 and lsa is (106 + 114) / 2 =
    // 110.
    card.ecl = NearTdc(-CrankPerCam * card.exhaust.centre);
    card.lsa = (card.icl + card.ecl) / CrankPerCam;
  } else {
    // Takes the shorter way round the turn: centres at 100 and 350 are 250 apart one way and 110
    // the other, so lsa is 110.
    const double apart = AngleInTurn(card.exhaust.centre - card.intake.centre);
    card.lsa = std::min(apart, TurnOfDegrees - apart);
    // Without a given centreline the intake sits at lsa, which makes ecl equal to it and the
    // advance 0. Given 106 with an lsa of 110, ecl is 114 and the advance 4.
    card.icl = options.intakeCentreline.value_or(card.lsa);
    card.ecl = CrankPerCam * card.lsa - card.icl;
  }
  card.advance = card.lsa - card.icl;
  AddEvents(card.intake, card.icl, true);
  AddEvents(card.exhaust, card.ecl, false);
  for (std::size_t i = 0; i < card.heights.size(); ++i) {
    // One figure counts before TDC and the other after it, so their sum is how long both valves
    // are open. 4 and -10 give -6, stored as no overlap; a sum of exactly 0 is kept as 0.
    const double overlap = card.intake.events[i].opens + card.exhaust.events[i].closes;
    card.overlap.push_back(overlap < 0 ? std::nullopt : std::optional<double>(overlap));
  }
  // Folding waits until AddEvents is done, since a centre moved by a turn would put its distances
  // to the flanks out by 720 crank degrees.
  if (intake.angles.Turn()) card.intake.centre = AngleInTurn(card.intake.centre);
  if (exhaust.angles.Turn()) card.exhaust.centre = AngleInTurn(card.exhaust.centre);
  for (const bool isIntake : {true, false}) {
    const CardLobe& lobe = isIntake ? intake : exhaust;
    const double open = (isIntake ? card.intake : card.exhaust).events[0].duration;
    // A lobe already marked as crank degrees is passed over. One that spans 260 in unmarked crank
    // degrees would be doubled to 520 and be caught here. The card is still made.
    if (!lobe.crankDegrees && open > LongestValveOpening) {
      card.warnings.push_back(
          {isIntake, lobe.angles.LineOf(lobe.peakIndex),
           std::string("the ") + LobeName(isIntake) + " lobe lasts " + CardDegrees(open) +
               " crank degrees at zero lift, more than a four-stroke's valve (360): if its "
               "angles are crank degrees, add --crank-degrees"});
    }
  }
  if (SameLobe(intake, exhaust)) {
    card.warnings.push_back({false, exhaust.angles.LineOf(exhaust.peakIndex),
                             "the exhaust lobe is the intake lobe: the same file and column "
                             "twice?"});
  }
  return card;
}

std::string CardDegrees(double degrees) {
  // Rounding first decides the form: 109.96 becomes 1100 tenths and prints as 110, while 106.2
  // keeps its decimal.
  const double tenths = std::round(degrees * 10);
  char text[64];
  if (std::fmod(tenths, 10) == 0) {
    std::snprintf(text, sizeof text, "%.0f", tenths / 10 + 0.0);
  } else {
    std::snprintf(text, sizeof text, "%.1f", tenths / 10);
  }
  const std::string shown = text;
  return shown == "-0" ? "0" : shown;
}

std::string CardEvent(double degrees, const char* before, const char* after) {
  const std::string shown = CardDegrees(degrees);
  // The side is chosen from the rounded text, not the number: -4 with BTDC and ATDC reads "4
  // ATDC", but -0.04 has rounded to 0 and reads "0 BTDC".
  if (shown.front() == '-') return shown.substr(1) + " " + after;
  return shown + " " + before;
}

std::vector<std::string> CardFileLines(const std::string& intakeName,
                                       const std::string& exhaustName,
                                       std::optional<std::size_t> intakeColumn,
                                       std::optional<std::size_t> exhaustColumn) {
  // A file without a chosen column gets no note.
  const auto column = [](std::optional<std::size_t> lift) {
    return lift ? " (column " + std::to_string(*lift) + ")" : std::string();
  };
  return {"intake: " + QuotedName(intakeName) + column(intakeColumn),
          "exhaust: " + QuotedName(exhaustName) + column(exhaustColumn)};
}

std::vector<CardRow> CardRows(const CamCard& card) {
  std::vector<CardRow> rows;
  // The first row is the heading. An empty third cell elsewhere marks a figure that belongs to the
  // whole card, and CardLines relies on that.
  rows.push_back({"", "intake", "exhaust"});
  // The pointer to member picks the same field from both lobes, so a row can't mix two figures.
  auto lifts = [&](const char* label, double CardLobeFigures::*lift) {
    rows.push_back({label, LiftText(card.intake.*lift), LiftText(card.exhaust.*lift)});
  };
  lifts("lobe lift", &CardLobeFigures::lobeLift);
  lifts("valve lift", &CardLobeFigures::valveLift);
  lifts("net valve lift", &CardLobeFigures::netValveLift);
  for (std::size_t i = 0; i < card.heights.size(); ++i) {
    rows.push_back({"duration at " + ShortNumber(card.heights[i]),
                    CardDegrees(card.intake.events[i].duration),
                    CardDegrees(card.exhaust.events[i].duration)});
  }
  rows.push_back(
      {"centre (cam degrees)", CardDegrees(card.intake.centre), CardDegrees(card.exhaust.centre)});
  for (std::size_t i = 0; i < card.heights.size(); ++i) {
    const LobeEvents& in = card.intake.events[i];
    const LobeEvents& ex = card.exhaust.events[i];
    const std::string at = " at " + ShortNumber(card.heights[i]);
    // The pairs follow AddEvents' signs: the first name is for a positive figure, the second for a
    // negative one. Swapping a pair would put the event on the wrong side of its dead centre.
    rows.push_back(
        {"opens" + at, CardEvent(in.opens, "BTDC", "ATDC"), CardEvent(ex.opens, "BBDC", "ABDC")});
    rows.push_back({"closes" + at, CardEvent(in.closes, "ABDC", "BBDC"),
                    CardEvent(ex.closes, "ATDC", "BTDC")});
  }
  for (std::size_t i = 0; i < card.heights.size(); ++i) {
    rows.push_back({"overlap at " + ShortNumber(card.heights[i]),
                    card.overlap[i] ? CardDegrees(*card.overlap[i]) : "none", ""});
  }
  rows.push_back({"lobe separation (cam degrees)", CardDegrees(card.lsa), ""});
  rows.push_back({"intake centreline", CardDegrees(card.icl) + " ATDC", ""});
  rows.push_back({"exhaust centreline", CardDegrees(card.ecl) + " BTDC", ""});
  rows.push_back({"advance", CardDegrees(card.advance), ""});
  return rows;
}

std::vector<std::string> CardLines(const CamCard& card) {
  const std::vector<CardRow> rows = CardRows(card);
  std::size_t labelWidth = 0, intakeWidth = 0;
  for (const auto& row : rows) {
    labelWidth = std::max(labelWidth, row[0].size());
    // A figure for the whole card has nothing to its right, so a long one doesn't widen the intake
    // column.
    if (!row[2].empty()) intakeWidth = std::max(intakeWidth, row[1].size());
  }
  std::vector<std::string> lines;
  for (const auto& row : rows) {
    // The last cell of a line is left unpadded, so padding adds no trailing blanks.
    std::string line = Padded(row[0], labelWidth + 2) +
                       (row[2].empty() ? row[1] : Padded(row[1], intakeWidth + 2) + row[2]);
    lines.push_back(std::move(line));
  }
  return lines;
}

// Figures go out unrounded and keep their signs, where CardRows rounds them and names the side. A
// reader of opens and closes needs AddEvents' sign rule.
FigureJson CardJson(const CamCard& card) {
  auto lobe = [](const CardLobeFigures& figures) {
    FigureJson events = FigureJson::array();
    for (const LobeEvents& e : figures.events) {
      events.push_back({{"height", e.height},
                        {"opening", e.opening},
                        {"closing", e.closing},
                        {"duration", e.duration},
                        {"opens", e.opens},
                        {"closes", e.closes}});
    }
    return FigureJson{{"lobe_lift", figures.lobeLift},
                      {"valve_lift", figures.valveLift},
                      {"net_valve_lift", figures.netValveLift},
                      {"centre", figures.centre},
                      {"events", std::move(events)}};
  };
  FigureJson overlap = FigureJson::array();
  for (std::size_t i = 0; i < card.heights.size(); ++i) {
    // A height without overlap keeps its entry, with a default FigureJson for the degrees, so the
    // list still matches the heights.
    overlap.push_back({{"height", card.heights[i]},
                       {"degrees", card.overlap[i] ? FigureJson(*card.overlap[i]) : FigureJson()}});
  }
  return FigureJson{{"intake", lobe(card.intake)},
                    {"exhaust", lobe(card.exhaust)},
                    {"overlap", std::move(overlap)},
                    {"lsa", card.lsa},
                    {"icl", card.icl},
                    {"ecl", card.ecl},
                    {"advance", card.advance}};
}

}  // namespace liftconv
