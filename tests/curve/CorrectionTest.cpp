// The grinder's loop: lobes aligned with the master at their best phase, their mean's error, and
// the next table, held to a simulated grinder and rig of the test's own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "curve/Correction.h"
#include "tests/support/RigCurves.h"

namespace liftconv {
namespace {

using testing::CosineLobe;

// The simulated shop. The master is a cosine lobe of 10 mm over 150 degrees, one line a degree
// over a whole turn (or a part of a turn at another step). The grinder follows a table as a
// wheel does: between the table's lines it runs a Catmull-Rom cubic of its own (not the spline
// the correction reads lobes with), and it has a systematic error: a scale error, a lag that
// grows with the flank's velocity, a wobble of its spindle three times a turn. The rig reads the
// lobe every line's step from its index mark, a few degrees off, with white noise, to four
// decimals.
constexpr std::size_t TurnLines = 360;
constexpr double Noise = 0.002;

// The master's lines: line j + 1 at j * step degrees, the lobe centred at `centre`.
struct Shop {
  double step = 1;
  std::size_t lines = TurnLines;
  double centre = 180;
};

LiftProfile Master(const Shop& shop = {}) {
  return CosineLobe(shop.lines, shop.step, 10, shop.centre, 150);
}

struct Grinder {
  double scale = 0.004;         // every lift 0.4% too large
  double lag = 0.6;             // degrees behind the table at rest: a shift only
  double lagPerVelocity = 2.4;  // degrees more per mm/degree of the table's flank
  double wobble = 0.01;         // mm, three times a turn
  double wobblePhase = 0.7;     // radians
};

// The table between its lines (at `step` degrees), its lines taken round as a turn's are:
// Catmull-Rom through the lines either side.
double TableAt(const LiftProfile& table, double step, double angle) {
  const auto n = static_cast<double>(table.size());
  const double x = std::fmod(std::fmod(angle / step, n) + n, n);
  const auto i = static_cast<std::ptrdiff_t>(std::floor(x));
  const double u = x - static_cast<double>(i);
  const auto at = [&](std::ptrdiff_t k) {
    const auto size = static_cast<std::ptrdiff_t>(table.size());
    return table[static_cast<std::size_t>(((k % size) + size) % size)];
  };
  const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
  return p1 + u * (p2 - p0) / 2 + u * u * (p0 - 2.5 * p1 + 2 * p2 - p3 / 2) +
         u * u * u * (1.5 * (p1 - p2) + (p3 - p0) / 2);
}

// The lobe the grinder grinds from a table, at an angle of the cam.
double Ground(const Grinder& g, const LiftProfile& table, double step, double angle) {
  const double velocity =
      (TableAt(table, step, angle + 0.01) - TableAt(table, step, angle - 0.01)) / 0.02;
  const double lag = g.lag + g.lagPerVelocity * std::fabs(velocity);
  return (1 + g.scale) * TableAt(table, step, angle - lag) +
         g.wobble * std::sin(3 * 2 * std::numbers::pi * angle / 360 + g.wobblePhase);
}

// The rig's reading of the ground lobe: line i + 1 at the cam's angle i step + index.
SteppedLobe Measure(const Grinder& g, const LiftProfile& table, double index, std::uint64_t seed,
                    double step = 1) {
  LiftProfile values(table.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = Ground(g, table, step, static_cast<double>(i) * step + index);
  }
  return {testing::Rounded(testing::WithNoise(values, Noise, seed), 4), step};
}

// The ground lobe against the master at its best phase, worked out here: the phase that makes
// the squares of Ground(j step + phase) - master[j] least (a scan every 0.05 degree, then golden
// sections to a millionth), and the largest and rms deviation there.
struct Deviation {
  double phase = 0;
  double largest = 0;
  double rms = 0;
};

Deviation FromMaster(const Grinder& g, const LiftProfile& table, const LiftProfile& master,
                     double step = 1) {
  const auto at = [&](std::size_t j, double phase) {
    return Ground(g, table, step, static_cast<double>(j) * step + phase) - master[j];
  };
  const auto squares = [&](double phase) {
    double sum = 0;
    for (std::size_t j = 0; j < master.size(); ++j) {
      const double d = at(j, phase);
      sum += d * d;
    }
    return sum;
  };
  double best = -10;
  for (double phase = -10; phase <= 10; phase += 0.05) {
    if (squares(phase) < squares(best)) best = phase;
  }
  double low = best - 0.05, high = best + 0.05;
  const double golden = (std::sqrt(5.0) - 1) / 2;
  while (high - low > 1e-6) {
    const double a = high - golden * (high - low), b = low + golden * (high - low);
    (squares(a) < squares(b) ? high : low) = squares(a) < squares(b) ? b : a;
  }
  Deviation d;
  d.phase = (low + high) / 2;
  double sum = 0;
  for (std::size_t j = 0; j < master.size(); ++j) {
    const double off = at(j, d.phase);
    d.largest = std::max(d.largest, std::fabs(off));
    sum += off * off;
  }
  d.rms = std::sqrt(sum / static_cast<double>(master.size()));
  return d;
}

// One round of the loop: the lobes ground from `table` measured from their index marks, and
// the next table.
Correction Round(const Grinder& g, const LiftProfile& table, const std::vector<double>& indexes,
                 std::uint64_t seed, double gain = 1, const Shop& shop = {}) {
  CorrectionRequest request;
  request.master = {Master(shop), shop.step};
  request.ground = SteppedLobe{table, shop.step};
  for (std::size_t k = 0; k < indexes.size(); ++k) {
    request.lobes.push_back(Measure(g, table, indexes[k], seed + k, shop.step));
  }
  request.gain = gain;
  return CorrectTable(request);
}

TEST(CorrectTable, ThreeRoundsOfASimulatedGrinderBringTheLobeToTheMaster) {
  // A whole turn a line a degree, and 240 degrees of it every half degree (a file that does not
  // meet itself across its ends). The index mark moves between rounds.
  for (const Shop shop : {Shop{}, Shop{0.5, 481, 120}}) {
    SCOPED_TRACE(shop.step);
    const Grinder g;
    const LiftProfile master = Master(shop);
    LiftProfile table = master;
    std::vector<Deviation> rounds = {FromMaster(g, table, master, shop.step)};
    for (std::uint64_t round = 1; round <= 3; ++round) {
      const double index = 3.7 - 1.1 * static_cast<double>(round);
      table = Round(g, table, {index}, 100 * round, 1, shop).next;
      rounds.push_back(FromMaster(g, table, master, shop.step));
    }
    EXPECT_GT(rounds[0].largest, 20 * Noise);  // a grinder worth correcting
    EXPECT_LE(rounds[1].largest, rounds[0].largest / 4);
    EXPECT_LE(rounds[3].largest, 5 * Noise);
    EXPECT_LE(rounds[3].rms, Noise);
  }
}

TEST(CorrectTable, AGainOfAHalfTakesHalfTheErrorOff) {
  const Grinder g;
  const LiftProfile master = Master();
  const Deviation before = FromMaster(g, master, master);
  const Correction c = Round(g, master, {2.5}, 7, 0.5);
  const Deviation half = FromMaster(g, c.next, master);
  EXPECT_NEAR(half.rms / before.rms, 0.5, 0.05);
  EXPECT_NEAR(half.largest / before.largest, 0.5, 0.1);
  for (std::size_t j = 0; j < TurnLines; ++j) {
    EXPECT_DOUBLE_EQ(c.next[j], master[j] + c.correction[j]);
  }
}

TEST(CorrectTable, SeveralLobesFromOneTableCorrectByTheirMean) {
  // Four lobes ground from the master, each read from an index mark of its own: each one's
  // phase is the grinder's lag less its index, and the next table from all four is the mean of
  // the four that each alone would give.
  const Grinder g;
  const LiftProfile master = Master();
  const std::vector<double> indexes = {3.7, -2.25, 0.4, 5.13};
  const Correction all = Round(g, master, indexes, 40);
  ASSERT_EQ(all.phases.size(), indexes.size());
  LiftProfile meanOfSingles(TurnLines, 0.0);
  const Deviation truth = FromMaster(g, master, master);
  for (std::size_t k = 0; k < indexes.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(*all.phases[k].degrees, truth.phase - indexes[k], 0.01);
    const Correction single = Round(g, master, {indexes[k]}, 40 + k);
    EXPECT_DOUBLE_EQ(single.phases[0].shift, all.phases[k].shift);
    for (std::size_t j = 0; j < TurnLines; ++j) meanOfSingles[j] += single.next[j] / 4;
  }
  for (std::size_t j = 0; j < TurnLines; ++j) EXPECT_NEAR(all.next[j], meanOfSingles[j], 1e-12);
  const Deviation after = FromMaster(g, all.next, master);
  EXPECT_LE(after.largest, 3 * Noise);
}

// The noise the rig adds must not pile up in the table from round to round. A perfect grinder
// grinds the table as it is; the table then differs from the master by the noise the
// corrections carried into it, and nothing else. Taken as measured, the table carries one
// round's noise (rms about the noise's deviation, rough from line to line); kept to its waves
// of 10 degrees and longer, a fifth of the waves, it carries sqrt(1/5) of it and is smooth, and
// neither grows over thirty rounds.
TEST(CorrectTable, TheRigsNoiseDoesNotGrowFromRoundToRound) {
  const Grinder perfect{0, 0, 0, 0, 0};
  const LiftProfile master = Master();
  struct Carried {
    double rms = 0;        // of the table less the master
    double roughness = 0;  // rms of its second differences: what a wheel would chatter on
  };
  const auto carried = [&](const LiftProfile& table) {
    Carried c;
    for (std::size_t j = 0; j < TurnLines; ++j) {
      const double d = table[j] - master[j];
      c.rms += d * d;
      if (j > 0 && j + 1 < TurnLines) {
        const double dd = (table[j + 1] - master[j + 1]) - 2 * d + (table[j - 1] - master[j - 1]);
        c.roughness += dd * dd;
      }
    }
    c.rms = std::sqrt(c.rms / TurnLines);
    c.roughness = std::sqrt(c.roughness / (TurnLines - 2));
    return c;
  };
  // shortest wave, largest rms and roughness carried, in noise deviations (white noise has
  // second differences of sqrt(6) deviations)
  struct Case {
    double wave, rms, roughness;
  };
  for (const Case c : {Case{0, 1.2, 2.7}, Case{CorrectionShortestWave, 0.7, 0.12}}) {
    SCOPED_TRACE(c.wave);
    LiftProfile table = master;
    std::vector<Carried> rounds;
    for (std::uint64_t round = 1; round <= 30; ++round) {
      CorrectionRequest request;
      request.master = {master, 1.0};
      request.ground = SteppedLobe{table, 1.0};
      request.lobes = {Measure(perfect, table, 1.5, 500 + round)};
      request.shortestWave = c.wave;
      table = CorrectTable(request).next;
      rounds.push_back(carried(table));
    }
    double firstTen = 0, lastTen = 0;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
      SCOPED_TRACE(r);
      EXPECT_LE(rounds[r].rms, c.rms * Noise);
      EXPECT_LE(rounds[r].roughness, c.roughness * Noise);
      (r < 10 ? firstTen : lastTen) += r < 10 || r >= 20 ? rounds[r].rms : 0;
    }
    EXPECT_LE(lastTen, 1.2 * firstTen);
  }
}

TEST(CorrectTable, WorkedByHand) {
  // The lobes fit the master at whole lines (a lobe and the master alike either side of their
  // peaks, so the least square lies on the line), and the error is read off line by line:
  // 1.1 times the master less the master is {0, 0.1, 0.4, 0.1, 0}. Taken as measured, the next
  // table is the table less G times that.
  // lobes, ground table (none: the master), gain -> next table
  const LiftProfile master = {0, 1, 4, 1, 0};
  struct Case {
    const char* what;
    std::vector<LiftProfile> lobes;
    std::optional<LiftProfile> ground;
    double gain;
    LiftProfile next;
  };
  const Case cases[] = {
      {"a first grind", {{0, 1.1, 4.4, 1.1, 0}}, {}, 1, {0, 0.9, 3.6, 0.9, 0}},
      {"half of it", {{0, 1.1, 4.4, 1.1, 0}}, {}, 0.5, {0, 0.95, 3.8, 0.95, 0}},
      {"from a table ground before",
       {{0, 1.1, 4.4, 1.1, 0}},
       {{0, 2, 5, 2, 0}},
       0.5,
       {0, 1.95, 4.8, 1.95, 0}},
      {"two lobes whose mean is the master",
       {{0, 1.1, 4.4, 1.1, 0}, {0, 0.9, 3.6, 0.9, 0}},
       {},
       1,
       {0, 1, 4, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CorrectionRequest request;
    request.master = {master, {}};
    for (const LiftProfile& lobe : c.lobes) request.lobes.push_back({lobe, {}});
    if (c.ground) request.ground = SteppedLobe{*c.ground, {}};
    request.gain = c.gain;
    request.shortestWave = 0;
    const Correction r = CorrectTable(request);
    ASSERT_EQ(r.next.size(), master.size());
    for (std::size_t j = 0; j < master.size(); ++j) EXPECT_NEAR(r.next[j], c.next[j], 1e-12) << j;
    for (const LobePhase& p : r.phases) EXPECT_NEAR(p.shift, 0, 1e-12);
  }
}

TEST(CorrectTable, TellsTheErrorTheCorrectionAndEachLobesPhase) {
  // Two lobes 1.1 times the master, the second a line later: each fits at its own phase, their
  // mean's error is 0.1 times the master, 0.4 at its peak on line 4 (3 degrees), rms
  // sqrt((0.01 + 0.16 + 0.01) / 7) = 0.160357; each lobe's deviation at its phase the same.
  CorrectionRequest request;
  request.master = {{0, 0, 1, 4, 1, 0, 0}, 1.0};
  request.lobes = {{{0, 0, 1.1, 4.4, 1.1, 0, 0}, 1.0}, {{0, 0, 0, 1.1, 4.4, 1.1, 0}, 1.0}};
  request.gain = 0.5;
  request.shortestWave = 0;
  const Correction c = CorrectTable(request);
  EXPECT_NEAR(c.phases[1].shift, 1, 1e-12);
  EXPECT_NEAR(*c.phases[1].degrees, 1, 1e-12);
  EXPECT_NEAR(c.rmsError, std::sqrt(0.18 / 7), 1e-12);
  EXPECT_NEAR(c.largestError.value, 0.4, 1e-12);
  EXPECT_EQ(c.largestError.line, 4u);
  EXPECT_NEAR(c.largestCorrection.value, -0.2, 1e-12);
  EXPECT_EQ(c.largestCorrection.line, 4u);
  EXPECT_EQ(c.largestCorrection.degrees, 3);
  EXPECT_EQ(DescribeCorrection(c, {"lobe1.txt", "my lobe.txt"}),
            (std::vector<std::string>{
                "phase: lobe1.txt, index error 0 degrees (0 lines), rms deviation 0.160357 at it",
                "phase: 'my lobe.txt', index error 1 degree (1 line), rms deviation 0.160357 at "
                "it",
                "error: largest 0.4 on line 4 (3 degrees), rms 0.160357 (the mean of 2 lobes "
                "less the master)",
                "correction: largest -0.2 on line 4 (3 degrees), gain 0.5, the error as "
                "measured"}));
  // The same as JSON members, a lobe past the names given with none.
  const nlohmann::ordered_json j = CorrectionJson(c, {"lobe1.txt"});
  EXPECT_EQ(j["gain"], 0.5);
  EXPECT_TRUE(j["shortest_wave"].is_null());  // as measured
  ASSERT_EQ(j["lobes"].size(), 2u);
  EXPECT_EQ(j["lobes"][0]["file"], "lobe1.txt");
  EXPECT_TRUE(j["lobes"][1]["file"].is_null());
  EXPECT_NEAR(j["lobes"][1]["phase_degrees"].get<double>(), 1, 1e-12);
  EXPECT_NEAR(j["error"]["rms"].get<double>(), std::sqrt(0.18 / 7), 1e-12);
  EXPECT_EQ(j["error"]["line"], 4);
  EXPECT_EQ(j["correction"]["degrees"], 3.0);
  EXPECT_NEAR(j["correction"]["largest"].get<double>(), -0.2, 1e-12);
  // Counted in lines, one lobe, its error kept to waves of 4 lines and longer.
  request.master.degreesPerLine = std::nullopt;
  request.lobes = {{{0, 0, 0, 1.1, 4.4, 1.1, 0}, {}}};
  request.gain = 1;
  request.shortestWave = 4;
  const std::vector<std::string> lines = DescribeCorrection(CorrectTable(request), {"a.txt"});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "phase: a.txt, index error 1 line, rms deviation 0.160357 at it");
  EXPECT_EQ(DescribeCorrection(CorrectTable(request), {})[0],
            "phase: lobe 1, index error 1 line, rms deviation 0.160357 at it");
  EXPECT_EQ(lines[1].substr(0, 29), "error: largest 0.4 on line 4,");
  EXPECT_NE(lines[1].find("(the lobe less the master)"), std::string::npos);
  EXPECT_NE(lines[2].find(", gain 1, the error's waves of 4 lines and longer"), std::string::npos);
  const nlohmann::ordered_json inLines = CorrectionJson(CorrectTable(request), {"a.txt"});
  EXPECT_TRUE(inLines["lobes"][0]["phase_degrees"].is_null());
  EXPECT_TRUE(inLines["error"]["degrees"].is_null());
  EXPECT_EQ(inLines["shortest_wave"], 4.0);
}

TEST(CorrectTable, RefusesWhatItCannotCorrect) {
  const LiftProfile master = Master();
  LiftProfile inches = master;
  for (double& v : inches) v /= 25.4;
  LiftProfile specked = master;
  specked[300] = 11;  // a speck above the nose: the peaks' alignment is 120 lines off
  // what, the request's change from a good one, whose refusal, which lobe, the message
  struct Case {
    const char* what;
    void (*change)(CorrectionRequest&);
    CorrectionError::Subject subject;
    std::size_t lobe;
    std::string message;
  };
  using S = CorrectionError::Subject;
  static LiftProfile inchesLobe, speckedLobe;
  inchesLobe = inches;
  speckedLobe = specked;
  const Case cases[] = {
      {"a flat master", [](CorrectionRequest& r) { r.master.values.assign(360, 1.0); }, S::Master,
       0, "not a lobe: a flat line"},
      {"a flat second lobe", [](CorrectionRequest& r) { r.lobes[1].values.assign(360, 0.0); },
       S::Lobe, 1, "not a lobe: a flat line"},
      {"a falling line", [](CorrectionRequest& r) { r.lobes[1].values = {5, 4, 3, 2, 1, 0}; },
       S::Lobe, 1, "not a lobe: its highest value is on its first line"},
      {"a rising line", [](CorrectionRequest& r) { r.lobes[0].values = {0, 1, 2, 3, 4, 5}; },
       S::Lobe, 0, "not a lobe: its highest value is on its last line"},
      {"below zero",
       [](CorrectionRequest& r) {
         r.lobes[0].values = {-3, -2, -1, -2, -3};
       },
       S::Lobe, 0, "not a lobe: no value reaches zero lift"},
      {"four lines",
       [](CorrectionRequest& r) {
         r.lobes[0].values = {0, 1, 1, 0};
       },
       S::Lobe, 0, "too short to align: 4 lines, 5 are needed"},
      {"a speck taller than the nose",
       [](CorrectionRequest& r) { r.lobes[1].values = speckedLobe; }, S::Lobe, 1,
       "no phase found: no best fit within 18 lines of its peak's"},
      {"in inches against millimetres",
       [](CorrectionRequest& r) { r.lobes[0].values = inchesLobe; }, S::Lobe, 0,
       "does not fit the master: 3.79722 off it (rms) at its best phase, more than a tenth of "
       "the master's lift"},
      {"another step", [](CorrectionRequest& r) { r.lobes[1].degreesPerLine = 0.5; }, S::Lobe, 1,
       "read every 0.5 degrees, the master every 1 degree"},
      {"in lines", [](CorrectionRequest& r) { r.lobes[0].degreesPerLine.reset(); }, S::Lobe, 0,
       "read in lines, the master every 1 degree"},
      {"the master in lines",
       [](CorrectionRequest& r) {
         r.master.degreesPerLine.reset();
         r.ground->degreesPerLine.reset();
       },
       S::Lobe, 0, "read every 1 degree, the master in lines"},
      {"a ground table of other lines", [](CorrectionRequest& r) { r.ground->values.pop_back(); },
       S::Ground, 0, "359 lines, not on the master's 360"},
      {"a ground table at another step",
       [](CorrectionRequest& r) { r.ground->degreesPerLine = 0.25; }, S::Ground, 0,
       "read every 0.25 degrees, the master every 1 degree"},
      {"a correction over the largest allowed",
       [](CorrectionRequest& r) { r.maxCorrection = 0.01; }, S::Correction, 0,
       "the correction is 0.0545986622 on line 171 (170 degrees), more than 0.01"},
  };
  const Grinder g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CorrectionRequest request;
    request.master = {master, 1.0};
    request.ground = SteppedLobe{master, 1.0};
    request.lobes = {Measure(g, master, 1, 1), Measure(g, master, 2, 2)};
    c.change(request);
    try {
      CorrectTable(request);
      ADD_FAILURE() << "not refused";
    } catch (const CorrectionError& e) {
      EXPECT_EQ(e.subject(), c.subject);
      if (c.subject == S::Lobe) {
        EXPECT_EQ(e.lobe(), c.lobe);
      }
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(CorrectTable, TheLargestIsTheFirstOfEquals) {
  // Kept to its longest wave only, the constant, the correction is one value on every line.
  CorrectionRequest request;
  request.master = {{0, 1, 4, 1, 0}, 1.0};
  request.lobes = {{{0, 1.1, 4.4, 1.1, 0}, 1.0}};
  request.shortestWave = 1e9;
  const Correction c = CorrectTable(request);
  for (const double v : c.correction) EXPECT_EQ(v, c.correction[0]);
  EXPECT_NEAR(c.correction[0], -0.12, 1e-12);  // the error's mean: 0.6 / 5
  EXPECT_EQ(c.largestCorrection.line, 1u);
  EXPECT_EQ(c.largestCorrection.degrees, 0);
}

TEST(CorrectTable, TheLargestCorrectionAllowedIsAllowed) {
  const Grinder g;
  CorrectionRequest request;
  request.master = {Master(), 1.0};
  request.lobes = {Measure(g, request.master.values, 1, 1)};
  const double largest = std::fabs(CorrectTable(request).largestCorrection.value);
  request.maxCorrection = largest;
  EXPECT_NO_THROW(CorrectTable(request));
  request.maxCorrection = std::nextafter(largest, 0.0);
  EXPECT_THROW(CorrectTable(request), CorrectionError);
}

TEST(CorrectTable, NeedsAGainAboveZeroAndAtMostOneAndALobe) {
  const Grinder g;
  CorrectionRequest request;
  request.master = {Master(), 1.0};
  request.lobes = {Measure(g, request.master.values, 1, 1)};
  for (const double gain : {0.0, -0.5, 1.0000001, std::nan("")}) {
    request.gain = gain;
    EXPECT_THROW(CorrectTable(request), std::invalid_argument) << gain;
  }
  request.gain = 1;
  EXPECT_NO_THROW(CorrectTable(request));
  request.lobes.clear();
  EXPECT_THROW(CorrectTable(request), std::invalid_argument);
}

TEST(SameStep, StepsWithinAPartInABillionAreOne) {
  // a, b -> one step
  struct Case {
    std::optional<double> a, b;
    bool same;
  };
  const Case cases[] = {
      {0.25, 0.25, true},
      {0.25, 0.25 * (1 + 5e-10), true},
      {0.25, 0.25 * (1 + 2e-9), false},
      {1, 0.5, false},
      {{}, {}, true},
      {1, {}, false},
      {{}, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameStep(c.a, c.b), c.same) << c.a.value_or(-1) << " " << c.b.value_or(-1);
  }
}

}  // namespace
}  // namespace liftconv
