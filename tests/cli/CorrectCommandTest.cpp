// liftconv --correct: the next table to grind from, written as the correction gives it for the
// files read as the settings say; and the runs it refuses, which write nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "curve/Correction.h"
#include "tests/cli/ProgramRun.h"
#include "tests/support/RigCurves.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

using Json = nlohmann::json;
using testing::CosineLobe;
using testing::LiftFileText;
using testing::ReadBytes;
using testing::Result;
using testing::Rounded;
using testing::RunProgram;
using testing::TempFolder;
using testing::WithNoise;
using testing::WriteBytes;

constexpr std::size_t Lines = 360;  // a whole turn, a line a degree

// A lobe of 10 mm over 150 degrees as the files hold it (four decimals); measured, ground 0.4%
// too tall, with a rig's noise.
std::vector<double> Master() {
  return Rounded(CosineLobe(Lines, 1, 10, 180, 150), 4);
}
std::vector<double> Measured(double centre, std::uint64_t seed) {
  return Rounded(WithNoise(CosineLobe(Lines, 1, 10.04, centre, 150), 0.002, seed), 4);
}

// The values of a written pair of sides from the second on: the opening side (the peak back to
// the second value) turned round, then the closing side after the peak.
std::vector<double> SideValues(const TempFolder& folder, const std::string& base) {
  const auto lines = [&](const char* suffix) {
    std::vector<double> values;
    std::istringstream text(ReadBytes(folder / (base + suffix)));
    for (std::string line; std::getline(text, line, '\n');) values.push_back(std::stod(line));
    return values;
  };
  std::vector<double> opening = lines(".OPN"), closing = lines(".CLS");
  std::vector<double> values(opening.rbegin(), opening.rend());
  values.insert(values.end(), closing.begin() + 1, closing.end());
  return values;
}

// The master, a ground table and two lobes in `folder`, and the correction the engine gives for
// them (the files' values read back as they were written).
struct Shop {
  CorrectionRequest request;
  Shop(const TempFolder& folder, double gain) {
    std::vector<double> ground = Master();
    for (double& v : ground) v = std::round(v * 1.002 * 1e4) / 1e4;
    WriteBytes(folder / "master.txt", LiftFileText(Master()));
    WriteBytes(folder / "ground.txt", LiftFileText(ground));
    WriteBytes(folder / "lobe1.txt", LiftFileText(Measured(182.3, 1)));
    WriteBytes(folder / "lobe2.txt", LiftFileText(Measured(178.9, 2)));
    request.master = {Master(), 1.0};
    request.ground = SteppedLobe{ground, 1.0};
    request.lobes = {{Measured(182.3, 1), 1.0}, {Measured(178.9, 2), 1.0}};
    request.gain = gain;
  }
};

TEST(CorrectCommand, WritesTheNextTableAndTellsTheCorrection) {
  TempFolder folder;
  const Shop shop(folder, 0.5);
  const Correction expected = CorrectTable(shop.request);
  const Result r = RunProgram(
      folder.Path(), {"--correct", "--reference", "master.txt", "--ground", "ground.txt", "--gain",
                      "0.5", "--degrees-per-line", "1", "lobe1.txt", "lobe2.txt", "-o", "next"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(folder.Names(),
            (std::set<std::string>{"master.txt", "ground.txt", "lobe1.txt", "lobe2.txt", "next.OPN",
                                   "next.CLS", "next.S96"}));
  const std::vector<double> written = SideValues(folder, "next");
  ASSERT_EQ(written.size(), Lines - 1);
  for (std::size_t j = 1; j < Lines; ++j)
    EXPECT_NEAR(written[j - 1], expected.next[j], 1e-9) << "line " << j + 1;
  std::string lines = "master: master.txt\nground table: ground.txt\n";
  for (const std::string& line : DescribeCorrection(expected, {"lobe1.txt", "lobe2.txt"}))
    lines += line + "\n";
  char peak[64];
  std::snprintf(peak, sizeof peak, "%.10f", expected.next[180]);
  lines += "next table: 360 values, peak " + std::string(peak) +
           " on line 181 -> next.OPN, next.CLS, next.S96\n";
  EXPECT_EQ(r.out, lines);
}

TEST(CorrectCommand, ChecksWithoutWritingAndTellsJson) {
  TempFolder folder;
  const Shop shop(folder, 1);
  CorrectionRequest firstGrind = shop.request;
  firstGrind.ground.reset();
  const Correction expected = CorrectTable(firstGrind);
  const Result r =
      RunProgram(folder.Path(), {"--correct", "--check", "--json", "--reference", "master.txt",
                                 "--degrees-per-line", "1", "lobe1.txt", "lobe2.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(folder.Names().count("next.OPN"), 0u);
  const Json j = Json::parse(r.out);
  EXPECT_EQ(j["outcome"], "checked");
  EXPECT_EQ(j["master"], "master.txt");
  EXPECT_TRUE(j["ground"].is_null());
  EXPECT_EQ(j["outputs"], Json::array());
  EXPECT_EQ(j["gain"], 1.0);
  EXPECT_EQ(j["shortest_wave"], 10.0);
  ASSERT_EQ(j["lobes"].size(), 2u);
  EXPECT_EQ(j["lobes"][1]["file"], "lobe2.txt");
  EXPECT_NEAR(j["lobes"][0]["phase_degrees"].get<double>(), *expected.phases[0].degrees, 1e-9);
  EXPECT_NEAR(j["error"]["rms"].get<double>(), expected.rmsError, 1e-12);
  EXPECT_EQ(j["correction"]["line"], expected.largestCorrection.line);
  EXPECT_EQ(j["next"]["values"], 360);
  // With --plot, the drawing follows the tables.
  const Result plotted = RunProgram(folder.Path(), {"--correct", "--plot", "--reference",
                                                    "master.txt", "lobe1.txt", "-o", "next"});
  ASSERT_EQ(plotted.status, 0) << plotted.err;
  EXPECT_NE(plotted.out.find("-> next.OPN, next.CLS, next.S96, next.svg\n"), std::string::npos);
  EXPECT_NE(ReadBytes(folder / "next.svg").find("error from master, correction dashed"),
            std::string::npos);
}

TEST(CorrectCommand, EachLobesWarningsAreToldOnItsFile) {
  // A lobe that starts off zero lift is corrected by, and warned of; --check then fails.
  TempFolder folder;
  const Shop shop(folder, 1);
  std::vector<double> off = Master();
  off[0] = 0.5;
  WriteBytes(folder / "off.txt", LiftFileText(off));
  const std::string warning =
      "off.txt:1: warning: the curve starts at 0.5000000000, not at zero lift\n"
      "off.txt:2: warning: the curve falls by 0.5000000000 before the peak, from line 1 to line 2 "
      "(tolerance 0.1000000000)\n";
  const Result written = RunProgram(
      folder.Path(), {"--correct", "--reference", "master.txt", "off.txt", "lobe1.txt", "-o", "n"});
  EXPECT_EQ(written.status, 0);
  EXPECT_EQ(written.err, warning);
  const Result checked = RunProgram(
      folder.Path(), {"--correct", "--check", "--reference", "master.txt", "off.txt", "lobe1.txt"});
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.err, warning);
  const Result quiet = RunProgram(folder.Path(), {"--correct", "-q", "--reference", "master.txt",
                                                  "off.txt", "lobe1.txt", "-o", "n"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err + quiet.out, "");
}

TEST(CorrectCommand, RefusedRunsWriteNothing) {
  // arguments -> exit status, the start of standard error
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const std::string master = "--reference=master.txt";
  const Case cases[] = {
      {{"--correct", "lobe1.txt", "-o", "next"},
       2,
       "liftconv: option '--correct' needs --reference: the master to correct toward\n"},
      {{"--gain", "0.5", master, "lobe1.txt"}, 2, "liftconv: option '--gain' needs --correct\n"},
      {{"--ground", "ground.txt", master, "lobe1.txt"},
       2,
       "liftconv: option '--ground' needs --correct\n"},
      {{"--max-correction", "0.1", master, "lobe1.txt"},
       2,
       "liftconv: option '--max-correction' needs --correct\n"},
      {{"--correct", master, "--gain", "0", "lobe1.txt", "-o", "next"},
       2,
       "liftconv: option '--gain' needs a number above 0 and at most 1, not '0'\n"},
      {{"--correct", master, "--gain", "1.01", "lobe1.txt", "-o", "next"},
       2,
       "liftconv: option '--gain' needs a number above 0 and at most 1, not '1.01'\n"},
      {{"--correct", master, "lobe1.txt"},
       2,
       "liftconv: option '--correct' needs --output BASE: the next table's name\n"},
      {{"--correct", master, "lobe1.txt", "--output-dir", "out"},
       2,
       "liftconv: option '--correct' cannot be used with --output-dir: it writes one table, "
       "named by -o\n"},
      {{"--correct", master, "--card", "--turn", "lobe1.txt", "lobe2.txt", "-o", "next"},
       2,
       "liftconv: option '--reference' cannot be used with --card\n"},
      // The ground table is the next table's own S96 table of the round before.
      {{"--correct", master, "--ground", "./next.S96", "lobe1.txt", "-o", "next"},
       2,
       "liftconv: the S96 table next.S96 would replace the ground table --ground ./next.S96\n"},
      {{"--correct", master, "--max-correction", "0.01", "--degrees-per-line", "1", "lobe1.txt",
        "-o", "next"},
       1,
       "liftconv: the correction is 0.04"},
      {{"--correct", master, "lobe1.txt", "flat.txt", "-o", "next"},
       1,
       "flat.txt: not a lobe: a flat line\n"},
      {{"--correct", "--reference", "flat.txt", "lobe1.txt", "-o", "next"},
       1,
       "flat.txt: not a lobe: a flat line\n"},
      {{"--correct", master, "--ground", "short.txt", "lobe1.txt", "-o", "next"},
       1,
       "short.txt: 359 lines, not on the master's 360\n"},
      {{"--correct", "--reference", "master.csv", "--columns", "1,2", "half.csv", "-o", "next"},
       1,
       "half.csv: read every 0.5 degrees, the master every 1 degree\n"},
      {{"--correct", master, "lobe1.txt", "missing.txt", "-o", "next"}, 1, "missing.txt: "},
  };
  TempFolder folder;
  const Shop shop(folder, 1);
  WriteBytes(folder / "flat.txt", LiftFileText(std::vector<double>(Lines, 1.5)));
  std::vector<double> shortTable = Master();
  shortTable.pop_back();
  WriteBytes(folder / "short.txt", LiftFileText(shortTable));
  std::string masterColumns, halfColumns;
  const std::vector<double> values = Master();
  const std::vector<double> half = Rounded(CosineLobe(2 * Lines, 0.5, 10, 180, 150), 4);
  for (std::size_t i = 0; i < Lines; ++i)
    masterColumns += std::to_string(i) + ";" + std::to_string(values[i]) + "\n";
  for (std::size_t i = 0; i < half.size(); ++i)
    halfColumns +=
        std::to_string(0.5 * static_cast<double>(i)) + ";" + std::to_string(half[i]) + "\n";
  WriteBytes(folder / "master.csv", masterColumns);
  WriteBytes(folder / "half.csv", halfColumns);
  const std::string old = LiftFileText(Master());
  for (const char* suffix : {".OPN", ".CLS", ".S96"})
    WriteBytes(folder / ("next" + std::string(suffix)), old);
  const std::set<std::string> before = folder.Names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    const Result r = RunProgram(folder.Path(), c.arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(folder.Names(), before);
    for (const char* suffix : {".OPN", ".CLS", ".S96"})
      EXPECT_EQ(ReadBytes(folder / ("next" + std::string(suffix))), old) << suffix;
  }
}

}  // namespace
}  // namespace liftconv
