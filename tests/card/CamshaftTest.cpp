// A whole camshaft held to a made-up shaft worked out by hand: harmonic lobes whose centres are
// set from a firing order, one lobe moved by a known angle, one ground low, one with a known
// bump on its base circle; the names, firing orders and refusals; the tables told.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "card/Camshaft.h"
#include "card/CamshaftText.h"
#include "rig/RigConversion.h"
#include "tests/support/CardLobes.h"

namespace liftconv {
namespace {

using testing::StraightLobe;

constexpr double Step = 0.5;
constexpr double Width = 140;
constexpr double Lift = 8;

CardLobe TurnLobe(double centre, double lift = Lift, double bump = 0) {
  return testing::HarmonicTurnLobe(centre, Width, lift, Step, bump);
}

// Firing order 1,3,4,2: cylinder 1's intake at 100, each next in the order's 90 degrees on, each
// exhaust 110 before its intake. Along the shaft 1i 1e 2i 2e 3i 3e 4i 4e:
//   centres 100, 350, 10, 260, 190, 80, 280, 170
//   phases against 1i: 0, -110, -90, 160, 90, -20, 180, 70
// 3e is moved 1.3 degrees late, 2i ground 0.4 low, 4e has a base bump of 0.03.
const double Centres[] = {100, 350, 10, 260, 190, 80, 280, 170};
const double Phases[] = {0, -110, -90, 160, 90, -20, 180, 70};
constexpr std::size_t Moved = 5, Low = 2, Bumped = 7;
constexpr double MovedBy = 1.3, LowBy = 0.4, Bump = 0.03;

std::vector<CardLobe> Shaft(bool faults = true) {
  std::vector<CardLobe> lobes;
  for (std::size_t i = 0; i < 8; ++i) {
    const bool f = faults;
    lobes.push_back(TurnLobe(Centres[i] + (f && i == Moved ? MovedBy : 0),
                             Lift - (f && i == Low ? LowBy : 0), f && i == Bumped ? Bump : 0));
  }
  return lobes;
}

CamshaftOptions FiringOptions() {
  CamshaftOptions options;
  options.card.checkingHeights = {1.27, 0.5};
  options.card.rockerRatio = 1.5;
  options.names = ParseLobeNames("1i,1e,2i,2e,3i,3e,4i,4e");
  options.firingOrder = {1, 3, 4, 2};
  options.phaseTolerance = 0.5;
  options.maxDeviation = 0.1;
  return options;
}

// Half a harmonic lobe's duration at height h, in cam degrees: W/2 less the run x from its edge,
// where lift/2 (1 - cos(2 pi x / W)) = h.
double HalfDuration(double h, double lift) {
  return Width / 2 - Width / (2 * std::numbers::pi) * std::acos(1 - 2 * h / lift);
}

TEST(Camshaft, MadeUpShaftHoldsToItsClosedForms) {
  const std::vector<CardLobe> lobes = Shaft();
  const CamshaftOptions options = FiringOptions();
  const Camshaft shaft = MakeCamshaft(lobes, options, Shaft(false));
  ASSERT_EQ(shaft.lobes.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const ShaftLobe& l = shaft.lobes[i];
    const double moved = i == Moved ? MovedBy : 0;
    EXPECT_NEAR(l.centre, Centres[i] + moved, 0.05);
    EXPECT_NEAR(l.phase, ShortWayRound(Phases[i] + moved), 0.05);
    ASSERT_TRUE(l.expected && l.error);
    // 4i is half a turn on: its expected phase is +180, the short way round's upper end.
    EXPECT_NEAR(*l.expected, Phases[i], 1e-9);
    EXPECT_NEAR(*l.error, moved, 0.05);
    const double lift = i == Low ? Lift - LowBy : Lift;
    EXPECT_NEAR(l.peakLift, lift, 2e-4);
    ASSERT_EQ(l.durations.size(), 2u);
    EXPECT_NEAR(l.durations[0], 4 * HalfDuration(1.27, lift), 0.1);
    EXPECT_NEAR(l.durations[1], 4 * HalfDuration(0.5, lift), 0.1);
    ASSERT_TRUE(l.runout);
    EXPECT_NEAR(*l.runout, i == Bumped ? Bump : 0, 0.001);
    ASSERT_TRUE(l.deviation);
    // Against the master at their centres: the low lobe by its whole 0.4 at the nose, the bump
    // by its height; the others within the straight-line reading of the master between lines.
    const double deviation = i == Low ? -LowBy : i == Bumped ? Bump : 0;
    EXPECT_NEAR(l.deviation->largest, deviation, 0.001);
    EXPECT_EQ(l.beyondPhase, i == Moved);
    EXPECT_EQ(l.deviation->beyond, i == Low);
  }
  EXPECT_NEAR(shaft.lobes[Low].deviation->angle, Centres[Low], 1e-9);

  // The moved lobe and the low lobe are warned, no other.
  ASSERT_EQ(shaft.warnings.size(), 2u);
  EXPECT_EQ(shaft.warnings[0].lobe, Low);
  EXPECT_EQ(shaft.warnings[0].message,
            "lobe 3 (2i): deviates from the master by -0.4000000000 at 10 degrees, more than 0.1");
  EXPECT_EQ(shaft.warnings[1].lobe, Moved);
  EXPECT_EQ(shaft.warnings[1].message,
            "lobe 6 (3e): phase -18.7 cam degrees, expected -20: 1.3 off, more than 0.5");

  // The spreads: the low lobe lowest in lift and shortest; the first full lobe at the top.
  EXPECT_EQ(shaft.peakLift.lowLobe, Low);
  EXPECT_EQ(shaft.peakLift.highLobe, 0u);
  EXPECT_NEAR(shaft.peakLift.Spread(), LowBy, 1e-9);
  ASSERT_EQ(shaft.durations.size(), 2u);
  EXPECT_EQ(shaft.durations[0].lowLobe, Low);
  EXPECT_NEAR(shaft.durations[0].Spread(),
              4 * (HalfDuration(1.27, Lift) - HalfDuration(1.27, Lift - LowBy)), 0.1);

  // A card for each cylinder, as MakeCamCard makes it on the cylinder's pair; cylinder 3's
  // exhaust moved late by 1.3 closes its separation to 108.7.
  ASSERT_EQ(shaft.cylinders.size(), 4u);
  for (std::size_t c = 0; c < 4; ++c) {
    const ShaftCylinder& cylinder = shaft.cylinders[c];
    EXPECT_EQ(cylinder.cylinder, c + 1);
    EXPECT_EQ(cylinder.intakeLobe, 2 * c);
    EXPECT_EQ(cylinder.exhaustLobe, 2 * c + 1);
    EXPECT_EQ(CardJson(cylinder.card),
              CardJson(MakeCamCard(lobes[2 * c], lobes[2 * c + 1], options.card)));
    EXPECT_NEAR(cylinder.card.lsa, c == 2 ? 110 - MovedBy : 110, 0.05);
  }
}

TEST(Camshaft, ExpectedPhasesFromTheFiringOrderOrGivenAlike) {
  const std::vector<CardLobe> lobes = Shaft();
  // No names: eight lobes of a four are taken as 1i,1e,2i,2e,... along the shaft.
  CamshaftOptions unnamed = FiringOptions();
  unnamed.names.clear();
  // The phases given as the centres themselves: each taken against the first.
  CamshaftOptions given = FiringOptions();
  given.firingOrder.clear();
  given.phases.assign(std::begin(Centres), std::end(Centres));
  const Camshaft named = MakeCamshaft(lobes, FiringOptions());
  for (const CamshaftOptions* options : {&unnamed, &given}) {
    const Camshaft shaft = MakeCamshaft(lobes, *options);
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_NEAR(*shaft.lobes[i].expected, Phases[i], 1e-9) << i;
      EXPECT_EQ(shaft.lobes[i].beyondPhase, i == Moved) << i;
    }
    EXPECT_EQ(shaft.cylinders.size(), 4u);
  }
  // Lobe one need not be cylinder 1's intake: the phases are against whichever it is. With 1e
  // first, the shaft turned on by 110: 1i +110, 3i +200 = -160.
  const std::vector<LobeName> names = ParseLobeNames("1e,1i,3i,3e");
  const std::vector<double> expected = ExpectedPhases(names, {1, 3, 4, 2}, -110);
  const std::vector<double> byHand = {0, 110, -160, 90};
  for (std::size_t i = 0; i < byHand.size(); ++i) EXPECT_NEAR(expected[i], byHand[i], 1e-9) << i;
  EXPECT_EQ(named.lobes[1].name, (LobeName{1, Valve::Exhaust}));
}

TEST(Camshaft, NamesAndFiringOrdersAsWritten) {
  EXPECT_EQ(ParseLobeNames("1i,12e"),
            (std::vector<LobeName>{{1, Valve::Intake}, {12, Valve::Exhaust}}));
  EXPECT_EQ(ParseFiringOrder("1,5,3,6,2,4"), (std::vector<std::size_t>{1, 5, 3, 6, 2, 4}));
  EXPECT_EQ(ParseFiringOrder("1"), (std::vector<std::size_t>{1}));
  EXPECT_EQ(LobeTitle(2, LobeName{2, Valve::Exhaust}), "lobe 3 (2e)");
  EXPECT_EQ(LobeTitle(0, std::nullopt), "lobe 1");
  struct Refused {
    bool firing;  // ParseFiringOrder, else ParseLobeNames
    const char* text;
    const char* message;
  };
  const Refused rows[] = {
      {false, "1i,,2e", "an empty lobe's name: a cylinder from 1 and i or e, as 2i"},
      {false, "", "an empty lobe's name: a cylinder from 1 and i or e, as 2i"},
      {false, "0i", "'0i' is not a lobe's name: a cylinder from 1 and i or e, as 2i"},
      {false, "1x", "'1x' is not a lobe's name: a cylinder from 1 and i or e, as 2i"},
      {false, "i", "'i' is not a lobe's name: a cylinder from 1 and i or e, as 2i"},
      {false, "1I", "'1I' is not a lobe's name: a cylinder from 1 and i or e, as 2i"},
      {false, " 1i", "' 1i' is not a lobe's name: a cylinder from 1 and i or e, as 2i"},
      {false, "+1i", "'+1i' is not a lobe's name: a cylinder from 1 and i or e, as 2i"},
      {false, "99999999999999999999999i",
       "'99999999999999999999999i' is not a lobe's name: a cylinder from 1 and i or e, as 2i"},
      {true, "1,3,3,2",
       "cylinder 3 comes twice: a firing order holds each cylinder from 1 to 4 once"},
      {true, "1,3,5,2",
       "cylinder 5 is not one of 4: a firing order holds each cylinder from 1 to 4 once"},
      {true, "2",
       "cylinder 2 is not one of 1: a firing order holds each cylinder from 1 to 1 once"},
      {true, "1,x", "'x' is not a cylinder's number"},
      {true, "1,0", "'0' is not a cylinder's number"},
      {true, "", "'' is not a cylinder's number"},
      {true, "1,2,", "'' is not a cylinder's number"},
  };
  for (const Refused& row : rows) {
    SCOPED_TRACE(row.text);
    try {
      if (row.firing) {
        ParseFiringOrder(row.text);
      } else {
        ParseLobeNames(row.text);
      }
      ADD_FAILURE() << "not refused";
    } catch (const CamshaftError& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
  }
}

TEST(Camshaft, ShaftsThatHaveNoFiguresAreRefused) {
  const std::vector<CardLobe> eight = Shaft(false);
  const std::vector<CardLobe> six(eight.begin(), eight.begin() + 6);
  CardLobe fine = eight[1];
  fine.step = 0.25;
  std::vector<CardLobe> steps = eight;
  steps[2] = fine;
  struct Refused {
    const char* what;
    std::vector<CardLobe> lobes;
    std::string names;
    std::vector<std::size_t> order;
    std::vector<double> phases;
    std::optional<double> tolerance;
    std::vector<CardLobe> master;
    const char* message;
  };
  const std::string all = "1i,1e,2i,2e,3i,3e,4i,4e";
  const Refused rows[] = {
      {"no lobes", {}, "", {}, {}, {}, {}, "no lobes"},
      {"steps", steps, "", {}, {}, {}, {}, "lobe 3 is read every 0.25 degrees, lobe 1 every 0.5"},
      {"master's steps",
       eight,
       "",
       {},
       {},
       {},
       steps,
       "the master's lobe 3 is read every 0.25 degrees, lobe 1 every 0.5"},
      {"master's count", eight, "", {}, {}, {}, six, "the master shaft has 6 lobes, the shaft 8"},
      {"names", six, all, {}, {}, {}, {}, "8 names for 6 lobes"},
      {"phases' count", eight, "", {}, {0, 90}, {}, {}, "2 expected phases for 8 lobes"},
      {"both",
       eight,
       "",
       {1, 3, 4, 2},
       {0},
       {},
       {},
       "the expected phases come from the firing order or are given, not both"},
      {"tolerance alone",
       eight,
       "",
       {},
       {},
       0.5,
       {},
       "a phase tolerance needs the expected phases: a firing order or the phases"},
      {"count",
       six,
       "",
       {1, 3, 4, 2},
       {},
       {},
       {},
       "6 lobes do not fit a firing order of 4 cylinders: 8 are 1i,1e,2i,2e,..., or name them"},
      {"named short",
       eight,
       "1i,1e,2i,2e",
       {1, 3, 4, 2},
       {},
       {},
       {},
       "the firing order needs every lobe's cylinder: 4 of 8 lobes are named"},
      {"outside",
       eight,
       "1i,1e,2i,2e,3i,3e,4i,5e",
       {1, 3, 4, 2},
       {},
       {},
       {},
       "lobe 8 (5e) is of cylinder 5, not one of the firing order's 4"},
      {"cylinder left",
       six,
       "1i,1e,2i,2e,3i,3e",
       {1, 3, 4, 2},
       {},
       {},
       {},
       "cylinder 4 of the firing order has no lobe"},
      {"no pair",
       eight,
       "2i,1i,2e,2e,3i,3e,4i,4e",
       {1, 3, 4, 2},
       {},
       {},
       {},
       "cylinder 1 has no exhaust lobe to set the others' exhausts from their intakes"},
  };
  for (const Refused& row : rows) {
    SCOPED_TRACE(row.what);
    CamshaftOptions options;
    if (!row.names.empty()) options.names = ParseLobeNames(row.names);
    options.firingOrder = row.order;
    options.phases = row.phases;
    options.phaseTolerance = row.tolerance;
    try {
      MakeCamshaft(row.lobes, options, row.master);
      ADD_FAILURE() << "not refused";
    } catch (const CamshaftError& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
  }
  // A checking height a lobe does not reach, named as the tables name it; a cylinder with no
  // card, named before the card's reason.
  CamshaftOptions high;
  high.card.checkingHeights = {7.9};
  high.names = ParseLobeNames("1i,1e,2i");
  std::vector<CardLobe> low = eight;
  low[2] = TurnLobe(Centres[2], 7.5);
  try {
    MakeCamshaft(low, high, {});
    ADD_FAILURE() << "not refused";
  } catch (const CardError& e) {
    EXPECT_STREQ(e.what(), "lobe 3 (2i) does not reach 7.9: no events at 7.9");
  }
  std::vector<CardLobe> raised = eight;
  for (double& v : raised[1].values) v += 0.1;  // a base circle that never comes down to zero
  try {
    MakeCamshaft(raised, FiringOptions());
    ADD_FAILURE() << "not refused";
  } catch (const CardError& e) {
    EXPECT_STREQ(e.what(),
                 "cylinder 1: the exhaust lobe does not come back down to 0 on its opening side "
                 "within the file: no events at 0");
  }
}

TEST(Camshaft, ShortWayRoundAndDegreesForPeople) {
  const double rounds[][2] = {{190, -170}, {-180, 180},   {180, 180},  {540, 180},
                              {-30, -30},  {359.5, -0.5}, {-190, 170}, {0, 0}};
  for (const auto& r : rounds) EXPECT_EQ(ShortWayRound(r[0]), r[1]) << r[0];
  EXPECT_EQ(ShaftDegrees(1.2999999), "1.3");
  EXPECT_EQ(ShaftDegrees(-0.004), "0");
  EXPECT_EQ(ShaftDegrees(-110.25), "-110.25");
  EXPECT_EQ(ShaftDegrees(89.996), "90");
}

TEST(Camshaft, TablesAndJsonOfAPairWorkedByHand) {
  // Lobes of straight flanks a degree a line (not a turn), where the crossings are exact: the
  // intake up from 120 to 180 and down to 240, the exhaust 10, 70, 130, both lifting 10. At 5,
  // halfway up, each flank is 30 degrees in: durations 2 x 60 = 120 crank degrees, centres 180
  // and 70, the exhaust's phase -110. At 0.5 (5%) a flank is 3 degrees in from its edge and at 5
  // (50%) 30: the base circle starts 27 degrees beyond the 5% crossing, and is flat.
  const std::vector<CardLobe> lobes = {StraightLobe(120, 180, 240, 10),
                                       StraightLobe(10, 70, 130, 10)};
  CamshaftOptions options;
  options.card.checkingHeights = {5};
  options.names = ParseLobeNames("1i,1e");
  const Camshaft shaft = MakeCamshaft(lobes, options);
  const std::vector<std::string> expected = {
      "lobe  name  centre  phase  expected  error  peak lift  duration at 5  runout  deviation",
      "1     1i    180     0      -         -      10.0000    120            0.0000  -",
      "2     1e    70      -110   -         -      10.0000    120            0.0000  -",
      "",
      "               low      low lobe     high     high lobe    spread",
      "peak lift      10.0000  lobe 1 (1i)  10.0000  lobe 1 (1i)  0.0000",
      "duration at 5  120      lobe 1 (1i)  120      lobe 1 (1i)  0",
      "",
      // At 5, by hand (as the card's worked pair): IVO 50 ATDC, IVC 10 BBDC, EVO 10 ABDC,
      // EVC 50 BTDC, no overlap.
      "cylinder  intake  exhaust  LSA  ICL       ECL       IVO at 5  IVC at 5  EVO at 5  EVC at 5  "
      "overlap at 5",
      "1         lobe 1  lobe 2   110  110 ATDC  110 BTDC  50 ATDC   10 BBDC   10 ABDC   50 BTDC   "
      "none",
  };
  EXPECT_EQ(CamshaftLines(shaft), expected);
  EXPECT_EQ(CamshaftFileLines({{"a.txt", std::nullopt}, {"rig 1.csv", 3}}),
            (std::vector<std::string>{"lobe 1: a.txt", "lobe 2: 'rig 1.csv' (column 3)"}));

  const FigureJson j = CamshaftJson(shaft);
  EXPECT_EQ(j["lobes"][1]["name"], "1e");
  EXPECT_EQ(j["lobes"][1]["valve"], "exhaust");
  EXPECT_EQ(j["lobes"][1]["phase"], -110.0);
  EXPECT_TRUE(j["lobes"][1]["expected_phase"].is_null());
  EXPECT_EQ(j["lobes"][0]["durations"][0]["degrees"], 120.0);
  EXPECT_EQ(j["lobes"][0]["runout"], 0.0);
  EXPECT_TRUE(j["lobes"][0]["deviation"].is_null());
  EXPECT_EQ(j["spreads"]["durations"][0]["height"], 5.0);
  EXPECT_EQ(j["cylinders"][0]["exhaust_lobe"], 2);
  EXPECT_EQ(j["cylinders"][0]["card"], CardJson(shaft.cylinders[0].card));
}

// The shipped example, read as a rig's export is: each lobe's column of the one file, a whole
// turn. examples/make_camshaft.py sets every lobe 7.5 mm over 136 degrees, 3e 0.8 degrees late,
// 2i 0.15 mm low, a 0.02 bump on 4e's base circle, and a reading noise of up to 0.002.
TEST(Camshaft, ShippedExampleShowsWhatItWasMadeWith) {
  std::ifstream file(LIFTCONV_EXAMPLES "/camshaft.csv", std::ios::binary);
  std::stringstream read;
  read << file.rdbuf();
  std::string text;
  for (const char c : read.str()) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::vector<CardLobe> lobes;
  for (std::size_t column = 2; column <= 9; ++column) {
    RigRequest request;
    request.columns = LiftColumns{1, column};
    request.turn = true;
    request.resampleStep = 1.0;  // a turn is read a degree a line
    lobes.push_back(*CardLobeOf(ConvertRigText(text, '.', std::nullopt, request), request));
  }
  CamshaftOptions options;
  options.card.checkingHeights = {1.27};
  options.firingOrder = {1, 3, 4, 2};
  options.phaseTolerance = 0.5;
  const Camshaft shaft = MakeCamshaft(lobes, options);
  ASSERT_EQ(shaft.warnings.size(), 1u);
  EXPECT_EQ(shaft.warnings[0].lobe, 5u);
  EXPECT_NEAR(*shaft.lobes[5].error, 0.8, 0.05);
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(*shaft.lobes[i].error, i == 5 ? 0.8 : 0, 0.05);
    // The bump, give or take the noise's range of 0.004.
    EXPECT_NEAR(*shaft.lobes[i].runout, i == 7 ? 0.02 : 0, 0.0041);
  }
  EXPECT_EQ(shaft.peakLift.lowLobe, 2u);
  EXPECT_NEAR(shaft.peakLift.Spread(), 0.15, 0.005);
  EXPECT_NEAR(shaft.lobes[0].centre, 100, 0.05);
  EXPECT_EQ(shaft.cylinders.size(), 4u);
}

}  // namespace
}  // namespace liftconv
