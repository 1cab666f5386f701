// The cam card of a pair of lobes, held to cards worked out by hand: harmonic lobes in closed
// form, a lobe of straight flanks (where interpolation is exact), a pair round the turn's end.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "card/CamCard.h"
#include "core/LiftProfile.h"
#include "tests/support/CardLobes.h"

namespace liftconv {
namespace {

using testing::StraightLobe;

// A harmonic lobe, lift/2 (1 - cos), `width` cam degrees wide about `centre`, zero elsewhere,
// sampled every `step` degrees from 0 to `span`.
CardLobe HarmonicLobe(double centre, double width, double lift, double step = 0.25,
                      double span = 360) {
  CardLobe lobe;
  lobe.step = step;
  const auto count = static_cast<std::size_t>(std::lround(span / step)) + 1;
  lobe.angles = CurveAngles::Even(count, 0, step);
  for (std::size_t i = 0; i < count; ++i) {
    const double x = static_cast<double>(i) * step - (centre - width / 2);
    lobe.values.push_back(
        x > 0 && x < width ? lift / 2 * (1 - std::cos(2 * std::numbers::pi * x / width)) : 0.0);
  }
  lobe.peakIndex = static_cast<std::size_t>(std::lround(centre / step));
  return lobe;
}

// Every event sum the card promises: each lobe's opening and closing events and 180 make its
// duration, and the overlap is IVO + EVC.
void ExpectSumsHold(const CamCard& card) {
  for (std::size_t i = 0; i < card.heights.size(); ++i) {
    for (const CardLobeFigures* lobe : {&card.intake, &card.exhaust}) {
      const LobeEvents& e = lobe->events[i];
      EXPECT_NEAR(e.opens + e.closes + 180, e.duration, 1e-9) << "height " << card.heights[i];
    }
    const double overlap = card.intake.events[i].opens + card.exhaust.events[i].closes;
    if (overlap < 0) {
      EXPECT_FALSE(card.overlap[i].has_value());
    } else {
      ASSERT_TRUE(card.overlap[i].has_value());
      EXPECT_DOUBLE_EQ(*card.overlap[i], overlap);
    }
  }
  EXPECT_DOUBLE_EQ(card.ecl, 2 * card.lsa - card.icl);
  EXPECT_DOUBLE_EQ(card.advance, card.lsa - card.icl);
}

TEST(CamCard, HarmonicLobes110ApartStraightUpAndAdvanced) {
  // 140 cam degrees wide (280 crank at zero), 10 of lift; the intake's centre at 200 degrees,
  // the exhaust's 110 before it.
  const CardLobe intake = HarmonicLobe(200, 140, 10);
  const CardLobe exhaust = HarmonicLobe(90, 140, 10);
  // Where a flank crosses 1.27: x cam degrees in from the lobe's edge.
  const double x = 140 / (2 * std::numbers::pi) * std::acos(1 - 2 * 1.27 / 10);
  const double half = 140 - 2 * x;  // half the duration at 1.27, in crank degrees
  struct Row {
    std::optional<double> icl;
    double ivo0, ivc0, evo0, evc0;  // at zero, worked by hand
    double icl_, ecl;
  };
  const Row rows[] = {
      // ICL      IVO  IVC  EVO  EVC   ICL  ECL
      {{}, /**/ 30, 70, 70, 30, /**/ 110, 110},
      {106.0, /**/ 34, 66, 74, 26, /**/ 106, 114},
  };
  for (const Row& row : rows) {
    CardOptions options;
    options.checkingHeights = {1.27};
    options.intakeCentreline = row.icl;
    const CamCard card = MakeCamCard(intake, exhaust, options);
    SCOPED_TRACE(row.icl_);
    EXPECT_DOUBLE_EQ(card.lsa, 110);
    EXPECT_DOUBLE_EQ(card.icl, row.icl_);
    EXPECT_DOUBLE_EQ(card.ecl, row.ecl);
    EXPECT_DOUBLE_EQ(card.advance, 110 - row.icl_);
    EXPECT_NEAR(card.intake.centre, 200, 1e-9);
    EXPECT_NEAR(card.exhaust.centre, 90, 1e-9);
    const LobeEvents& in0 = card.intake.events[0];
    const LobeEvents& ex0 = card.exhaust.events[0];
    EXPECT_DOUBLE_EQ(in0.duration, 280);
    EXPECT_NEAR(in0.opens, row.ivo0, 1e-9);
    EXPECT_NEAR(in0.closes, row.ivc0, 1e-9);
    EXPECT_NEAR(ex0.opens, row.evo0, 1e-9);
    EXPECT_NEAR(ex0.closes, row.evc0, 1e-9);
    ASSERT_TRUE(card.overlap[0]);
    EXPECT_NEAR(*card.overlap[0], 60, 1e-9);
    // At 1.27, the interpolated crossing within a tenth of a crank degree of the closed form.
    const LobeEvents& in1 = card.intake.events[1];
    const LobeEvents& ex1 = card.exhaust.events[1];
    EXPECT_NEAR(in1.duration, 2 * half, 0.1);
    EXPECT_NEAR(in1.opens, half - row.icl_, 0.05);
    EXPECT_NEAR(in1.closes, half + row.icl_ - 180, 0.05);
    EXPECT_NEAR(ex1.opens, half + row.ecl - 180, 0.05);
    EXPECT_NEAR(ex1.closes, half - row.ecl, 0.05);
    EXPECT_FALSE(card.overlap[1]) << "at 1.27 the valves are never open together";
    ExpectSumsHold(card);
  }
}

TEST(CamCard, AnAsymmetricLobeTakesEachFlankOnItsOwn) {
  // Intake: up from 100 to its peak at 160, down to 240. At 2.5 (a quarter of its lift) it
  // opens at 115 and closes at 220: centre 167.5. Exhaust: 10, 70, 130; at 2.5: 25 and 115.
  CardOptions options;
  options.checkingHeights = {2.5};
  const CamCard card =
      MakeCamCard(StraightLobe(100, 160, 240, 10), StraightLobe(10, 70, 130, 10), options);
  EXPECT_DOUBLE_EQ(card.intake.centre, 167.5);
  EXPECT_DOUBLE_EQ(card.exhaust.centre, 70);
  EXPECT_DOUBLE_EQ(card.lsa, 97.5);
  // At zero the intake stands 135 crank degrees before its centre and 145 after it.
  const LobeEvents& in0 = card.intake.events[0];
  EXPECT_DOUBLE_EQ(in0.duration, 280);
  EXPECT_DOUBLE_EQ(in0.opens, 135 - 97.5);
  EXPECT_DOUBLE_EQ(in0.closes, 145 + 97.5 - 180);
  const LobeEvents& in1 = card.intake.events[1];
  EXPECT_DOUBLE_EQ(in1.opening, 115);
  EXPECT_DOUBLE_EQ(in1.closing, 220);
  EXPECT_DOUBLE_EQ(in1.duration, 210);
  EXPECT_DOUBLE_EQ(card.exhaust.events[1].closes, 90 - 97.5);  // 7.5 BTDC
  EXPECT_DOUBLE_EQ(*card.overlap[0], 37.5 + 22.5);
  ExpectSumsHold(card);
}

TEST(CamCard, CentresRoundTheTurnsEndAreTakenTheShortWay) {
  // Whole turns a degree apart: the intake's peak at 30 degrees (its opening flank runs back
  // past 0 to 320), the exhaust's at 280: 250 apart one way, 110 the other.
  auto turn = [](int peak, double first = 0) {
    CardLobe lobe;
    lobe.angles = CurveAngles::Even(360, first, 1);
    lobe.angles.SetTurn(true);
    for (int a = 0; a < 360; ++a) {
      const int x = ((a - peak + 70) % 360 + 360) % 360;  // degrees in from the lobe's edge
      lobe.values.push_back(x < 140 ? 5 * (1 - std::cos(2 * std::numbers::pi * x / 140)) : 0);
    }
    lobe.peakIndex = static_cast<std::size_t>(peak);
    return lobe;
  };
  const CamCard card = MakeCamCard(turn(30), turn(280), {});
  EXPECT_DOUBLE_EQ(card.lsa, 110);
  EXPECT_DOUBLE_EQ(card.intake.events[0].opening, -40);  // 320 degrees, reached round the end
  EXPECT_DOUBLE_EQ(card.intake.events[0].duration, 280);
  EXPECT_DOUBLE_EQ(card.intake.centre, 30);
  EXPECT_DOUBLE_EQ(card.exhaust.centre, 280);
  EXPECT_NEAR(card.intake.events[0].opens, 30, 1e-9);
  ExpectSumsHold(card);
  // A first angle past the turn's end is read round it.
  EXPECT_DOUBLE_EQ(MakeCamCard(turn(30, 400), turn(280), {}).intake.centre, 70);
}

TEST(CamCard, LiftsThroughTheRockerLessTheLash) {
  CardOptions options;
  options.rockerRatio = 1.5;
  options.lash = 0.3;
  const CamCard card = MakeCamCard(HarmonicLobe(200, 140, 10), HarmonicLobe(90, 140, 8), options);
  EXPECT_DOUBLE_EQ(card.intake.lobeLift, 10);
  EXPECT_DOUBLE_EQ(card.intake.valveLift, 15);
  EXPECT_DOUBLE_EQ(card.intake.netValveLift, 14.7);
  EXPECT_DOUBLE_EQ(card.exhaust.valveLift, 12);
  EXPECT_DOUBLE_EQ(card.exhaust.netValveLift, 11.7);
}

TEST(CamCard, PairsWithNoCard) {
  const CardLobe intake = HarmonicLobe(200, 140, 10);
  struct Row {
    CardLobe exhaust;
    std::vector<double> heights;
    const char* message;
  };
  CardLobe cut = HarmonicLobe(20, 140, 8);  // its opening flank starts before the file
  CardLobe raised = HarmonicLobe(90, 140, 8);
  for (double& v : raised.values) v += 0.01;  // a base circle not at zero
  const Row rows[] = {
      {HarmonicLobe(90, 140, 8), {1.27, 9}, "the exhaust lobe does not reach 9: no events at 9"},
      {HarmonicLobe(90, 140, 8), {8}, "the exhaust lobe does not reach 8: no events at 8"},
      {cut,
       {},
       "the exhaust lobe does not come back down to 0 on its opening side within the "
       "file: no events at 0; a lobe that runs on round the file's end is read whole as one turn "
       "(--turn)"},
      {raised,
       {1},
       "the exhaust lobe does not come back down to 0 on its opening side within "
       "the file: no events at 0; a base circle above zero lift is taken off with --zero-base"},

      {HarmonicLobe(90, 140, 8, 0.5),
       {},
       "the two files have different steps: 0.25 and 0.5 "
       "degrees"},
  };
  for (const Row& row : rows) {
    CardOptions options;
    options.checkingHeights = row.heights;
    try {
      MakeCamCard(intake, row.exhaust, options);
      ADD_FAILURE() << "no failure: " << row.message;
    } catch (const CardError& failure) {
      EXPECT_STREQ(failure.what(), row.message);
    }
  }
  // The intake is named as the intake.
  CardOptions high;
  high.checkingHeights = {9};
  try {
    MakeCamCard(HarmonicLobe(90, 140, 8), intake, high);
    ADD_FAILURE() << "no failure";
  } catch (const CardError& failure) {
    EXPECT_STREQ(failure.what(), "the intake lobe does not reach 9: no events at 9");
  }
}

TEST(CamCard, DegreesAndEventsAsPeopleReadThem) {
  struct Row {
    double degrees;
    const char* shown;
    const char* event;  // as an intake opening
  };
  const Row rows[] = {
      {70, "70", "70 BTDC"},     {35.44, "35.4", "35.4 BTDC"}, {-4, "-4", "4 ATDC"},
      {-0.04, "0", "0 BTDC"},    {109.96, "110", "110 BTDC"},  {-35.45, "-35.5", "35.5 ATDC"},
      {0.05, "0.1", "0.1 BTDC"}, {224.95, "225", "225 BTDC"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CardDegrees(row.degrees), row.shown) << row.degrees;
    EXPECT_EQ(CardEvent(row.degrees, "BTDC", "ATDC"), row.event) << row.degrees;
  }
}

// A lobe a cam degree a line from 0 to 360: up from `rise` to `lift` at `top`, flat to `end`,
// down to zero at `fall`.
CardLobe FlatTopped(int rise, int top, int end, int fall, double lift) {
  CardLobe lobe;
  lobe.angles = CurveAngles::Even(361, 0, 1);
  for (int a = 0; a <= 360; ++a) {
    double v = 0;
    if (a > rise && a < top) v = lift * (a - rise) / (top - rise);
    if (a >= top && a <= end) v = lift;
    if (a > end && a < fall) v = lift * (fall - a) / (fall - end);
    lobe.values.push_back(v);
  }
  lobe.peakIndex = static_cast<std::size_t>(end);  // the last of the flat top's values
  return lobe;
}

TEST(CamCard, FlatTopsCrankDegreesAndWarnings) {
  // Without a checking height the centre is the flat top's middle, not its last line: 60 and
  // 300. Read from crank degrees, the file's 0 is the TDC at overlap: ICL 2 x 60 = 120, ECL
  // 720 - 2 x 300 = 120, LSA 120; the intake opens 2 x 10 = 20 after TDC.
  CardLobe intake = FlatTopped(10, 50, 70, 110, 0.01417322834645669);
  CardLobe exhaust = FlatTopped(250, 290, 310, 350, 0.0136);
  const CamCard cam = MakeCamCard(intake, exhaust, {});
  EXPECT_EQ(cam.intake.centre, 60);
  EXPECT_EQ(cam.exhaust.centre, 300);
  EXPECT_EQ(cam.lsa, 120);  // the short way round either way
  EXPECT_TRUE(cam.warnings.empty());
  intake.crankDegrees = exhaust.crankDegrees = true;
  const CamCard crank = MakeCamCard(intake, exhaust, {});
  EXPECT_EQ(crank.icl, 120);
  EXPECT_EQ(crank.ecl, 120);
  EXPECT_EQ(crank.lsa, 120);
  EXPECT_EQ(crank.advance, 0);
  EXPECT_EQ(crank.intake.events[0].opens, -20);
  // The lifts to 12 significant digits: metres read as people read them.
  EXPECT_EQ(CardRows(crank)[1], (CardRow{"lobe lift", "0.0141732283465", "0.0136"}));
  // The file's own TDC leaves no centreline to give.
  CardOptions icl;
  icl.intakeCentreline = 106;
  EXPECT_THROW(MakeCamCard(intake, exhaust, icl), CardError);

  // Read as cam degrees, a lobe open for more than a crank turn is warned on its peak's line,
  // and an exhaust lobe that is the intake lobe too.
  const CardLobe wide = FlatTopped(0, 90, 110, 200, 5);  // 400 crank degrees at zero
  const CamCard warned = MakeCamCard(wide, wide, {});
  ASSERT_EQ(warned.warnings.size(), 3u);
  EXPECT_TRUE(warned.warnings[0].intake);
  EXPECT_EQ(warned.warnings[0].line, 111u);
  EXPECT_EQ(warned.warnings[0].message,
            "the intake lobe lasts 400 crank degrees at zero lift, more than a four-stroke's valve "
            "(360): if its angles are crank degrees, add --crank-degrees");
  EXPECT_FALSE(warned.warnings[2].intake);
  EXPECT_EQ(warned.warnings[2].message,
            "the exhaust lobe is the intake lobe: the same file and column twice?");
}

TEST(CamCard, TheCardAsATableAndAsJson) {
  CardOptions options;
  options.checkingHeights = {2.5};
  const CamCard card =
      MakeCamCard(StraightLobe(100, 160, 240, 10), StraightLobe(10, 70, 130, 10), options);
  const std::vector<std::string> expected = {
      "                               intake     exhaust",
      "lobe lift                      10         10",
      "valve lift                     10         10",
      "net valve lift                 10         10",
      "duration at 0                  280        240",
      "duration at 2.5                210        180",
      "centre (cam degrees)           167.5      70",
      "opens at 0                     37.5 BTDC  37.5 BBDC",
      "closes at 0                    62.5 ABDC  22.5 ATDC",
      "opens at 2.5                   7.5 BTDC   7.5 BBDC",
      "closes at 2.5                  22.5 ABDC  7.5 BTDC",
      "overlap at 0                   60",
      "overlap at 2.5                 0",
      "lobe separation (cam degrees)  97.5",
      "intake centreline              97.5 ATDC",
      "exhaust centreline             97.5 BTDC",
      "advance                        0",
  };
  EXPECT_EQ(CardLines(card), expected);
  // The table's rows are the lines' cells; a figure of the pair has no exhaust cell.
  const std::vector<CardRow> rows = CardRows(card);
  ASSERT_EQ(rows.size(), expected.size());
  EXPECT_EQ(rows[8], (CardRow{"closes at 0", "62.5 ABDC", "22.5 ATDC"}));
  EXPECT_EQ(rows.back(), (CardRow{"advance", "0", ""}));
  // The files named above the table: one export's lobes by their columns.
  EXPECT_EQ(CardFileLines("in.txt", "ex.txt", std::nullopt, std::nullopt),
            (std::vector<std::string>{"intake: in.txt", "exhaust: ex.txt"}));
  EXPECT_EQ(CardFileLines("rig 1.txt", "rig 1.txt", 2, 3),
            (std::vector<std::string>{"intake: 'rig 1.txt' (column 2)",
                                      "exhaust: 'rig 1.txt' (column 3)"}));
  const FigureJson json = CardJson(card);
  EXPECT_EQ(json["lsa"], 97.5);
  EXPECT_EQ(json["intake"]["events"][1]["opening"], 115);
  EXPECT_EQ(json["exhaust"]["events"][1]["closes"], -7.5);
  EXPECT_EQ(json["overlap"][1]["degrees"], 0);
}

}  // namespace
}  // namespace liftconv
