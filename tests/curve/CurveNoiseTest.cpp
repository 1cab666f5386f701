// The noise of measured curves, the specks in it, and the warnings judged against it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/LiftProfile.h"
#include "curve/CurveNoise.h"
#include "curve/LiftSummary.h"
#include "curve/internal/SpeckSearch.h"
#include "rig/RigColumns.h"
#include "tests/support/RigCurves.h"

namespace liftconv {
namespace {

using testing::CosineLobe;
using testing::MeasuredLobe;
using testing::Rounded;
using testing::WithNoise;

LiftSummary Summary(const LiftProfile& profile) {
  return SummarizeLift(profile, *FindPeak(profile));
}

// The warnings as "LINE: message", all but the S96 table's length, which long curves get.
std::vector<std::string> Warnings(const LiftSummary& summary) {
  std::vector<std::string> lines;
  for (const LiftWarning& w : summary.warnings) {
    if (w.message.rfind("the S96 table has", 0) == 0) continue;
    lines.push_back(std::to_string(w.line) + ": " + w.message);
  }
  return lines;
}

LiftProfile ReadExample(const char* name) {
  std::ifstream in(std::string(LIFTCONV_EXAMPLES) + "/" + name);
  LiftProfile values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// A designed 3-4-5 polynomial rise and return: dwell, 120 degrees up, 120 down, dwell.
LiftProfile PolynomialLobe(std::size_t lines, double degreesPerLine) {
  LiftProfile values(lines);
  for (std::size_t i = 0; i < lines; ++i) {
    const double angle = static_cast<double>(i) * degreesPerLine;
    if (angle < 60 || angle > 300) continue;
    const double u = (angle <= 180 ? angle - 60 : 300 - angle) / 120;
    values[i] = 8 * u * u * u * (10 - 15 * u + 6 * u * u);
  }
  return values;
}

TEST(CurveNoise, TheMeasuredExampleGivesItsSpeckAndNothingElse) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    const LiftProfile profile = MeasuredLobe(seed, true);
    const LiftSummary s = Summary(profile);
    EXPECT_TRUE(s.noise.present);
    EXPECT_NEAR(s.noise.level, 0.002, 0.0004);
    const std::vector<std::string> warnings = Warnings(s);
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_EQ(warnings[0].rfind("301: a speck on line 301: it stands 0.0", 0), 0u) << warnings[0];
    const std::vector<Speck> specks = FindSpecks(profile);
    ASSERT_EQ(specks.size(), 1u);
    EXPECT_NEAR(specks[0].offset, 0.08, 0.01);  // the speck, give or take the noise
  }
}

TEST(CurveNoise, NoWarningOnPlainNoiseOrOnDesignedCurves) {
  // curve -> noise present?
  struct Case {
    const char* what;
    LiftProfile profile;
    bool noisy;
  };
  std::vector<Case> cases = {
      {"examples/cam1.txt", ReadExample("cam1.txt"), false},
      {"a cosine lobe, 10 decimals, 0.4 degrees", Rounded(CosineLobe(900, 0.4), 10), false},
      {"a cosine lobe, 4 decimals, 1 degree", Rounded(CosineLobe(360, 1), 4), false},
      {"a 3-4-5 lobe, 0.25 degrees", Rounded(PolynomialLobe(1440, 0.25), 10), false},
      {"a 3-4-5 lobe, 1 degree", Rounded(PolynomialLobe(360, 1), 6), false},
  };
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    cases.push_back({"the measured example without its speck", MeasuredLobe(seed, false), true});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.profile.empty());
    const LiftSummary s = Summary(c.profile);
    EXPECT_EQ(s.noise.present, c.noisy);
    EXPECT_EQ(Warnings(s), std::vector<std::string>{});
  }
}

TEST(CurveNoise, SpecksOfOneToThreeLinesAreNamedOnExactlyTheirLines) {
  // A lobe of noise 0.002 (read to 4 decimals) over 360 degrees, with the speck's parts added
  // from the line at `degrees`: on the base circle (20) or on the opening flank (120, the
  // steepest part of the lobe); each case expects one speck on exactly its lines.
  struct Case {
    double degreesPerLine;
    double degrees;
    std::vector<double> parts;
  };
  std::vector<Case> cases;
  const std::vector<std::vector<double>> shapes = {{0.08},
                                                   {-0.06},
                                                   {0.06, 0.06},
                                                   {-0.05, -0.05},
                                                   {0.08, 0.04},
                                                   {-0.04, -0.09},
                                                   {0.06, 0.06, 0.06},
                                                   {-0.05, -0.05, -0.05},
                                                   {0.04, 0.09, 0.05},
                                                   {-0.09, -0.05, -0.04},
                                                   {0.05, 0.04, 0.1}};
  for (const double step : {0.25, 0.4, 1.0}) {
    for (const double degrees : {20.0, 120.0}) {
      for (const std::vector<double>& parts : shapes) cases.push_back({step, degrees, parts});
    }
  }
  std::uint64_t seed = 11;
  for (const Case& c : cases) {
    const auto lines = static_cast<std::size_t>(360 / c.degreesPerLine);
    std::vector<double> values = WithNoise(CosineLobe(lines, c.degreesPerLine), 0.002, ++seed);
    const auto first = static_cast<std::size_t>(c.degrees / c.degreesPerLine);
    for (std::size_t k = 0; k < c.parts.size(); ++k) values[first + k] += c.parts[k];
    const std::string line = std::to_string(first + 1);
    const std::string last = std::to_string(first + c.parts.size());
    const std::string where = c.parts.size() == 1   ? "line " + line + ": it"
                              : c.parts.size() == 2 ? "lines " + line + " and " + last + ": they"
                                                    : "lines " + line + " to " + last + ": they";
    SCOPED_TRACE(::testing::Message() << c.degreesPerLine << " degrees per line, at " << c.degrees
                                      << ", " << ::testing::PrintToString(c.parts));
    // A speck on the base circle may also be below zero, or fall before the peak: only the
    // speck warnings are this rule's.
    std::vector<std::string> warnings;
    for (const std::string& w : Warnings(Summary(Rounded(values, 4))))
      if (w.find("speck") != std::string::npos) warnings.push_back(w);
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_EQ(warnings[0].rfind(line + ": a speck on " + where + " stand", 0), 0u) << warnings[0];
    const std::size_t offset = warnings[0].find(' ', warnings[0].find(" stand") + 1) + 1;
    EXPECT_EQ(warnings[0][offset] == '-', c.parts.front() < 0) << warnings[0];
  }
}

TEST(CurveNoise, FourLinesAreNoSpeckAndApartSpecksAreTwo) {
  // A run of four lines is a feature, not a speck: no line of it, and none beside it, is named.
  LiftProfile four = MeasuredLobe(3, false);
  for (std::size_t i = 499; i < 503; ++i) four[i] += 0.06;
  const std::vector<Speck> none = FindSpecks(four);
  EXPECT_TRUE(none.empty()) << none.front().firstLine;

  // Specks two clean lines apart are each named on their own.
  LiftProfile apart = MeasuredLobe(4, false);
  apart[300] += 0.06;
  apart[303] -= 0.05;
  apart[304] -= 0.05;
  const std::vector<Speck> two = FindSpecks(apart);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].firstLine, 301u);
  EXPECT_EQ(two[0].lines, 1u);
  EXPECT_EQ(two[1].firstLine, 304u);
  EXPECT_EQ(two[1].lines, 2u);
  EXPECT_LT(two[1].offset, -0.04);
}

TEST(CurveNoise, SpecksNextToTheEndsAreFound) {
  // Lines 2 and n - 1 are judged against the ends, which have one neighbour only and are never
  // judged themselves (nor read beyond).
  LiftProfile profile = MeasuredLobe(6, false);
  const std::size_t n = profile.size();
  profile[1] += 0.05;
  profile[n - 2] -= 0.05;
  const std::vector<Speck> specks = FindSpecks(profile);
  ASSERT_EQ(specks.size(), 2u);
  EXPECT_EQ(specks[0].firstLine, 2u);
  EXPECT_EQ(specks[0].lines, 1u);
  EXPECT_EQ(specks[1].firstLine, n - 1);
  EXPECT_LT(specks[1].offset, -0.04);
}

TEST(CurveNoise, ManySpecksAreCountedPastTheFirstTen) {
  LiftProfile profile = MeasuredLobe(5, false);
  for (std::size_t k = 0; k < 13; ++k) profile[100 + 50 * k] += 0.05;
  const std::vector<std::string> warnings = Warnings(Summary(profile));
  ASSERT_EQ(warnings.size(), MaxSpeckWarnings + 1) << ::testing::PrintToString(warnings);
  EXPECT_EQ(warnings[0].rfind("101: a speck on line 101", 0), 0u);
  EXPECT_EQ(warnings.back(), "601: 3 more specks, the first on line 601");
}

TEST(CurveNoise, ZeroChecksOnAMeasuredCurveAllowForItsNoise) {
  LiftProfile profile = MeasuredLobe(6, false);
  // A real dip below zero on lines 21 to 30, and the last 20 lines rising to 0.05.
  for (std::size_t i = 20; i < 30; ++i) profile[i] -= 0.03;
  for (std::size_t k = 1; k <= 20; ++k) profile[879 + k] = 0.0025 * static_cast<double>(k);
  const LiftSummary s = Summary(profile);
  ASSERT_TRUE(s.noise.present);
  const std::string level = RoughNumber(s.noise.level);
  EXPECT_EQ(Warnings(s), (std::vector<std::string>{
                             "21: 10 values are below zero by more than the noise (level " + level +
                                 "), the first on line 21",
                             "900: the curve ends at 0.0500000000, not at zero lift (noise level " +
                                 level + ")"}));
}

TEST(CurveNoise, ADesignedCurveKeepsTheExactZeroChecks) {
  LiftProfile profile = Rounded(CosineLobe(900, 0.4), 10);
  profile[10] = -0.000001;
  profile.back() = 0.0000002;
  EXPECT_EQ(Warnings(Summary(profile)),
            (std::vector<std::string>{"11: 1 value is below zero, the first on line 11",
                                      "900: the curve ends at 0.0000002000, not at zero lift"}));
}

TEST(CurveNoise, SpecksAndNoiseAreJudgedOnTheValuesAsRead) {
  // The summary of a resampled curve names the lines of the file.
  const LiftProfile read = MeasuredLobe(7, true);
  LiftProfile everyOther;
  for (std::size_t i = 0; i < read.size(); i += 2) everyOther.push_back(read[i]);
  SummaryOptions options;
  options.readValues = &read;
  const std::vector<std::string> warnings =
      Warnings(SummarizeLift(everyOther, *FindPeak(everyOther), options));
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  EXPECT_EQ(warnings[0].rfind("301: a speck on line 301", 0), 0u) << warnings[0];
}

// A speck as "first:lines" (first from 1), and the rest of it to the bit.
std::vector<std::string> Told(const std::vector<Speck>& specks) {
  std::vector<std::string> told;
  for (const Speck& s : specks) {
    std::ostringstream text;
    text.precision(17);
    text << s.firstLine << ":" << s.lines << " " << s.offset << " " << s.spreads;
    told.push_back(text.str());
  }
  return told;
}

TEST(CurveNoise, TheFirstTestPerLineFindsWhatTryingEveryLineFinds) {
  // The rig truths with specks of one to three lines strewn over them, from well within the
  // noise to beyond twice the limit (about 0.025 here), so that some stand just either side of
  // it, at each step.
  std::mt19937_64 random(41);
  std::uniform_real_distribution<double> uniform(0, 1);
  std::size_t found = 0;
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    const double step = seed % 3 == 0 ? 1.0 : seed % 3 == 1 ? 0.4 : 0.25;
    const auto lines = static_cast<std::size_t>(360 / step);
    std::vector<double> values = WithNoise(CosineLobe(lines, step), 0.002, seed);
    for (int k = 0; k < 12; ++k) {
      const auto at = static_cast<std::size_t>(uniform(random) * static_cast<double>(lines - 4));
      const auto length = 1 + static_cast<std::size_t>(uniform(random) * 3);
      const double size = (uniform(random) < 0.5 ? -1 : 1) * 0.06 * uniform(random);
      for (std::size_t j = 0; j < length; ++j) values[at + j] += size;
    }
    const LiftProfile profile = Rounded(values, 4);
    SCOPED_TRACE(seed);
    const std::vector<Speck> specks = FindSpecks(profile);
    found += specks.size();
    EXPECT_EQ(Told(specks),
              Told(FindSpecksTryingEveryLine(profile, CurveAngles::Lines(profile.size()))));
  }
  EXPECT_GT(found, 80u) << "many of the specks strewn stand out of the noise";
}

// tests/data/uneven-gap.txt: a simulation's valve lift in metres against crank degrees, steps
// of mostly 2 degrees with a few of 1.5 and 2.5, over a turn from 0 to 720 but for a gap of 420
// degrees (250 to 670) on the closed valve, with a 0.05 mm ramp before each zero beside it.
ColumnValues UnevenGap() {
  return ReadLiftColumns(testing::DataPaneText(std::string(LIFTCONV_TEST_DATA) + "/uneven-gap.txt"),
                         '.', {1, 2});
}

TEST(CurveNoise, NeighboursAreJudgedByAngleAndAGapIsNoSpeck) {
  const ColumnValues file = UnevenGap();
  const LiftProfile& lifts = file.lifts;
  const CurveAngles angles = CurveAngles::Listed(file.angles);
  ASSERT_EQ(lifts.size(), 150u);
  EXPECT_EQ(Told(FindSpecks(lifts, angles)), std::vector<std::string>{});
  // Judged by line, as though the steps were alike, the zeros either side of the gap stand
  // 0.05 mm off the line through the ramps beside them, and a step of 2.5 after 2 bends the
  // smooth flank: two false specks.
  const auto gap = static_cast<std::size_t>(
      std::find(file.angles.begin(), file.angles.end(), 250.0) - file.angles.begin());
  const std::vector<Speck> byLine = FindSpecksTryingEveryLine(lifts, CurveAngles::Lines(150));
  ASSERT_EQ(byLine.size(), 2u) << ::testing::PrintToString(Told(byLine));
  EXPECT_EQ(byLine[1].firstLine, gap + 1);
  EXPECT_EQ(byLine[1].lines, 2u);
  EXPECT_NEAR(byLine[1].offset, -0.00005, 1e-12);
  // A true speck among the uneven steps is found by angle, on its line alone.
  LiftProfile dusty = lifts;
  dusty[40] += 0.0002;
  const std::vector<Speck> dust = FindSpecks(dusty, angles);
  ASSERT_EQ(dust.size(), 1u) << ::testing::PrintToString(Told(dust));
  EXPECT_EQ(dust[0].firstLine, 41u);
  EXPECT_EQ(dust[0].lines, 1u);
  EXPECT_NEAR(dust[0].offset, 0.0002, 0.00002);
}

TEST(RoughNumber, TwoSignificantDigits) {
  // value -> text
  const std::pair<double, const char*> cases[] = {
      {0.0020612, "0.0021"}, {33.4, "33"}, {0, "0"}, {1234, "1200"}, {0.1, "0.1"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(RoughNumber(value), text) << value;
}

}  // namespace
}  // namespace liftconv
