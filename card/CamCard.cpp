#include "card/CamCard.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "rig/LobeShape.h"
#include "text/PersonNumbers.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

constexpr double CrankPerCam = 2;
constexpr double TurnOfDegrees = 360;
constexpr double HalfTurn = 180;
// Two steps count as one when they differ by less than this part of the larger: a rig's even
// column angles give their step through a division.
constexpr double SameStepPart = 1e-9;

// The fractional index (as though the values ran on past their ends) where a flank crosses the
// height, walking out from the peak by `direction`; none when the values end first. A turn's
// values run on round the turn.
std::optional<double> Crossing(const CardLobe& lobe, double height, int direction) {
  const LiftProfile& v = lobe.values;
  const std::size_t n = v.size();
  const std::size_t steps =
      lobe.turn ? n - 1 : (direction < 0 ? lobe.peakIndex : n - 1 - lobe.peakIndex);
  double previous = v[lobe.peakIndex];
  for (std::size_t k = 1; k <= steps; ++k) {
    const std::size_t index =
        direction < 0 ? (lobe.peakIndex + n - k % n) % n : (lobe.peakIndex + k) % n;
    const double value = v[index];
    if (value <= height) {
      const double fraction = (previous - height) / (previous - value);
      const double distance = static_cast<double>(k - 1) + fraction;
      return static_cast<double>(lobe.peakIndex) + direction * distance;
    }
    previous = value;
  }
  return std::nullopt;
}

const char* LobeName(bool intake) {
  return intake ? "the intake lobe" : "the exhaust lobe";
}

CardLobeFigures LobeFigures(const CardLobe& lobe, const std::vector<double>& heights,
                            const CardOptions& options, bool intake) {
  CardLobeFigures figures;
  figures.lobeLift = lobe.values[lobe.peakIndex];
  figures.valveLift = figures.lobeLift * options.rockerRatio;
  // A lash that takes up the whole valve lift leaves no valve motion to tell.
  if (options.lash >= figures.valveLift) {
    throw CardError(std::string(LobeName(intake)) + "'s valve lift (" +
                    PersonNumber(figures.valveLift) + ") is not above the lash (" +
                    PersonNumber(options.lash) + "): no net valve lift");
  }
  figures.netValveLift = figures.valveLift - options.lash;
  for (double height : heights)
    figures.events.push_back(LobeFlanks(lobe, height, LobeName(intake)));
  figures.centre = LobeCentre(lobe, heights.size() > 1 ? &figures.events[1] : nullptr);
  return figures;
}

// An angle round the turn, from 0 up to 360.
double RoundTurn(double degrees) {
  const double turned = std::fmod(degrees, TurnOfDegrees);
  return turned < 0 ? turned + TurnOfDegrees : turned;
}

void AddEvents(CardLobeFigures& lobe, double centreline, bool intake) {
  for (LobeEvents& e : lobe.events) {
    const double before = CrankPerCam * (lobe.centre - e.opening);
    const double after = CrankPerCam * (e.closing - lobe.centre);
    if (intake) {
      e.opens = before - centreline;
      e.closes = after + centreline - HalfTurn;
    } else {
      e.opens = before + centreline - HalfTurn;
      e.closes = after - centreline;
    }
  }
}

std::string LiftText(double lift) {
  return FixedPersonNumber(lift, 4);
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

LobeEvents LobeFlanks(const CardLobe& lobe, double height, const std::string& lobeName) {
  const std::string at = ShortNumber(height);
  if (!(lobe.values[lobe.peakIndex] > height))
    throw CardError(lobeName + " does not reach " + at + ": no events at " + at);
  const std::optional<double> opening = Crossing(lobe, height, -1);
  const std::optional<double> closing = Crossing(lobe, height, +1);
  if (!opening || !closing) {
    throw CardError(lobeName + " does not come back down to " + at + " on its " +
                    (opening ? "closing" : "opening") + " side within the file: no events at " +
                    at);
  }
  LobeEvents events;
  events.height = height;
  events.opening = lobe.firstAngle + *opening * lobe.step;
  events.closing = lobe.firstAngle + *closing * lobe.step;
  events.duration = CrankPerCam * (events.closing - events.opening);
  return events;
}

double LobeCentre(const CardLobe& lobe, const LobeEvents* firstHeight) {
  if (firstHeight) return (firstHeight->opening + firstHeight->closing) / 2;
  return lobe.firstAngle + static_cast<double>(lobe.peakIndex) * lobe.step;
}

std::optional<CardLobe> CardLobeOf(const RigConversion& conversion, const RigRequest& request) {
  RequireLobe(conversion.tables.profile, "a cam card");
  CardLobe lobe;
  lobe.turn = conversion.turnedDegrees.has_value();
  if (lobe.turn) {
    lobe.step = 1;
  } else if (request.resampleStep) {
    lobe.step = *request.resampleStep;
  } else if (conversion.degreesPerLine) {
    lobe.step = *conversion.degreesPerLine;
  } else {
    return std::nullopt;
  }
  lobe.values = conversion.tables.profile;
  lobe.peakIndex = conversion.tables.peakIndex;
  lobe.firstAngle = conversion.firstAngle + conversion.turnedDegrees.value_or(0);
  return lobe;
}

CamCard MakeCamCard(const CardLobe& intake, const CardLobe& exhaust, const CardOptions& options) {
  if (std::fabs(intake.step - exhaust.step) > SameStepPart * std::max(intake.step, exhaust.step)) {
    throw CardError("the two files have different steps: " + PersonNumber(intake.step) + " and " +
                    PersonDegrees(exhaust.step));
  }
  CamCard card;
  card.heights.push_back(0);
  card.heights.insert(card.heights.end(), options.checkingHeights.begin(),
                      options.checkingHeights.end());
  card.intake = LobeFigures(intake, card.heights, options, true);
  card.exhaust = LobeFigures(exhaust, card.heights, options, false);

  const double apart = RoundTurn(card.exhaust.centre - card.intake.centre);
  card.lsa = std::min(apart, TurnOfDegrees - apart);
  card.icl = options.intakeCentreline.value_or(card.lsa);
  card.ecl = CrankPerCam * card.lsa - card.icl;
  card.advance = card.lsa - card.icl;
  AddEvents(card.intake, card.icl, true);
  AddEvents(card.exhaust, card.ecl, false);
  for (std::size_t i = 0; i < card.heights.size(); ++i) {
    const double overlap = card.intake.events[i].opens + card.exhaust.events[i].closes;
    card.overlap.push_back(overlap < 0 ? std::nullopt : std::optional<double>(overlap));
  }
  if (intake.turn) card.intake.centre = RoundTurn(card.intake.centre);
  if (exhaust.turn) card.exhaust.centre = RoundTurn(card.exhaust.centre);
  return card;
}

std::string CardDegrees(double degrees) {
  const double tenths = std::round(degrees * 10);
  return FixedPersonNumber(tenths / 10, std::fmod(tenths, 10) == 0 ? 0 : 1);
}

std::string CardEvent(double degrees, const char* before, const char* after) {
  const std::string shown = CardDegrees(degrees);
  if (shown.front() == '-') return shown.substr(1) + " " + after;
  return shown + " " + before;
}

std::vector<std::string> CardFileLines(const std::string& intakeName,
                                       const std::string& exhaustName,
                                       std::optional<std::size_t> intakeColumn,
                                       std::optional<std::size_t> exhaustColumn) {
  return {"intake: " + QuotedName(intakeName) + LobeColumn(intakeColumn),
          "exhaust: " + QuotedName(exhaustName) + LobeColumn(exhaustColumn)};
}

std::string LobeColumn(std::optional<std::size_t> liftColumn) {
  return liftColumn ? " (column " + std::to_string(*liftColumn) + ")" : std::string();
}

std::vector<CardRow> CardRows(const CamCard& card) {
  std::vector<CardRow> rows;
  rows.push_back({"", "intake", "exhaust"});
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
    if (!row[2].empty()) intakeWidth = std::max(intakeWidth, row[1].size());
  }
  std::vector<std::string> lines;
  for (const auto& row : rows) {
    std::string line = Padded(row[0], labelWidth + 2) +
                       (row[2].empty() ? row[1] : Padded(row[1], intakeWidth + 2) + row[2]);
    lines.push_back(std::move(line));
  }
  return lines;
}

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
