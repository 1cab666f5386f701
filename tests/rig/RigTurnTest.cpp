// A whole turn: its lines taken once round, resampled across the file's end, and turned so that
// the peak stands on the S96 table's peak row.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "rig/Resample.h"
#include "rig/RigConversion.h"
#include "rig/RigTurn.h"

namespace liftconv {
namespace {

TEST(RigTurn, ALastLineAt360RepeatsTheFirst) {
  LiftProfile angles = {0, 90, 180, 270, 360}, values = {1, 2, 3, 2, 1};
  TakeTurn(angles, values);
  EXPECT_EQ(angles, (LiftProfile{0, 90, 180, 270}));
  EXPECT_EQ(values, (LiftProfile{1, 2, 3, 2}));
  // Two lines half a turn apart are one, the least that is.
  LiftProfile halves = {0, 180}, two = {1, 2};
  EXPECT_NO_THROW(TakeTurn(halves, two));
  // Lines that leave a gap, or go past a turn, are not one.
  for (LiftProfile short_ : {LiftProfile{0, 90, 180}, LiftProfile{0, 200, 400}}) {
    LiftProfile v(short_.size(), 1);
    EXPECT_THROW(TakeTurn(short_, v), TurnError);
  }
}

TEST(RigTurn, ResamplingRunsOnAcrossTheFilesEnd) {
  // Symmetric about 0 and 180 degrees: the periodic cubic is too, and passes its lines.
  const LiftProfile turn = TurnValuesEveryDegree({0, 90, 180, 270}, {0, 1, 2, 1});
  ASSERT_EQ(turn.size(), 360u);
  EXPECT_EQ(turn[0], 0);
  EXPECT_EQ(turn[90], 1);
  EXPECT_EQ(turn[180], 2);
  for (std::size_t k = 1; k < 180; ++k) EXPECT_NEAR(turn[k], turn[360 - k], 1e-12) << k;

  // A cosine lobe read every 0.25 degrees that straddles the file's end (from 240 degrees on
  // to 120, its peak on the first line): taken round, the values a degree apart are the lobe's
  // own within the cubic's error.
  const auto lobe = [](double angle) {
    const double x = std::fmod(angle + 120, 360) / 240;
    return x > 1 ? 0.0 : 10 * (1 - std::cos(2 * std::numbers::pi * x)) / 2;
  };
  LiftProfile angles(1440), values(1440);
  for (std::size_t i = 0; i < angles.size(); ++i) {
    angles[i] = 0.25 * static_cast<double>(i);
    values[i] = lobe(angles[i]);
  }
  const LiftProfile every = TurnValuesEveryDegree(angles, values);
  for (std::size_t k = 0; k < 360; ++k) {
    EXPECT_NEAR(every[k], lobe(static_cast<double>(k)), 1e-12) << k;  // on the lines
  }
  // Between lines 5 degrees apart the cubic stays within its error of the lobe, also between
  // the last line (355) and the first taken round (360).
  LiftProfile coarseAngles, coarseValues;
  for (double angle = 0; angle < 360; angle += 5) {
    coarseAngles.push_back(angle);
    coarseValues.push_back(lobe(angle));
  }
  const LiftProfile coarse = TurnValuesEveryDegree(coarseAngles, coarseValues);
  for (std::size_t k = 0; k < 360; ++k) {
    EXPECT_NEAR(coarse[k], lobe(static_cast<double>(k)), 0.02) << k;
  }
}

TEST(RigTurn, ThePeakIsTurnedToIndex179) {
  // peak index -> shift
  const std::pair<std::size_t, std::size_t> cases[] = {{179, 0}, {0, 181}, {200, 21}, {359, 180}};
  for (const auto& [peak, shift] : cases) {
    LiftProfile values(360, 0);
    values[peak] = 5;
    EXPECT_EQ(TurnShift(values), shift) << peak;
    EXPECT_EQ(Rotated(values, shift)[TurnPeakIndex], 5) << peak;
  }
}

// Lines without angles make a turn at a degree each: 360 of them, or 361 with the first repeated.
TEST(RigTurn, LinesWithoutAnglesAreADegreeApart) {
  const auto text = [](std::size_t lines) {
    std::string t;
    for (std::size_t i = 0; i < lines; ++i) t += (i == 100 ? "5" : "0") + std::string("\r\n");
    return t;
  };
  RigRequest turn;
  turn.turn = true;
  for (const std::size_t lines : {std::size_t{360}, std::size_t{361}}) {
    const RigConversion conversion = ConvertRigText(text(lines), '.', std::nullopt, turn);
    EXPECT_EQ(conversion.tables.profile.size(), 360U) << lines;
    EXPECT_EQ(conversion.tables.peakIndex, TurnPeakIndex) << lines;
    EXPECT_EQ(conversion.turnedDegrees, 281.0) << lines;  // 100 + 360 - 179
  }
  for (const std::size_t lines : {std::size_t{359}, std::size_t{362}}) {
    try {
      ConvertRigText(text(lines), '.', std::nullopt, turn);
      ADD_FAILURE() << lines << " lines taken as a turn";
    } catch (const TurnError& refusal) {
      EXPECT_NE(std::string(refusal.what()).find("not " + std::to_string(lines) + " lines"),
                std::string::npos)
          << refusal.what();
    }
  }
  // A request as it comes asks for no turn and takes no base off: three lines as they stand.
  EXPECT_EQ(ConvertRigText("1\r\n5\r\n1\r\n", '.', std::nullopt, RigRequest{}).tables.profile,
            (LiftProfile{1, 5, 1}));
}

TEST(Resample, AtUnevenAnglesFromTheFirst) {
  // A straight line stays one (every secant 1, every slope 1) however the angles fall.
  EXPECT_EQ(ResampleAtAngles({10, 11, 13, 14}, {0, 1, 3, 4}, 1), (LiftProfile{0, 1, 2, 3, 4}));
  // Even angles give ResampleLift's values.
  const LiftProfile lift = {0, 1, 3, 2, 0};
  EXPECT_EQ(ResampleAtAngles({5, 6, 7, 8, 9}, lift, 0.5), ResampleLift(lift, 1, 0.5));
  // Three lines are joined straight.
  EXPECT_EQ(ResampleAtAngles({0, 1, 3}, {0, 2, 0}, 0.5), (LiftProfile{0, 1, 2, 1.5, 1, 0.5, 0}));
}

}  // namespace
}  // namespace liftconv
