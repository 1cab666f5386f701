// The lift over a turn between its lines, held to a curve known in closed form, and the rules
// for lines that make up a turn.
#include <gtest/gtest.h>

#include <boost/math/interpolators/quintic_hermite.hpp>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include "cam/TurnLift.h"
#include "tests/support/CamLobes.h"

namespace liftconv {
namespace {

using testing::Pi;
using testing::Radians;

// f = 3 + 2 cos a + 0.5 sin 3a, f' = -2 sin a + 1.5 cos 3a, f'' = -2 cos a - 4.5 sin 3a.
double F(double a) {
  return 3 + 2 * std::cos(a) + 0.5 * std::sin(3 * a);
}
double F1(double a) {
  return -2 * std::sin(a) + 1.5 * std::cos(3 * a);
}
double F2(double a) {
  return -2 * std::cos(a) - 4.5 * std::sin(3 * a);
}

TEST(TurnLift, FollowsASmoothCurveBetweenItsLinesAndRoundTheTurn) {
  std::vector<double> samples;
  for (int i = 0; i < 360; ++i) samples.push_back(F(Radians(i)));
  const TurnLift lift(samples);
  EXPECT_EQ(lift.Count(), 360u);
  EXPECT_DOUBLE_EQ(lift.Step(), Radians(1));
  // Between lines, at the lines, across the turn's end and a turn on: the quintic through the
  // values with slopes and bends of fourth-order differences (h = 1 degree: the value is off by
  // about h^6, the bend by h^4 f^(6) / 90, under 1e-6 here).
  for (const double degrees : {0.0, 0.37, 1.0, 44.5, 200.25, 359.5, 359.99, 360.0, 721.3, -0.5}) {
    const double a = Radians(degrees);
    const LiftAt at = lift.At(a);
    EXPECT_NEAR(at.lift, F(a), 1e-9) << degrees;
    EXPECT_NEAR(at.slope, F1(a), 1e-7) << degrees;
    EXPECT_NEAR(at.bend, F2(a), 1e-5) << degrees;
  }
}

TEST(TurnLift, IsBoostsQuinticHermiteThroughTheSixthOrderDifferences) {
  // Random lines: the slope and second derivative at each from the central differences
  //   s'  = (45 (s1 - s-1) - 9 (s2 - s-2) + (s3 - s-3)) / 60h
  //   s'' = (270 (s1 + s-1) - 27 (s2 + s-2) + 2 (s3 + s-3) - 490 s0) / 180h^2
  // round the turn, and Boost.Math's general quintic_hermite through the three at each line.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> lift(0, 12);
  const std::size_t n = 40;
  std::vector<double> samples(n);
  for (double& s : samples) s = lift(random);
  const double h = 2 * Pi / n;
  std::vector<double> x(n + 1), y(n + 1), dy(n + 1), d2y(n + 1);
  for (std::size_t i = 0; i <= n; ++i) {
    const auto s = [&](int k) {
      return samples[(i + n - 3 + static_cast<std::size_t>(k + 3)) % n];
    };
    x[i] = static_cast<double>(i) * h;
    y[i] = s(0);
    dy[i] = (45 * (s(1) - s(-1)) - 9 * (s(2) - s(-2)) + (s(3) - s(-3))) / (60 * h);
    d2y[i] = (270 * (s(1) + s(-1)) - 27 * (s(2) + s(-2)) + 2 * (s(3) + s(-3)) - 490 * s(0)) /
             (180 * h * h);
  }
  const boost::math::interpolators::quintic_hermite<std::vector<double>> boost(
      std::move(x), std::move(y), std::move(dy), std::move(d2y));
  const TurnLift ours(samples);
  std::uniform_real_distribution<double> angle(0, 2 * Pi);
  for (int k = 0; k < 1000; ++k) {
    const double a = angle(random);
    const LiftAt at = ours.At(a);
    EXPECT_NEAR(at.lift, boost(a), 1e-11) << a;
    EXPECT_NEAR(at.slope, boost.prime(a), 1e-9) << a;
    EXPECT_NEAR(at.bend, boost.double_prime(a), 1e-7) << a;
  }
}

TEST(TurnLift, IsZeroOnTheBaseCircleBetweenLobes) {
  // Eight zero lines in a row and more: the quintic between the middle two sees only zeros,
  // however the lobe beside them starts (lines 100 to 139 at 5).
  std::vector<double> samples(360, 0.0);
  for (int i = 100; i < 140; ++i) samples[static_cast<std::size_t>(i)] = 5;
  const TurnLift lift(samples);
  for (const double degrees : {0.0, 50.5, 95.9, 143.1, 300.0, 359.5}) {
    const LiftAt at = lift.At(Radians(degrees));
    EXPECT_EQ(at.lift, 0) << degrees;
    EXPECT_EQ(at.slope, 0) << degrees;
    EXPECT_EQ(at.bend, 0) << degrees;
  }
  EXPECT_NE(lift.At(Radians(99.5)).lift, 0);
}

TEST(TurnLift, SevenLinesAreTheFewest) {
  // The differences reach three lines either side.
  EXPECT_EQ(TurnLift(std::vector<double>(7, 1.0)).At(1).lift, 1);
  EXPECT_THROW(TurnLift(std::vector<double>(6, 1.0)), CamError);
}

TEST(TurnLift, LinesMustMakeUpATurn) {
  EXPECT_EQ(LinesPerTurn(1), 360u);
  EXPECT_EQ(LinesPerTurn(0.1), 3600u);
  EXPECT_EQ(LinesPerTurn(0.4), 900u);
  EXPECT_EQ(LinesPerTurn(45), 8u);
  struct Refused {
    double degreesPerLine;
    const char* message;
  };
  const Refused refused[] = {
      {0.7,
       "a turn is 514.29 lines at 0.7 degrees per line, not a whole number: the cam's shape "
       "needs lines that make up a turn"},
      {72, "the cam's shape needs from 7 to 100 million lines a turn, not 5 (72 degrees per line)"},
      {0, "the cam's shape needs from 7 to 100 million lines a turn, not inf (0 degrees per line)"},
      {1e-9,
       "the cam's shape needs from 7 to 100 million lines a turn, not 360000000000 (1e-09 "
       "degrees per line)"},
  };
  for (const Refused& r : refused) {
    try {
      LinesPerTurn(r.degreesPerLine);
      ADD_FAILURE() << r.degreesPerLine;
    } catch (const CamError& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
  EXPECT_THROW(LinesPerTurn(std::nan("")), CamError);
}

TEST(TurnLift, TurnSamplesSetTheBaseCircleAfterTheLines) {
  const std::vector<double> lines{0, 1, 2, 1, 0, 0.5};
  const std::vector<double> samples = TurnSamples(lines, 36, false);
  EXPECT_EQ(samples, (std::vector<double>{0, 1, 2, 1, 0, 0.5, 0, 0, 0, 0}));
  EXPECT_EQ(TurnSamples(std::vector<double>(10, 1.0), 36, true), std::vector<double>(10, 1.0));
  EXPECT_EQ(TurnSamples(std::vector<double>(10, 1.0), 36, false), std::vector<double>(10, 1.0));
  try {
    TurnSamples(std::vector<double>(400, 0.0), 1, false);
    ADD_FAILURE();
  } catch (const CamError& e) {
    EXPECT_STREQ(e.what(), "400 lines at 1 degree per line span more than a turn (360 lines)");
  }
  try {
    TurnSamples(std::vector<double>(300, 0.0), 1, true);
    ADD_FAILURE();
  } catch (const CamError& e) {
    EXPECT_STREQ(e.what(), "a whole turn at 1 degree per line is 360 lines, not 300");
  }
}

}  // namespace
}  // namespace liftconv
