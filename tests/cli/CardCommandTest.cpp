// liftconv --card on pairs of lobes as a rig gives them: held to cards worked out by hand from
// the lobes' closed form, one export against two files, whole turns round the file's end, and
// the pairs and settings that have no card.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "tests/cli/ProgramRun.h"
#include "tests/support/RigCurves.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::CosineLobe;
using testing::LiftFileText;
using testing::Result;
using testing::Rounded;
using testing::RunProgram;
using testing::TempFolder;
using testing::WithNoise;
using testing::WriteBytes;

constexpr double Lift = 7.5;                               // mm of lobe lift
constexpr double Duration = 136;                           // cam degrees at zero: 272 crank
constexpr double Step = 0.25;                              // degrees per line
constexpr std::size_t Lines = 1441;                        // 0 to 360 degrees
constexpr double IntakeCentre = 250, ExhaustCentre = 140;  // 110 apart

// A measured lobe: noise of 0.002 read to 4 decimals.
std::vector<double> Measured(double centre, std::uint64_t seed) {
  return Rounded(WithNoise(CosineLobe(Lines, Step, Lift, centre, Duration), 0.002, seed), 4);
}

// Half the duration at height h in crank degrees, from the cosine's closed form: the flank
// crosses h at x cam degrees in from the lobe's edge, 1 - cos(2 pi x / W) = 2 h / L.
double HalfDuration(double h) {
  const double x = Duration / (2 * std::numbers::pi) * std::acos(1 - 2 * h / Lift);
  return Duration - 2 * x;
}

Json CardOf(const Result& result) {
  EXPECT_EQ(result.status, 0) << result.err;
  return Json::parse(result.out)["card"];
}

// Each lobe's events and 180 make its duration, and the overlap is IVO + EVC.
void ExpectSumsHold(const Json& card) {
  for (std::size_t i = 0; i < card["overlap"].size(); ++i) {
    for (const char* lobe : {"intake", "exhaust"}) {
      const Json& e = card[lobe]["events"][i];
      EXPECT_NEAR(e["opens"].get<double>() + e["closes"].get<double>() + 180,
                  e["duration"].get<double>(), 1e-9);
    }
    const double overlap = card["intake"]["events"][i]["opens"].get<double>() +
                           card["exhaust"]["events"][i]["closes"].get<double>();
    if (overlap < 0) {
      EXPECT_TRUE(card["overlap"][i]["degrees"].is_null());
    } else {
      EXPECT_DOUBLE_EQ(card["overlap"][i]["degrees"].get<double>(), overlap);
    }
  }
}

TEST(CardCommand, AMeasuredPairAgreesWithTheHandWorkedCard) {
  TempFolder folder;
  WriteBytes(folder / "intake.txt", LiftFileText(Measured(IntakeCentre, 11)));
  WriteBytes(folder / "exhaust.txt", LiftFileText(Measured(ExhaustCentre, 12)));
  const double half = HalfDuration(1.27);
  struct Row {
    std::vector<std::string> extra;
    double icl;
  };
  const Row rows[] = {{{}, 110}, {{"--intake-centreline", "106"}, 106}};
  for (const Row& row : rows) {
    std::vector<std::string> args = {"--card",
                                     "--json",
                                     "--degrees-per-line",
                                     "0.25",
                                     "--checking-height",
                                     "1.27",
                                     "--rocker-ratio",
                                     "1.5",
                                     "--lash",
                                     "0.3",
                                     "intake.txt",
                                     "exhaust.txt"};
    args.insert(args.begin(), row.extra.begin(), row.extra.end());
    const Json card = CardOf(RunProgram(folder.Path(), args));
    const double ecl = 2 * 110 - row.icl;
    EXPECT_NEAR(card["lsa"].get<double>(), 110, 0.1);
    EXPECT_NEAR(card["icl"].get<double>(), row.icl, 0.1);
    EXPECT_NEAR(card["ecl"].get<double>(), ecl, 0.1);
    const Json& in = card["intake"]["events"][1];
    const Json& ex = card["exhaust"]["events"][1];
    EXPECT_NEAR(in["duration"].get<double>(), 2 * half, 0.1);
    EXPECT_NEAR(in["opens"].get<double>(), half - row.icl, 0.1);
    EXPECT_NEAR(in["closes"].get<double>(), half + row.icl - 180, 0.1);
    EXPECT_NEAR(ex["opens"].get<double>(), half + ecl - 180, 0.1);
    EXPECT_NEAR(ex["closes"].get<double>(), half - ecl, 0.1);
    EXPECT_NEAR(card["intake"]["centre"].get<double>(), IntakeCentre, 0.05);
    // The lifts through the rocker, less the lash (the noise on the peak within 0.01).
    EXPECT_NEAR(card["intake"]["valve_lift"].get<double>(), 1.5 * Lift, 0.01);
    EXPECT_NEAR(card["intake"]["net_valve_lift"].get<double>(),
                card["intake"]["valve_lift"].get<double>() - 0.3, 1e-12);
    ExpectSumsHold(card);
  }
}

TEST(CardCommand, TheCardAsATable) {
  TempFolder folder;
  WriteBytes(folder / "in.txt", LiftFileText(CosineLobe(361, 1, 10, 200, 140), 6));
  WriteBytes(folder / "ex.txt", LiftFileText(CosineLobe(361, 1, 10, 90, 140), 6));
  const Result result = RunProgram(folder.Path(), {"--card", "--degrees-per-line", "1",
                                                   "--rocker-ratio", "1.5", "in.txt", "ex.txt"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");  // no tables: their S96 length is no warning
  // Straight up at 110: the lobes of 280 open 140 before their centres.
  EXPECT_EQ(result.out,
            "intake: in.txt\n"
            "exhaust: ex.txt\n"
            "                               intake   exhaust\n"
            "lobe lift                      10       10\n"
            "valve lift                     15       15\n"
            "net valve lift                 15       15\n"
            "duration at 0                  280      280\n"
            "centre (cam degrees)           200      90\n"
            "opens at 0                     30 BTDC  70 BBDC\n"
            "closes at 0                    70 ABDC  30 ATDC\n"
            "overlap at 0                   60\n"
            "lobe separation (cam degrees)  110\n"
            "intake centreline              110 ATDC\n"
            "exhaust centreline             110 BTDC\n"
            "advance                        0\n");
}

TEST(CardCommand, OneExportGivesTheCardOfItsTwoColumnsAsFiles) {
  TempFolder folder;
  const std::vector<double> intake = Measured(IntakeCentre, 21);
  const std::vector<double> exhaust = Measured(ExhaustCentre, 22);
  std::string both = "Angle;Intake;Exhaust\n";
  for (std::size_t i = 0; i < Lines; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "%.2f;%.4f;%.4f\n", Step * static_cast<double>(i), intake[i],
                  exhaust[i]);
    both += line;
  }
  WriteBytes(folder / "both.txt", both);
  WriteBytes(folder / "in.txt", LiftFileText(intake));
  WriteBytes(folder / "ex.txt", LiftFileText(exhaust));
  const Json exported = CardOf(RunProgram(folder.Path(), {"--card", "--json", "--columns", "1,2,3",
                                                          "--checking-height", "1", "both.txt"}));
  const Json files =
      CardOf(RunProgram(folder.Path(), {"--card", "--json", "--degrees-per-line", "0.25",
                                        "--checking-height", "1", "in.txt", "ex.txt"}));
  EXPECT_EQ(exported, files);
  const Result text = RunProgram(folder.Path(), {"--card", "--columns", "1,2,3", "both.txt"});
  EXPECT_EQ(text.out.substr(0, text.out.find("\n ")),
            "intake: both.txt (column 2)\nexhaust: both.txt (column 3)");
}

TEST(CardCommand, WholeTurnsWhoseCentresStraddleTheFilesEnd) {
  // 360 lines a degree apart; the intake's nose at 30 degrees (its opening flank runs back past
  // the file's start), the exhaust's at 280: 250 apart one way, 110 the other.
  const auto turn = [](double centre) {
    std::vector<double> values(360);
    for (std::size_t a = 0; a < values.size(); ++a) {
      const double x = std::fmod(static_cast<double>(a) - centre + Duration / 2 + 360, 360);
      values[a] = x < Duration ? Lift / 2 * (1 - std::cos(2 * std::numbers::pi * x / Duration)) : 0;
    }
    return LiftFileText(values, 6);
  };
  TempFolder folder;
  WriteBytes(folder / "in.txt", turn(30));
  WriteBytes(folder / "ex.txt", turn(280));
  const Json card =
      CardOf(RunProgram(folder.Path(), {"--card", "--json", "--turn", "--checking-height", "1.27",
                                        "in.txt", "ex.txt"}));
  EXPECT_NEAR(card["lsa"].get<double>(), 110, 0.1);
  EXPECT_NEAR(card["intake"]["centre"].get<double>(), 30, 0.1);
  EXPECT_NEAR(card["exhaust"]["centre"].get<double>(), 280, 0.1);
  EXPECT_NEAR(card["intake"]["events"][0]["duration"].get<double>(), 2 * Duration, 0.2);
  EXPECT_NEAR(card["intake"]["events"][1]["opens"].get<double>(), HalfDuration(1.27) - 110, 0.1);
  ExpectSumsHold(card);
}

TEST(CardCommand, PairsAndSettingsWithNoCard) {
  TempFolder folder;
  WriteBytes(folder / "in.txt", LiftFileText(CosineLobe(361, 1, 10, 200, 140), 6));
  WriteBytes(folder / "ex.txt", LiftFileText(CosineLobe(361, 1, 8, 90, 140), 6));
  WriteBytes(folder / "bad.txt", "0\n1\nx\n0\n");
  WriteBytes(folder / "low.txt", "0\n1\n0.5\n-0.1\n0\n");
  struct Row {
    std::vector<std::string> args;
    int status;
    const char* err;  // the start of standard error
  };
  const Row rows[] = {
      {{"--card", "--degrees-per-line", "1", "in.txt"},
       2,
       "liftconv: --card needs two files, the intake's and the exhaust's, not 1\n"},
      {{"--card", "--degrees-per-line", "1", "in.txt", "ex.txt", "in.txt"},
       2,
       "liftconv: --card needs two files, the intake's and the exhaust's, not 3\n"},
      {{"--card", "in.txt", "ex.txt"},
       2,
       "liftconv: --card needs --degrees-per-line, --columns or --turn: its angles are in "
       "degrees\n"},
      {{"--card", "--degrees-per-line", "1", "--rocker-ratio", "0", "in.txt", "ex.txt"},
       2,
       "liftconv: option '--rocker-ratio' needs a number above zero, not '0'\n"},
      {{"--card", "--degrees-per-line", "1", "--lash", "x", "in.txt", "ex.txt"},
       2,
       "liftconv: option '--lash' needs a number, not 'x'\n"},
      {{"--rocker-ratio", "1.5", "in.txt"}, 2, "liftconv: option '--rocker-ratio' is for --card\n"},
      {{"--columns", "1,2,3", "in.txt"},
       2,
       "liftconv: option '--columns' takes three columns (ANGLE,INTAKE,EXHAUST) only with "
       "--card\n"},
      {{"--card", "--degrees-per-line", "1", "--check", "in.txt", "ex.txt"},
       2,
       "liftconv: --card cannot be used with --check\n"},
      {{"--card", "--degrees-per-line", "1", "--checking-height", "9", "in.txt", "ex.txt"},
       2,
       "liftconv: the exhaust lobe does not reach 9: no events at 9\n"},
      {{"--card", "--degrees-per-line", "1", "bad.txt", "ex.txt"}, 1, "bad.txt:3: "},
      {{"--card", "--degrees-per-line", "1", "--resample", "1000", "in.txt", "ex.txt"},
       2,
       "in.txt: option '--resample': "},
      // A lobe with a warning still has its card, and exits 1.
      {{"--card", "--degrees-per-line", "1", "in.txt", "low.txt"},
       1,
       "low.txt:4: warning: 1 value is below zero"},
  };
  for (const Row& row : rows) {
    const Result result = RunProgram(folder.Path(), row.args);
    SCOPED_TRACE(row.args.back() + " " + row.args[1]);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.err.substr(0, std::string(row.err).size()), row.err) << result.err;
    if (row.status == 2) {
      EXPECT_EQ(result.out, "");
    }
  }
  // A lobe's warnings in the card's object, by file and line.
  const Result warned = RunProgram(
      folder.Path(), {"--card", "--json", "--degrees-per-line", "1", "in.txt", "low.txt"});
  EXPECT_EQ(warned.status, 1);
  const Json warnings = Json::parse(warned.out)["warnings"];
  ASSERT_EQ(warnings.size(), 2U);  // below zero, and the rise back to zero
  EXPECT_EQ(warnings[0]["file"], "low.txt");
  EXPECT_EQ(warnings[0]["line"], 4);
  EXPECT_EQ(warnings[1]["line"], 5);
  // A lobe against itself: no clash of tables, as the card writes none; no separation, and a
  // warning on the exhaust's peak line, as the same file and column twice is most likely a slip.
  const Result self = RunProgram(
      folder.Path(), {"--card", "--json", "--degrees-per-line", "1", "in.txt", "in.txt"});
  EXPECT_EQ(self.status, 1) << self.err;
  EXPECT_EQ(self.err,
            "in.txt:201: warning: the exhaust lobe is the intake lobe: the same file and column "
            "twice?\n");
  EXPECT_EQ(Json::parse(self.out)["card"]["lsa"], 0.0);
  EXPECT_EQ(Json::parse(self.out)["warnings"][0]["line"], 201);
  // Nothing but the card: no table was written for either lobe.
  for (const char* name : {"in.OPN", "ex.S96", "low.CLS"}) EXPECT_FALSE(fs::exists(folder / name));
}

// The manual's worked card is what liftconv prints for the example export.
TEST(CardCommand, TheManualsWorkedCardIsTheExamplesCard) {
  const std::string manual = testing::ReadBytes(LIFTCONV_MANUAL_PAGE);
  const std::size_t start = manual.find("intake: pair.csv (column 2)\n");
  ASSERT_NE(start, std::string::npos);
  std::string shown = manual.substr(start, manual.find(".EE\n", start) - start);
  // Roff's escapes in the page: a minus written as \-.
  for (std::size_t at = shown.find("\\-"); at != std::string::npos; at = shown.find("\\-", at))
    shown.erase(at, 1);
  TempFolder folder;
  fs::copy_file(fs::path(LIFTCONV_EXAMPLES) / "pair.csv", folder / "pair.csv");
  const Result result =
      RunProgram(folder.Path(), {"--card", "--columns", "1,2,3", "--checking-height", "1.27",
                                 "--rocker-ratio", "1.5", "pair.csv"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, shown);
}

}  // namespace
}  // namespace liftconv
