// liftconv on a measuring rig's files: an inspection run against a master, resampling, the
// motion figures, and the errors of the rig's options.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/ProgramRun.h"
#include "tests/support/RigCurves.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XmlCheck.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using testing::CosineLobe;
using testing::LiftFileText;
using testing::ReadBytes;
using testing::Result;
using testing::Rounded;
using testing::RunProgram;
using testing::TempFolder;
using testing::WithNoise;
using testing::WriteBytes;

// A lobe as a rig reads it every degree: 340 lines, 10 mm over 240 degrees centred at 170, so
// that the tables need no more than 360 lines wherever the noise puts the highest line.
std::vector<double> RigLobe(std::uint64_t seed, double lift = 10) {
  return Rounded(WithNoise(CosineLobe(340, 1, lift, 170), 0.002, seed), 4);
}

// The files that have a warning on standard error.
std::set<std::string> Warned(const std::string& err) {
  std::set<std::string> files;
  const std::regex warning(R"(^([^:\n]+):\d+: warning: )");
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, warning)) files.insert(match[1]);
  }
  return files;
}

TEST(RigOptions, AnInspectionRunNamesExactlyTheLobesThatAreOut) {
  TempFolder folder;
  WriteBytes(folder / "master.txt", LiftFileText(CosineLobe(340, 1, 10, 170), 6));
  std::vector<std::string> arguments = {"--check", "--reference", "master.txt", "--max-deviation",
                                        "0.01",    "--report",    "run.html"};
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    const std::string name = "lobe" + std::to_string(seed) + ".txt";
    WriteBytes(folder / name, LiftFileText(RigLobe(seed)));
    arguments.push_back(name);
  }
  WriteBytes(folder / "tall.txt", LiftFileText(RigLobe(7, 10.03)));  // 0.03 over at the top
  std::vector<double> specked = RigLobe(8);
  specked[100] += 0.08;
  WriteBytes(folder / "speck.txt", LiftFileText(specked));
  arguments.insert(arguments.end(), {"tall.txt", "speck.txt"});

  const Result result = RunProgram(folder.Path(), arguments);
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(Warned(result.err), (std::set<std::string>{"tall.txt", "speck.txt"})) << result.err;
  EXPECT_NE(result.err.find("speck.txt:101: warning: a speck on line 101: it stands 0.0"),
            std::string::npos)
      << result.err;
  // Near the top (line 171), by about 0.03.
  EXPECT_TRUE(std::regex_search(
      result.err, std::regex(R"(tall\.txt:1[67]\d: warning: deviates from the master by 0\.03)")))
      << result.err;
  EXPECT_NE(result.out.find("lobe1.txt: master: master.txt, shift "), std::string::npos)
      << result.out;
  // The page overlays every lobe on the master, the two that are out in their own colour, in
  // the lift and in the deviation panel.
  const std::string page = ReadBytes(folder / "run.html");
  using testing::Count;
  EXPECT_EQ(Count(page, ">8 lobes against master.txt, 2 beyond 0.01</text>"), 1u);
  EXPECT_EQ(Count(page, "stroke=\"#e66100\""), 2u * 2u);
  EXPECT_EQ(Count(page, "stroke=\"#7f9bbf\""), 6u * 2u);
  const std::size_t overlay = page.find("<svg", page.find("id=\"overlay\""));
  ASSERT_NE(overlay, std::string::npos);
  EXPECT_TRUE(testing::XmllintAccepts(
      page.substr(overlay, page.find("</svg>", overlay) + std::string("</svg>").size() - overlay)));

  // The good lobes alone pass.
  arguments.resize(arguments.size() - 2);
  const Result good = RunProgram(folder.Path(), arguments);
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(Warned(good.err), std::set<std::string>{}) << good.err;
}

TEST(RigOptions, ResampledTablesAndTheFiguresOfMotionAndMaster) {
  TempFolder folder;
  // The measured example: 900 lines at 0.4 degrees, brought to one value a degree.
  WriteBytes(folder / "lobe.txt", LiftFileText(testing::MeasuredLobe(21, false)));
  WriteBytes(folder / "master.txt", LiftFileText(CosineLobe(900, 0.4), 6));
  const Result result =
      RunProgram(folder.Path(), {"--degrees-per-line", "0.4", "--resample", "1", "--smooth", "5",
                                 "--checking-height", "1", "--reference", "master.txt", "--json",
                                 "-o", "out", "lobe.txt"});
  ASSERT_EQ(result.status, 0) << result.err;
  const nlohmann::json j = nlohmann::json::parse(result.out);
  const nlohmann::json& f = j["figures"];
  EXPECT_EQ(f["values"], 360);
  EXPECT_EQ(f["resampled"]["read_lines"], 900);
  EXPECT_EQ(f["resampled"]["step_degrees"], 1.0);
  EXPECT_EQ(f["motion"]["smooth_window"], 5);
  // A cosine lobe of 10 over 240 degrees: the velocity peaks at 10 pi / 240 per degree at 120
  // and 240 degrees, and its area is half the lift times the duration.
  EXPECT_NEAR(f["motion"]["opening_velocity"]["value"].get<double>(), 0.1309, 0.002);
  EXPECT_NEAR(f["motion"]["opening_velocity"]["degrees"].get<double>(), 120, 3);
  EXPECT_NEAR(f["motion"]["closing_velocity"]["value"].get<double>(), -0.1309, 0.002);
  EXPECT_NEAR(f["motion"]["area_above_zero"].get<double>(), 1200, 1);  // 10 / 2 x 240
  EXPECT_NEAR(f["master"]["shift_degrees"].get<double>(), 0, 0.05);
  EXPECT_LT(f["master"]["rms_deviation"].get<double>(), 0.003);
  const std::string opening = ReadBytes(folder / "out.OPN");
  const std::string closing = ReadBytes(folder / "out.CLS");
  // 360 values: the peak opens both sides, the opening side leaves out the first value.
  EXPECT_EQ(std::count(opening.begin(), opening.end(), '\n') +
                std::count(closing.begin(), closing.end(), '\n'),
            360);
}

TEST(RigOptions, PlotsAndThePageShowWhatTheOptionsAskFor) {
  TempFolder folder;
  WriteBytes(folder / "lobe.txt", LiftFileText(RigLobe(3)));
  WriteBytes(folder / "master.txt", LiftFileText(CosineLobe(340, 1, 10, 170), 6));
  // options -> the motion panels, the master and its deviation panel, the dots (with the peak's)
  struct Case {
    std::vector<std::string> options;
    bool motion, master;
    std::size_t circles;
  };
  const Case cases[] = {
      {{}, false, false, 1},
      {{"--motion"}, true, false, 1},
      {{"--smooth", "5", "--degrees-per-line", "1"}, true, false, 1},
      {{"--reference", "master.txt", "--max-deviation", "0.01"}, false, true, 1},
      // 340 lines at 1 degree every 2 degrees: 170 values to 338 degrees; the last line read,
      // at 339, lies beyond them.
      {{"--degrees-per-line", "1", "--resample", "2"}, false, false, 339 + 1},
      {{"--degrees-per-line", "1", "--resample", "2", "--motion", "--reference", "master.txt"},
       true,
       true,
       339 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    std::vector<std::string> arguments = {"--plot", "-q", "lobe.txt"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const Result result = RunProgram(folder.Path(), arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string svg = ReadBytes(folder / "lobe.svg");
    using testing::Count;
    EXPECT_EQ(Count(svg, ">velocity<") + Count(svg, ">acceleration<"), c.motion ? 2u : 0u);
    EXPECT_EQ(Count(svg, ">deviation from master<"), c.master ? 1u : 0u);
    EXPECT_EQ(Count(svg, "stroke=\"#a0a0a0\""), c.master ? 1u : 0u);
    EXPECT_EQ(Count(svg, "<circle "), c.circles);
    // Each curve a path stroked with round joins, as nothing else is.
    EXPECT_EQ(Count(svg, "stroke-linejoin=\"round\""),
              2 + (c.motion ? 2u : 0u) + (c.master ? 2u : 0u));
    // Resampled every 2 degrees, the degree axis goes on to 338 degrees on line 170.
    if (c.circles > 1) {
      EXPECT_EQ(Count(svg, ">300</text>"), 1u);
    }
    if (c.options.size() > 4) {
      EXPECT_TRUE(testing::XmllintAccepts(svg));
    }
  }
  // The batch page's plots likewise.
  const Result page = RunProgram(folder.Path(), {"--check", "--smooth", "5", "--reference",
                                                 "master.txt", "--report", "r.html", "lobe.txt"});
  ASSERT_EQ(page.status, 0) << page.err;
  const std::string html = ReadBytes(folder / "r.html");
  EXPECT_EQ(testing::Count(html, ">velocity<"), 1u);
  EXPECT_EQ(testing::Count(html, ">deviation from master<"), 1u);
  EXPECT_EQ(testing::Count(html, "id=\"overlay\""), 1u);
  // Without a master, no overlay.
  ASSERT_EQ(RunProgram(folder.Path(), {"--check", "--report", "r.html", "lobe.txt"}).status, 0);
  EXPECT_EQ(testing::Count(ReadBytes(folder / "r.html"), "id=\"overlay\""), 0u);
}

TEST(RigOptions, InchesScaledAndTheBaseCircleTakenOff) {
  // A lobe read in inches against a dial that stands at 0.0012 on the base circle: scaled and
  // zeroed, its tables are those of the lobe in millimetres from zero, written as resampled
  // values are (each value's own double).
  TempFolder folder;
  const std::vector<double> millimetres = RigLobe(3);
  std::vector<double> inches;
  for (const double v : millimetres) inches.push_back(v / 25.4 + 0.0012);
  WriteBytes(folder / "inch.txt", LiftFileText(inches, 9));
  const Result result =
      RunProgram(folder.Path(), {"--json", "--scale", "25.4", "--zero-base", "inch.txt"});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["figures"]["scale"], 25.4);
  // The base circle's noise is 0.002 mm: its median is the dial's 0.0012 inch within it.
  EXPECT_NEAR(json["figures"]["base_level"].get<double>(), 0.0012 * 25.4, 0.0005);
  EXPECT_NEAR(json["figures"]["peak_value"].get<double>(), 10, 0.01);

  const Result check = RunProgram(folder.Path(), {"--check", "--scale", "25.4", "inch.txt"});
  EXPECT_NE(check.out.find("inch.txt: scaled: every lift times 25.4\n"), std::string::npos)
      << check.out;
  // Doubling is exact: the tables are those of the doubled values' file, byte for byte.
  WriteBytes(folder / "small.txt", "0\n1\n3\n2.25\n0\n");
  WriteBytes(folder / "doubled.txt", "0\n2\n6\n4.5\n0\n");
  ASSERT_EQ(RunProgram(folder.Path(), {"--scale", "2", "-o", "scaled", "small.txt"}).status, 0);
  ASSERT_EQ(RunProgram(folder.Path(), {"doubled.txt"}).status, 0);
  for (const char* suffix : {".OPN", ".CLS", ".S96"}) {
    EXPECT_EQ(ReadBytes(folder / (std::string("scaled") + suffix)),
              ReadBytes(folder / (std::string("doubled") + suffix)))
        << suffix;
  }

  // Without --zero-base the dial's level stays: the curve starts off zero.
  EXPECT_NE(check.err.find("inch.txt:1: warning: the curve starts at 0.03"), std::string::npos)
      << check.err;
}

TEST(RigOptions, ClearErrorsNameTheirOption) {
  TempFolder folder;
  WriteBytes(folder / "a.txt", "0\n1\n3\n2\n0\n");
  WriteBytes(folder / "bad.txt", "0\n1\n1,5\n");
  WriteBytes(folder / "negative.txt", "-1\n-2\n-1\n");
  WriteBytes(folder / "short.txt", "0\n5\n0\n");
  // arguments -> a part of the message on standard error; the status is always 2
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--resample", "0", "--degrees-per-line", "1", "a.txt"},
       "option '--resample' needs a number not below 0.001, not '0'"},
      {{"--resample", "1e-9", "--degrees-per-line", "1", "a.txt"},
       "option '--resample' needs a number not below 0.001, not '1e-9'"},
      {{"--checking-height", "-1", "a.txt"},
       "option '--checking-height' needs a number not below zero, not '-1'"},
      {{"--card", "--turn", "--intake-centreline", "-1e5", "a.txt", "a.txt"},
       "option '--intake-centreline' needs a number from -360 to 360, not '-1e5'"},
      {{"--card", "--turn", "--rocker-ratio", "1e308", "a.txt", "a.txt"},
       "option '--rocker-ratio' needs a number above zero and up to 10, not '1e308'"},
      {{"--reference", "short.txt", "a.txt"},
       "option '--reference': short.txt: a master of 3 values is too short: it needs at least "
       "5\n"},
      {{"--smooth", "7", "--reference", "a.txt", "a.txt"},
       "option '--reference': a.txt: a master of 5 values is too short: it needs at least 7, "
       "the smoothing window's points\n"},
      // 5 lines at 2500 degrees span 10000 degrees: every 0.001 degree from 0 to 10000 is
      // 10000001 values, one past the bound, refused before any is made.
      {{"--check", "--degrees-per-line", "2500", "--resample", "0.001", "a.txt"},
       "a.txt: option '--resample': a step of 0.001 degrees is too small for the curve (10000 "
       "degrees): more than 10000000 values"},
      {{"--resample", "x", "--degrees-per-line", "1", "a.txt"},
       "option '--resample' needs a number, not 'x'"},
      {{"--resample", "1", "a.txt"}, "option '--resample' needs --degrees-per-line"},
      {{"--smooth", "4", "a.txt"}, "option '--smooth' needs an odd number of points"},
      {{"--smooth", "0", "a.txt"}, "option '--smooth' needs an odd number of points"},
      {{"--smooth", "2.5", "a.txt"}, "option '--smooth' needs an odd number of points"},
      {{"--reference", "a.txt", "--max-deviation", "0", "a.txt"},
       "option '--max-deviation' needs a number above zero, not '0'"},
      {{"--max-deviation", "0.1", "a.txt"}, "option '--max-deviation' needs --reference"},
      {{"--reference", "none.txt", "a.txt"}, "option '--reference': none.txt: "},
      {{"--reference", "bad.txt", "a.txt"},
       "option '--reference': bad.txt:3: '1,5' is not a valid floating point value"},
      {{"--reference", "negative.txt", "a.txt"},
       "option '--reference': negative.txt: The lift curve has no value of zero or above"},
      {{"--check", "--degrees-per-line", "1", "--resample", "5", "a.txt"},
       "a.txt: option '--resample': a step of 5 degrees is larger than the curve (4 degrees)"},
      {{"--check", "--degrees-per-line", "1e308", "--resample", "1e307", "a.txt"},
       "a.txt: option '--degrees-per-line': 5 lines at 1e+308 degrees per line span more degrees "
       "than a number can hold"},
      {{"--degrees-per-line", "1e308", "a.txt"}, "a.txt: option '--degrees-per-line': 5 lines"},
      {{"--scale", "0", "a.txt"}, "option '--scale' needs a number above zero, not '0'"},
      {{"--scale", "1e308", "a.txt"},
       "a.txt: option '--scale': the lift on line 3 times 1e+308 is more than a number can hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const Result result = RunProgram(folder.Path(), c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  EXPECT_FALSE(fs::exists(folder / "a.S96"));  // nothing was written
}

// What a card, motion curves or a master read off a lobe's flanks needs a lobe: a file of one
// line, or one that does not come back down, is refused on its file, with nothing written. A
// plain conversion of one line stays as it was.
TEST(RigOptions, ALobeTooShortForWhatIsAskedIsRefusedOnItsFile) {
  TempFolder folder;
  WriteBytes(folder / "f3.txt", "0\t5\t5\n");  // one export of both lobes, one line
  WriteBytes(folder / "i.txt", "0\t0.1\n");
  WriteBytes(folder / "e.txt", "0\t0.1\n");
  WriteBytes(folder / "one.txt", "5\n");
  WriteBytes(folder / "none.txt", "");
  WriteBytes(folder / "rise.txt", "0\n1\n3\n");
  WriteBytes(folder / "fall.txt", "3\n1\n0\n");
  WriteBytes(folder / "lobe.txt", "0\n1\n3\n2\n0\n");
  // arguments -> status, standard error
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"--card", "--columns", "1,2,3", "f3.txt"},
       1,
       "f3.txt: one line is no lobe for a cam card\n"},
      {{"--card", "--columns", "1,2", "i.txt", "e.txt"},
       1,
       "i.txt: one line is no lobe for a cam card\n"},
      {{"--card", "--degrees-per-line", "1", "lobe.txt", "rise.txt"},
       1,
       "rise.txt: a lift that does not fall after its peak is no lobe for a cam card\n"},
      {{"-o", "out", "--motion", "one.txt"}, 1, "one.txt: one line is no lobe for motion curves\n"},
      {{"-o", "out", "--smooth", "3", "--degrees-per-line", "1", "--resample", "0.5", "rise.txt"},
       1,
       "rise.txt: a lift that does not fall after its peak is no lobe for motion curves\n"},
      {{"-o", "out", "--reference", "lobe.txt", "fall.txt"},
       1,
       "fall.txt: a lift that does not rise to its peak is no lobe for a comparison with a "
       "master\n"},
      {{"-o", "out", "--reference", "one.txt", "lobe.txt"},
       2,
       "liftconv: option '--reference': one.txt: one line is no lobe for a master\n"
       "Try 'liftconv --help' for more information.\n"},
      {{"-o", "out", "--degrees-per-line", "1", "--resample", "0.5", "one.txt"},
       1,
       "one.txt: one line is too short to resample\n"},
      {{"-o", "out", "--degrees-per-line", "1", "--resample", "0.5", "none.txt"},
       1,
       "none.txt: The lift file holds no values\n"},
      {{"-o", "out", "--turn", "one.txt"},
       2,
       "one.txt: option '--turn': a whole turn needs one value a degree, 360 in all, not 1 line: "
       "add --resample 1 (with --degrees-per-line or --columns)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const Result result = RunProgram(folder.Path(), c.arguments);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(fs::exists(folder / "out.S96"));
  }
  const Result plain = RunProgram(folder.Path(), {"-o", "out", "one.txt"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out,
            "one.txt: 1 value, peak 5.0000000000 on line 1 -> out.OPN, out.CLS, out.S96\n");
  EXPECT_EQ(ReadBytes(folder / "out.CLS"), "5.0000000000\r\n");
}

}  // namespace
}  // namespace liftconv
