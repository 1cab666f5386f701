// liftconv on rig files as they come: angle and lift columns after a header, a whole turn with
// the nose anywhere, and the errors of such files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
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
using testing::ReadBytes;
using testing::Result;
using testing::RunProgram;
using testing::TempFolder;
using testing::WithNoise;
using testing::WriteBytes;

// A 10 mm cosine lobe of 240 degrees read over a whole turn every 0.25 degrees, the rig started
// 40 degrees into the lobe (so that it straddles the file's end), with noise of 0.001: three
// header lines, then angle TAB lift. `specks` adds to lines counted from the first value.
std::string WholeTurnExport(const std::vector<std::pair<std::size_t, double>>& specks = {}) {
  // One value for each quarter degree: 360 / 0.25 = 1440.
  std::vector<double> lifts(1440);
  for (std::size_t i = 0; i < lifts.size(); ++i) {
    // The place in the lobe as a fraction of its 240 degrees. Value 0 stands at 40 / 240, the nose
    // (x = 0.5) at value 320, which is 80 degrees on, and from value 1280 the next rise begins.
    const double x = std::fmod(0.25 * static_cast<double>(i) + 40, 360) / 240;
    // A raised cosine: 0 at both ends of the lobe and 10 in its middle; beyond the lobe lies the
    // base circle at 0.
    lifts[i] = x > 1 ? 0 : 10 * (1 - std::cos(2 * std::numbers::pi * x)) / 2;
  }
  lifts = WithNoise(lifts, 0.001, 26);
  // Added after the noise, so a speck raises its line by exactly the amount given.
  for (const auto& [index, add] : specks) lifts[index] += add;
  // With three header lines, the value at index i stands on file line i + 4.
  std::string text = "Cam rig export\nLobe: intake 1\nAngle\tLift\n";
  for (std::size_t i = 0; i < lifts.size(); ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%.2f\t%.4f\n", 0.25 * static_cast<double>(i), lifts[i]);
    text += line;
  }
  return text;
}

TEST(RigFiles, AWholeTurnExportGivesA360RowTableWithTheNoseOnRow180) {
  TempFolder folder;
  WriteBytes(folder / "turn.txt", WholeTurnExport());
  // Shared by the three runs below, which look at the same conversion through the --check report,
  // the written tables and the --json figures.
  const std::vector<std::string> options = {"--columns", "1,2", "--resample", "1", "--turn"};
  std::vector<std::string> check = options;
  check.insert(check.end(), {"--check", "turn.txt"});
  const Result checked = RunProgram(folder.Path(), check);
  EXPECT_EQ(checked.status, 0) << checked.err;
  // Noise of 0.001 must not raise a warning.
  EXPECT_EQ(checked.err, "");
  // The nose was 80 degrees past the first line: turned by 80 - 179 + 360 = 261.
  EXPECT_NE(checked.out.find("turn.txt: whole turn: rotated by 261 degrees, the peak on row 180\n"),
            std::string::npos)
      << checked.out;
  EXPECT_NE(checked.out.find("turn.txt: columns: 3 header lines skipped\n"), std::string::npos);

  std::vector<std::string> convert = options;
  convert.insert(convert.end(), {"-o", "turn", "turn.txt"});
  ASSERT_EQ(RunProgram(folder.Path(), convert).status, 0);
  const std::string s96 = ReadBytes(folder / "turn.S96");
  std::vector<double> rows;
  // Each step moves past a row's CR LF. After the last row `at` equals the size and the loop ends,
  // which relies on the table ending with a line break.
  for (std::size_t at = 0; at < s96.size(); at = s96.find("\r\n", at) + 2)
    rows.push_back(std::stod(s96.substr(at, s96.find("\r\n", at) - at)));
  // Has to hold before the fixed indexes below are read.
  ASSERT_EQ(rows.size(), 360u);
  // Index 179 is row 180, as rows count from 1.
  EXPECT_EQ(std::max_element(rows.begin(), rows.end()) - rows.begin(), 179);
  // The tolerance is five times the noise.
  EXPECT_NEAR(rows[179], 10, 0.005);
  EXPECT_NEAR(rows[0], 0, 0.005);  // the lobe whole, the base circle at both ends
  EXPECT_NEAR(rows[359], 0, 0.005);

  std::vector<std::string> json = options;
  json.insert(json.end(), {"--json", "turn.txt"});
  // The whole of standard output is parsed, so any text beside the JSON would make the parse throw
  // and the test fail.
  const auto figures = nlohmann::json::parse(RunProgram(folder.Path(), json).out)["figures"];
  EXPECT_EQ(figures["turn_rotated_degrees"], 261);
  EXPECT_EQ(figures["header_lines"], 3);
  EXPECT_EQ(figures["s96_lines"], 360);
}

TEST(RigFiles, ASpeckInAWholeTurnIsNamedOnItsLinesAsRead) {
  // Values 1000 and 1001 are file lines 1004 and 1005, wherever the turn puts them.
  TempFolder folder;
  // Value 1000 is at 250 degrees, 290 into the turn and so past the 240 of the lobe: the speck
  // stands on the flat base circle, at thirty times the noise.
  WriteBytes(folder / "turn.txt", WholeTurnExport({{1000, 0.03}, {1001, 0.03}}));
  const Result result = RunProgram(
      folder.Path(), {"--columns", "1,2", "--resample", "1", "--turn", "--check", "turn.txt"});
  // Under --check a warning is enough for status 1; the same export without the speck gives 0.
  EXPECT_EQ(result.status, 1);
  // A position of 0 means that the text begins so. The height is left open after "0.0", since the
  // noise has a part in it.
  EXPECT_EQ(result.err.rfind("turn.txt:1004: warning: a speck on lines 1004 and 1005: they stand "
                             "0.0",
                             0),
            0u)
      << result.err;
  // One line break means one warning: the two lines are told as a single speck, and nothing else
  // is reported.
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

TEST(RigFiles, TwoColumnsAtOneDegreeGiveTheBytesOfTheLiftColumn) {
  TempFolder folder;
  const std::vector<double> lifts =
      testing::Rounded(WithNoise(testing::CosineLobe(340, 1, 10, 170), 0.002, 3), 4);
  // The other files take their lifts from this text, so all of them hold the same digits and any
  // difference in the tables comes from reading the columns.
  const std::string one = testing::LiftFileText(lifts);
  std::string two = "Angle;Lift\n", comma = "", falling = "";
  // Walks the text line by line in step with the index, which also serves as the angle, one degree
  // a line.
  for (std::size_t i = 0, at = 0; i < lifts.size(); ++i) {
    const std::size_t end = one.find('\n', at);
    const std::string lift = one.substr(at, end - at);
    at = end + 1;
    two += std::to_string(i) + ";" + lift + "\n";
    std::string decimalComma = lift;
    decimalComma[decimalComma.find('.')] = ',';
    // Blanks around the separator belong to the test: they must not become part of a field.
    comma += std::to_string(i) + " ; " + decimalComma + "\n";
    // Putting each line in front reverses the file: lifts a, b give "b TAB 1", then "a TAB 0". The
    // lift comes first here, hence --columns 2,1.
    falling = lift + "\t" + std::to_string(i) + "\n" + falling;  // the last angle first
  }
  WriteBytes(folder / "one.txt", one);
  WriteBytes(folder / "two.csv", two);
  WriteBytes(folder / "comma.csv", comma);
  WriteBytes(folder / "falling.txt", falling);
  ASSERT_EQ(RunProgram(folder.Path(), {"one.txt"}).status, 0);
  // file, options -> the same three tables
  const std::vector<std::vector<std::string>> runs = {
      {"--columns", "1,2", "two.csv"},
      {"--columns", "1,2", "--decimal-symbol", ",", "comma.csv"},
      {"--columns", "2,1", "falling.txt"},
  };
  // Taken by value, because the output option is inserted into it.
  for (std::vector<std::string> run : runs) {
    SCOPED_TRACE(run.back());
    // Inserted before the last element, so the file name stays at the end.
    run.insert(run.end() - 1, {"-o", "out"});
    const Result result = RunProgram(folder.Path(), run);
    // Every run writes to the same base "out", so a failed run must stop the test before the
    // tables of the run before it are compared.
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char* suffix : {".OPN", ".CLS", ".S96"}) {
      EXPECT_EQ(ReadBytes(folder / (std::string("out") + suffix)),
                ReadBytes(folder / (std::string("one") + suffix)))
          << suffix;
    }
  }
}

TEST(RigFiles, RefusedFilesWriteNothing) {
  TempFolder folder;
  WriteBytes(folder / "x.csv", "Angle;Lift\n0;0\n1;1\n2;x\n");
  WriteBytes(folder / "same.csv", "0;0\n10.25;1\n10.25;2\n");
  WriteBytes(folder / "short.csv", "0;0\n1;1\n2;2\n3;1\n4;0\n5;0\n6\n");
  WriteBytes(folder / "uneven.csv", "0;0\n0.24;1\n0.51;2\n0.75;1\n1;0\n");
  WriteBytes(folder / "part.txt", "0\n1\n3\n2\n0\n");
  WriteBytes(folder / "huge.csv", "-1.7e308;0\n0;1\n1.7e308;0\n");
  // arguments -> status, the message on standard error
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--columns", "1,2", "x.csv"},
       1,
       "x.csv:4: column 2: 'x' is not a valid floating point value\n"},
      {{"--columns", "1,2", "same.csv"}, 1, "same.csv:3: the angle 10.25 does not follow 10.25\n"},
      {{"--columns", "1,2", "short.csv"}, 1, "short.csv:7: 1 field, not 2\n"},
      {{"--columns", "1,2", "uneven.csv"},
       2,
       "uneven.csv: option '--columns': the angles are not evenly spaced (0.24 to 0.27 degrees): "
       "add --resample STEP\n"},
      {{"--columns", "1,2", "--degrees-per-line", "1", "part.txt"},
       2,
       "liftconv: option '--degrees-per-line' cannot be used with --columns"},
      {{"--columns", "0,2", "part.txt"}, 2, "liftconv: option '--columns' needs two different"},
      // The columns' angles, not a degrees per line, span too much.
      {{"--columns", "1,2", "--resample", "1e300", "huge.csv"},
       2,
       "huge.csv: option '--columns': the angles span more degrees than a number can hold\n"},
      {{"--turn", "part.txt"},
       2,
       "part.txt: option '--turn': a whole turn needs one value a degree, 360 in all, not 5 "
       "lines: add --resample 1"},
      {{"--turn", "--degrees-per-line", "0.25", "part.txt"},
       2,
       "part.txt: option '--turn': the lines span 1 degree: a gap of 359 degrees is left to a "
       "whole turn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const Result result = RunProgram(folder.Path(), c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
  }
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    EXPECT_NE(entry.path().extension(), ".S96") << entry.path();
}

TEST(RigFiles, UnevenAnglesAreResampledOnTheAnglesGiven) {
  // A straight flank read at jittering angles: resampled every degree, exactly the line (every
  // secant and so every slope 1 up to the last line before the peak).
  TempFolder folder;
  // Lift equals angle up to 6, then drops to 0 at 7. Steps of one degree therefore give 0, 1, 2,
  // 3, 4, 5, 6, 0, although 1, 2 and 4 were not measured.
  WriteBytes(folder / "flank.csv", "0;0\n0.9;0.9\n2.2;2.2\n3;3\n3.8;3.8\n5;5\n6;6\n7;0\n");
  const Result result =
      RunProgram(folder.Path(), {"--columns", "1,2", "--resample", "1", "-o", "f", "flank.csv"});
  ASSERT_EQ(result.status, 0) << result.err;
  // The peak heads both tables. The closing side goes on to the last value, while the opening side
  // runs backwards from 6 to 1 and leaves out the first value, 0.
  EXPECT_EQ(ReadBytes(folder / "f.CLS"), "6.0000000000\r\n0.0000000000\r\n");
  EXPECT_EQ(ReadBytes(folder / "f.OPN"),
            "6.0000000000\r\n5.0000000000\r\n4.0000000000\r\n3.0000000000\r\n2.0000000000\r\n"
            "1.0000000000\r\n");
}

}  // namespace
}  // namespace liftconv
