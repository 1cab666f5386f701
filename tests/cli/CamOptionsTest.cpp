// liftconv with a cam's follower: another follower's lift in the tables, the contour's files,
// the figures and warnings, the contour in the plot, and the refusals of the cam's options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/ProgramRun.h"
#include "tests/support/CamLobes.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using testing::Bump;
using testing::Disc;
using testing::ReadBytes;
using testing::Result;
using testing::RunProgram;
using testing::TempFolder;
using testing::WriteBytes;

const Follower Flat{FollowerKind::Flat, 0};
const Follower Roller8{FollowerKind::Roller, 8};

std::string LiftText(const LiftProfile& values) {
  std::string text;
  char line[64];
  for (const double v : values) {
    std::snprintf(line, sizeof line, "%.12f\n", v);
    text += line;
  }
  return text;
}

std::vector<double> TableValues(const std::string& text) {
  std::vector<double> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) values.push_back(std::stod(line));
  return values;
}

TEST(CamOptions, TheTablesHoldTheConvertedFollowersLiftOnTheSameRows) {
  // The eccentric disc (tests/support/CamLobes.h), its centre at polar angle 100: a flat face's
  // lift 5 (1 + cos(a - 100)) every degree, turned into the roller's closed form.
  TempFolder folder;
  const Disc disc{20, 5, testing::Radians(100)};
  WriteBytes(folder / "disc.txt", LiftText(disc.Lines(Flat)));
  const Result result =
      RunProgram(folder.Path(), {"--degrees-per-line", "1", "--follower", "flat", "--base-circle",
                                 "15", "--to-follower", "roller:8", "--contour", "disc.txt"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "disc.txt: 360 values, peak 10.0000000000 on line 101 -> disc.OPN, disc.CLS, "
            "disc.S96, disc-contour.csv, disc.dxf\n");
  // The closing side runs from the peak (line 101) to line 360: the roller's lift there.
  const std::vector<double> closing = TableValues(ReadBytes(folder / "disc.CLS"));
  const LiftProfile roller = disc.Lines(Roller8);
  ASSERT_EQ(closing.size(), 260u);
  for (std::size_t k = 0; k < closing.size(); ++k)
    EXPECT_NEAR(closing[k], roller[100 + k], 1e-9) << "line " << 101 + k;
  const std::string table = ReadBytes(folder / "disc-contour.csv");
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 361);
  EXPECT_EQ(ReadBytes(folder / "disc.dxf").substr(0, 11), "0\r\nSECTION\r");
}

TEST(CamOptions, WithoutAConversionTheTablesAreTheLiftsAsRead) {
  TempFolder folder;
  const Disc disc{20, 5, testing::Radians(100)};
  WriteBytes(folder / "a.txt", LiftText(disc.Lines(Flat)));
  WriteBytes(folder / "b.txt", LiftText(disc.Lines(Flat)));
  ASSERT_EQ(RunProgram(folder.Path(), {"-q", "a.txt"}).status, 0);
  ASSERT_EQ(RunProgram(folder.Path(), {"-q", "--degrees-per-line", "1", "--follower", "flat",
                                       "--base-circle", "15", "b.txt"})
                .status,
            0);
  for (const char* suffix : {".OPN", ".CLS", ".S96"})
    EXPECT_EQ(ReadBytes(folder / (std::string("a") + suffix)),
              ReadBytes(folder / (std::string("b") + suffix)));
  EXPECT_FALSE(fs::exists(folder / "b.dxf"));
}

TEST(CamOptions, FiguresAndWarningsTellWhatCannotBeMade) {
  // A flat face on a narrow bump: a cusp at its nose (Rb + s + s'' = 20 + 10 - 125 = -95).
  TempFolder folder;
  const Bump bump{10, 0.8, testing::Radians(100)};
  WriteBytes(folder / "bump.txt", LiftText(bump.Lines(200)));
  const std::vector<std::string> cam = {"--degrees-per-line", "1",  "--follower", "flat",
                                        "--base-circle",      "20", "bump.txt"};
  std::vector<std::string> check = {"--check"};
  check.insert(check.end(), cam.begin(), cam.end());
  const Result checked = RunProgram(folder.Path(), check);
  EXPECT_EQ(checked.status, 1);
  EXPECT_NE(checked.err.find("bump.txt:101: warning: a cusp at 100 degrees: Rb + s + s'' is -95"),
            std::string::npos)
      << checked.err;
  EXPECT_NE(checked.out.find("bump.txt: cam: flat face, base circle 20\n"), std::string::npos)
      << checked.out;
  EXPECT_NE(checked.out.find("bump.txt: face diameter (flat face): at least "), std::string::npos);

  std::vector<std::string> json = {"--json", "--check"};
  json.insert(json.end(), cam.begin(), cam.end());
  const nlohmann::json line = nlohmann::json::parse(RunProgram(folder.Path(), json).out);
  EXPECT_EQ(line["figures"]["cam"]["follower"], "flat");
  EXPECT_EQ(line["figures"]["cam"]["base_circle"], 20);
  EXPECT_EQ(line["warnings"][0]["line"], 101);

  std::vector<std::string> plot = {"--plot", "--contour"};
  plot.insert(plot.end(), cam.begin(), cam.end());
  ASSERT_EQ(RunProgram(folder.Path(), plot).status, 0);
  const std::string svg = ReadBytes(folder / "bump.svg");
  EXPECT_NE(svg.find("cam contour: flat face, base circle 20"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "bump.dxf"));
}

TEST(CamOptions, WarningsStandOnTheFilesLinesWhenTheValuesAreMadeFromThem) {
  // The narrow bump's cusp at its nose, cam angle 50 of the file: line 51 at a degree a line,
  // whether the turn is rotated (its peak to row 180, cam angle 179) or not; line 101 of lines
  // every half degree resampled to one a degree.
  TempFolder folder;
  const Bump early{10, 0.8, testing::Radians(50)};
  LiftProfile turn;
  for (int i = 0; i < 360; ++i) turn.push_back(early.S(testing::Radians(i)));
  WriteBytes(folder / "turn.txt", LiftText(turn));
  WriteBytes(folder / "half.txt", LiftText(early.Lines(150, 0.5)));
  struct Case {
    std::vector<std::string> arguments;
    std::string warning;
  };
  const std::vector<std::string> cam = {"--check", "--follower", "flat", "--base-circle", "20"};
  const Case cases[] = {
      {{"--turn", "turn.txt"}, "turn.txt:51: warning: a cusp at 179 degrees"},
      {{"--degrees-per-line", "1", "turn.txt"}, "turn.txt:51: warning: a cusp at 50 degrees"},
      {{"--degrees-per-line", "0.5", "--resample", "1", "half.txt"},
       "half.txt:101: warning: a cusp at 50 degrees"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = cam;
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const Result result = RunProgram(folder.Path(), arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(c.warning), std::string::npos) << result.err;
  }
  // The figures' places too: on the turn's flanks, lines 20 to 80 of the file (not about row
  // 180, where the turn put them).
  for (const char* kind : {"flat", "knife"}) {
    const Result result = RunProgram(folder.Path(), {"--json", "--check", "--turn", "--follower",
                                                     kind, "--base-circle", "20", "turn.txt"});
    const nlohmann::json from = nlohmann::json::parse(result.out)["figures"]["cam"]["from"];
    const nlohmann::json& place =
        from[std::string(kind) == "flat" ? "face_diameter" : "pressure_angle"];
    EXPECT_GE(place["line"], 20) << kind;
    EXPECT_LE(place["line"], 80) << kind;
  }
}

TEST(CamOptions, RefusalsNameTheirOptionAndWriteNothing) {
  TempFolder folder;
  WriteBytes(folder / "a.txt", "0\n1\n3\n2\n0\n");
  WriteBytes(folder / "cam.dxf", "0\n1\n3\n2\n0\n");
  WriteBytes(folder / "a-contour.csv", "0\n1\n3\n2\n0\n");
  // arguments -> a part of the message on standard error; the status is always 2
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::vector<std::string> at = {"--degrees-per-line", "1", "a.txt"};
  const auto with = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), at.begin(), at.end());
    return arguments;
  };
  const std::vector<Case> cases = {
      {with({"--to-follower", "knife"}), "option '--to-follower' needs --follower"},
      {with({"--contour"}), "option '--contour' needs --follower"},
      {with({"--wheel-radius", "20"}), "option '--wheel-radius' needs --follower"},
      {with({"--follower", "flat"}), "option '--follower' needs --base-circle"},
      {with({"--follower", "flat", "--to-follower", "knife"}),
       "option '--follower' needs --base-circle"},
      {with({"--follower", "flat", "--contour"}), "option '--follower' needs --base-circle"},
      {{"--follower", "flat", "--base-circle", "20", "a.txt"},
       "option '--base-circle' needs --degrees-per-line, --columns or --turn"},
      {with({"--follower", "flat", "--base-circle", "0"}),
       "option '--base-circle' needs a number above zero, not '0'"},
      {with({"--follower", "roller:0", "--base-circle", "20"}),
       "option '--follower' needs a roller's radius above zero, as in roller:8, not 'roller:0'"},
      {with({"--follower", "cup", "--base-circle", "20"}),
       "option '--follower' needs flat, knife or roller:R, not 'cup'"},
      {with({"--follower", "knife", "--base-circle", "20", "--to-follower", "roller:-1"}),
       "option '--to-follower' needs a roller's radius above zero, as in roller:8, not "
       "'roller:-1'"},
      {with({"--follower", "knife", "--base-circle", "20", "--wheel-radius", "0"}),
       "option '--wheel-radius' needs a number above zero, not '0'"},
      {with({"--follower", "knife", "--base-circle", "20", "--contour", "--check"}),
       "option '--contour' cannot be used with --check: it writes files"},
      {{"--follower", "knife", "--base-circle", "20", "--degrees-per-line", "1", "--contour", "-o",
        "cam", "cam.dxf"},
       "the contour drawing cam.dxf would replace the lift file cam.dxf"},
      {{"--follower", "knife", "--base-circle", "20", "--degrees-per-line", "1", "--contour",
        "a.txt", "a-contour.csv"},
       "the contour table a-contour.csv would replace the lift file a-contour.csv"},
      {{"--follower", "knife", "--base-circle", "20", "--degrees-per-line", "0.7", "a.txt"},
       "a.txt: option '--follower': a turn is 514.29 lines at 0.7 degrees per line, not a whole "
       "number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const Result result = RunProgram(folder.Path(), c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  for (const char* name : {"a.S96", "a.dxf", "cam.S96", "cam-contour.csv", "a-contour.csv.S96"})
    EXPECT_FALSE(fs::exists(folder / name)) << name;
  EXPECT_EQ(ReadBytes(folder / "cam.dxf"), "0\n1\n3\n2\n0\n");
  EXPECT_EQ(ReadBytes(folder / "a-contour.csv"), "0\n1\n3\n2\n0\n");
}

}  // namespace
}  // namespace liftconv
