// Every figure from the file's own angles, on small real-shaped files (tests/data): --check,
// --json and --card give one duration and one centre for a lobe, a crank-degree export cards in
// one command with the events its angles give, and only the file's own lines are named.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/ProgramRun.h"
#include "tests/support/RigCurves.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::Result;
using testing::RunProgram;
using testing::TempFolder;
using testing::WriteBytes;

void CopyData(const TempFolder& folder, const char* name) {
  fs::copy_file(fs::path(LIFTCONV_TEST_DATA) / name, folder / name);
}

std::vector<std::string> Options(std::vector<std::string> options, const char* file) {
  options.push_back(file);
  return options;
}

// tests/data/coarse-lobe.txt: a lobe in inches at 10 degrees a line from -90 to 90, exactly 0.05
// at -50 and 50 and 0.03 beyond them, zero at -80 and 80 and beyond. By hand: at 0.05 the
// crossings are on those lines, 100 degrees apart about 0; above zero, on the zero lines, 160.
TEST(Angles, TheCoarseLobeHasOneDurationAndOneCentre) {
  TempFolder folder;
  CopyData(folder, "coarse-lobe.txt");
  // The same lobe 110 degrees earlier, as the exhaust of a card.
  std::istringstream lines(testing::ReadBytes(folder / "coarse-lobe.txt"));
  std::string exhaust, line;
  std::getline(lines, line);
  exhaust += line + "\n";
  while (std::getline(lines, line)) {
    const std::size_t blank = line.find(' ');
    exhaust += std::to_string(std::stoi(line.substr(0, blank)) - 110) + line.substr(blank) + "\n";
  }
  WriteBytes(folder / "ex.txt", exhaust);

  const Result checked =
      RunProgram(folder.Path(),
                 {"--check", "--columns", "1,2", "--checking-height", "0.05", "coarse-lobe.txt"});
  EXPECT_EQ(checked.status, 0) << checked.err;
  EXPECT_NE(checked.out.find("coarse-lobe.txt: above zero: 160 degrees from -80 to 80 degrees, "
                             "centre at 0 degrees (lines 4 to 18)\n"
                             "coarse-lobe.txt: at 0.05: 100 degrees from -50 to 50 degrees, "
                             "centre at 0 degrees (lines 6 to 16)\n"),
            std::string::npos)
      << checked.out;
  // The same figures however the tables are made: they are the values read, at their angles.
  for (const std::vector<std::string>& rig :
       {std::vector<std::string>{"--columns", "1,2"},
        std::vector<std::string>{"--columns", "1,2", "--resample", "1"},
        std::vector<std::string>{"--columns", "1,2", "--resample", "0.5", "--zero-base"}}) {
    SCOPED_TRACE(::testing::PrintToString(rig));
    std::vector<std::string> json = rig;
    json.insert(json.end(), {"--json", "--check", "--checking-height", "0.05"});
    const Json figures =
        Json::parse(RunProgram(folder.Path(), Options(json, "coarse-lobe.txt")).out)["figures"];
    EXPECT_EQ(figures["above_zero"]["degrees"], 160.0);
    EXPECT_EQ(figures["at_heights"][0]["degrees"], 100.0);
    EXPECT_EQ(figures["at_heights"][0]["centre_degrees"], 0.0);
    EXPECT_EQ(figures["at_heights"][0]["opening_degrees"], -50.0);
    std::vector<std::string> card = rig;
    card.insert(card.end(), {"--card", "--json", "--checking-height", "0.05", "coarse-lobe.txt"});
    const Result carded = RunProgram(folder.Path(), Options(card, "ex.txt"));
    ASSERT_EQ(carded.status, 0) << carded.err;
    const Json c = Json::parse(carded.out)["card"];
    EXPECT_EQ(c["intake"]["events"][0]["duration"], 320.0);  // crank degrees: twice as many
    EXPECT_EQ(c["intake"]["events"][1]["duration"], 200.0);
    EXPECT_EQ(c["intake"]["centre"], 0.0);
    EXPECT_EQ(c["exhaust"]["centre"], -110.0);
    EXPECT_EQ(c["lsa"], 110.0);
  }
}

// tests/data/crank-export.csv: a simulation's export, a header and 7 columns, crank degrees 0 to
// 720 every 2, angle 0 the TDC at overlap. The intake rises straight from 712 (8 BTDC) to 10 mm
// at 62, is flat to 154 (47 lines) and falls straight to 224 (44 ABDC); the exhaust rises from
// 490 (50 BBDC) to 9 mm at 580, is flat to 640 and falls to 10 crank degrees past 720 (10 ATDC).
// By hand, in crank degrees: the intake's centre is its flat top's middle, 108 (ICL 108 ATDC),
// the exhaust's 610 (ECL 110 BTDC), LSA (108 + 110) / 2 = 109, advance 1; at zero the intake
// lasts 8 + 180 + 44 = 232, the exhaust 50 + 180 + 10 = 240, overlapping 8 + 10 = 18. At 2 mm
// the intake's flanks are 69 x 2/10 = 13.8 in from its ends: it opens 5.8 ATDC and closes 30.2
// ABDC, 204.4 in all; the exhaust's are 90 x 2/9 = 20 in: 30 BBDC and 10 BTDC, 200 in all, and
// no overlap (the lifts are read to 6 decimals, which moves these by less than a tenth).
TEST(Angles, ACrankDegreeExportCardsInOneCommand) {
  TempFolder folder;
  CopyData(folder, "crank-export.csv");
  const Result card =
      RunProgram(folder.Path(), {"--card", "--columns", "1,2,3", "--crank-degrees", "--turn",
                                 "--checking-height", "2", "crank-export.csv"});
  EXPECT_EQ(card.status, 0) << card.err;
  EXPECT_EQ(card.err, "");
  EXPECT_EQ(card.out,
            "intake: crank-export.csv (column 2)\n"
            "exhaust: crank-export.csv (column 3)\n"
            "                               intake     exhaust\n"
            "lobe lift                      10         9\n"
            "valve lift                     10         9\n"
            "net valve lift                 10         9\n"
            "duration at 0                  232        240\n"
            "duration at 2                  204.4      200\n"
            "centre (cam degrees)           54         305\n"
            "opens at 0                     8 BTDC     50 BBDC\n"
            "closes at 0                    44 ABDC    10 ATDC\n"
            "opens at 2                     5.8 ATDC   30 BBDC\n"
            "closes at 2                    30.2 ABDC  10 BTDC\n"
            "overlap at 0                   18\n"
            "overlap at 2                   none\n"
            "lobe separation (cam degrees)  109\n"
            "intake centreline              108 ATDC\n"
            "exhaust centreline             110 BTDC\n"
            "advance                        1\n");
  // --check tells the intake's duration and centre in cam degrees: half the card's.
  const Result checked =
      RunProgram(folder.Path(),
                 {"--check", "--columns", "1,2", "--crank-degrees", "--turn", "crank-export.csv"});
  EXPECT_NE(checked.out.find("crank-export.csv: above zero: 116 degrees from 356 to 112 degrees, "
                             "centre at 54 degrees (lines 359 to 113)\n"),
            std::string::npos)
      << checked.out;

  // The last line at 720 repeats the first: kept once, and warned when the two lifts differ by
  // more than the tolerance (1% of the 10 mm peak).
  std::string repeat = testing::ReadBytes(folder / "crank-export.csv");
  repeat.replace(repeat.rfind("720,1.159420"), 12, "720,1.500000");
  WriteBytes(folder / "repeat.csv", repeat);
  const Result repeated = RunProgram(
      folder.Path(), {"--check", "--columns", "1,2", "--crank-degrees", "--turn", "repeat.csv"});
  EXPECT_EQ(repeated.status, 1);
  EXPECT_NE(repeated.err.find("repeat.csv:362: warning: the last line repeats the first a turn on, "
                              "but its lift 1.5000000000 differs from the first's 1.1594200000 by "
                              "more than the tolerance (0.1000000000); the first is kept\n"),
            std::string::npos)
      << repeated.err;
}

TEST(Angles, WhatACrankDegreeExportNeedsIsSaid) {
  TempFolder folder;
  CopyData(folder, "crank-export.csv");
  // Crank lobes of 240 at 2 degrees a line from 0 to 720 that do not wrap, the intake centred
  // at 120 and the exhaust at 590, 130 before the next TDC; read as cam degrees, twice too long.
  const auto lobe = [](double centre) {
    return testing::LiftFileText(testing::CosineLobe(361, 2, 10, centre, 240), 6);
  };
  WriteBytes(folder / "in.txt", lobe(120));
  WriteBytes(folder / "ex.txt", lobe(590));
  // arguments -> status, standard error
  struct Row {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const Row rows[] = {
      {{"--card", "--columns", "1,2,3", "--turn", "crank-export.csv"},
       2,
       "crank-export.csv: option '--turn': the lines span 720 degrees: more than a whole turn: if "
       "the angles are crank degrees, add --crank-degrees\n"},
      // --resample 1 given, it is not said again
      {{"--check", "--columns", "1,2", "--turn", "--resample", "1", "crank-export.csv"},
       2,
       "crank-export.csv: option '--turn': the lines span 720 degrees: more than a whole turn: if "
       "the angles are crank degrees, add --crank-degrees\n"},
      // a step given, the one that makes a turn of it is said
      {{"--check", "--columns", "1,2", "--crank-degrees", "--turn", "--resample", "2",
        "crank-export.csv"},
       2,
       "crank-export.csv: option '--turn': a whole turn needs one value a degree, 360 in all, not "
       "360 lines at 1 degree per line resampled every 2 degrees: resample with --resample 1\n"},
      {{"--card", "--columns", "1,2,3", "--crank-degrees", "crank-export.csv"},
       2,
       "liftconv: the intake lobe does not come back down to 0 on its opening side within the "
       "file: no events at 0; a lobe that runs on round the file's end is read whole as one turn "
       "(--turn)\n"},
      {{"--card", "--columns", "1,2,3", "--crank-degrees", "--turn", "--intake-centreline", "106",
        "crank-export.csv"},
       2,
       "liftconv: the intake centreline is the file's own with crank degrees: angle 0 is the TDC "
       "at overlap\n"},
      // Line 61 holds the intake's peak (at 120), line 296 the exhaust's (at 590).
      {{"--card", "--degrees-per-line", "2", "in.txt", "ex.txt"},
       1,
       "in.txt:61: warning: the intake lobe lasts 480 crank degrees at zero lift, more than a "
       "four-stroke's valve (360): if its angles are crank degrees, add --crank-degrees\n"
       "ex.txt:296: warning: the exhaust lobe lasts 480 crank degrees at zero lift, more than a "
       "four-stroke's valve (360): if its angles are crank degrees, add --crank-degrees\n"},
      {{"--card", "--degrees-per-line", "2", "--crank-degrees", "in.txt", "ex.txt"}, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    const Result result = RunProgram(folder.Path(), row.arguments);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.err, row.err);
  }
  const Result halved = RunProgram(folder.Path(), {"--card", "--json", "--degrees-per-line", "2",
                                                   "--crank-degrees", "in.txt", "ex.txt"});
  const Json card = Json::parse(halved.out)["card"];
  EXPECT_NEAR(card["intake"]["events"][0]["duration"].get<double>(), 240, 1e-9);
  EXPECT_NEAR(card["icl"].get<double>(), 120, 1e-9);
  EXPECT_NEAR(card["ecl"].get<double>(), 130, 1e-9);
  EXPECT_NEAR(card["lsa"].get<double>(), 125, 1e-9);
}

// tests/data/uneven-gap.txt: a valve lift in metres against crank degrees, blank- and
// tab-separated after a two-line header, at steps of 1.5 to 2.5 degrees, from 0 to 720 but for
// a gap of 420 on the closed valve (250 to 670), a ramp of 0.05 mm before each zero beside it.
TEST(Angles, UnevenAnglesWithAGapAreJudgedByTheirAngles) {
  TempFolder folder;
  CopyData(folder, "uneven-gap.txt");
  const Result json = RunProgram(
      folder.Path(), {"--json", "--check", "--columns", "1,2", "--crank-degrees", "--turn",
                      "--resample", "1", "--checking-height", "0.001", "uneven-gap.txt"});
  EXPECT_EQ(json.status, 0) << json.err;  // no speck either side of the gap
  const Json figures = Json::parse(json.out)["figures"];
  // Above zero, on the zero lines either side of the gap: 670 and 250 crank degrees (lines 127
  // and 126), 335 and 125 cam degrees round the turn, 150 apart, centred at 50.
  const Json& open = figures["above_zero"];
  EXPECT_EQ(open["opening_degrees"], 335.0);
  EXPECT_EQ(open["closing_degrees"], 125.0);
  EXPECT_EQ(open["degrees"], 150.0);
  EXPECT_EQ(open["centre_degrees"], 50.0);
  EXPECT_EQ(open["first_line"], 128);  // the ramps inside it
  EXPECT_EQ(open["last_line"], 125);
  // At 1 mm: opening between line 133 (682, 0.0008768) and 134 (684, 0.0010953) at
  // 684 - 2 x 0.0000953 / 0.0002185 = 683.1276888 crank; closing between line 119 (236.5,
  // 0.0010407) and 120 (238.5, 0.0008222) at 236.5 + 2 x 0.0000407 / 0.0002185 = 236.8725400.
  const Json& at = figures["at_heights"][0];
  EXPECT_NEAR(at["opening_degrees"].get<double>(), 683.1276888 / 2, 1e-7);
  EXPECT_NEAR(at["closing_degrees"].get<double>(), 236.8725400 / 2, 1e-7);
  EXPECT_NEAR(at["degrees"].get<double>(), (236.8725400 + 720 - 683.1276888) / 2, 1e-7);
  EXPECT_EQ(at["first_line"], 134);
  EXPECT_EQ(at["last_line"], 119);
  EXPECT_EQ(figures["peak_line"], 52);  // at 50 cam degrees, the file's 101 on line 53 nearby

  // Read in cam degrees and resampled but not turned, the curve rises after its peak: every
  // place among the values made is told by the file's lines, of which it has 152.
  const Result plain = RunProgram(
      folder.Path(), {"--check", "--columns", "1,2", "--resample", "1", "uneven-gap.txt"});
  EXPECT_EQ(plain.err,
            "uneven-gap.txt:3: warning: the curve starts at 0.0048445000, not at zero lift\n"
            "uneven-gap.txt:52: warning: the peak value is on lines 52 to 53; the last is used\n"
            "uneven-gap.txt:53: warning: the S96 table has 799 lines, not 360: 619 values follow "
            "the peak, more than 180\n"
            "uneven-gap.txt:152: warning: the curve rises by 0.0048445000 after the peak, from "
            "line 126 to line 152 (tolerance 0.0001019940)\n"
            "uneven-gap.txt:152: warning: the curve ends at 0.0048445000, not at zero lift\n");
}

}  // namespace
}  // namespace liftconv
