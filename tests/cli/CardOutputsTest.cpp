// liftconv --card's files: the card's two drawings as BASE.svg, where -o and --output-dir put
// them, and the batch page with the card at its head; nothing written for a pair with no card.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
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
using testing::Count;
using testing::LiftFileText;
using testing::ReadBytes;
using testing::RunProgram;
using testing::TempFolder;
using testing::WriteBytes;
using testing::XmllintAcceptsFile;

// Cosine lobes of 7.5 over 136 cam degrees, centred 110 apart, every 0.5 degrees.
void WritePair(const TempFolder& folder) {
  WriteBytes(folder / "intake.txt", LiftFileText(CosineLobe(721, 0.5, 7.5, 250, 136)));
  WriteBytes(folder / "exhaust.txt", LiftFileText(CosineLobe(721, 0.5, 7.5, 140, 136)));
}

std::vector<std::string> CardArguments(std::vector<std::string> extra) {
  std::vector<std::string> args = {"--card", "--degrees-per-line", "0.5", "--checking-height",
                                   "1.27"};
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back("intake.txt");
  args.push_back("exhaust.txt");
  return args;
}

std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), folder).generic_string());
  return names;
}

TEST(CardOutputs, PlotIsWrittenWhereTheOutputOptionsSay) {
  struct Case {
    std::vector<std::string> options;
    const char* written;
  };
  const Case cases[] = {
      {{"--plot"}, "intake-card.svg"},
      {{"--plot", "-o", "out/pair"}, "out/pair.svg"},
      {{"--plot", "--output-dir", "out"}, "out/intake-card.svg"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.written);
    TempFolder folder;
    WritePair(folder);
    fs::create_directory(folder / "out");
    const auto result = RunProgram(folder.Path(), CardArguments(k.options));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind("intake: intake.txt\n", 0), 0u) << "the card is printed as ever";
    EXPECT_EQ(FilesIn(folder.Path()),
              (std::set<std::string>{"intake.txt", "exhaust.txt", k.written}));
    const std::string svg = ReadBytes(folder / k.written);
    EXPECT_TRUE(XmllintAcceptsFile(folder / k.written));
    EXPECT_NE(svg.find("<title>cam card: intake.txt and exhaust.txt</title>"), std::string::npos);
    // Both drawings: the overlap's caption and the four events at 1.27.
    EXPECT_NE(svg.find(">overlap "), std::string::npos);
    for (const char* event : {">IVO ", ">IVC ", ">EVO ", ">EVC "})
      EXPECT_EQ(Count(svg, event), 1u) << event;
  }
}

TEST(CardOutputs, PageOpensWithTheCardAndLinksItsPlot) {
  TempFolder folder;
  WritePair(folder);
  const auto result = RunProgram(folder.Path(), CardArguments({"--plot", "--report", "r.html"}));
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string page = ReadBytes(folder / "r.html");
  EXPECT_NE(page.find("2 files: 2 converted, 0 failed."), std::string::npos);
  const auto card = page.find("<section class=\"card\" id=\"card\">");
  ASSERT_NE(card, std::string::npos);
  EXPECT_NE(page.find("<th scope=\"row\">opens at 1.27</th>", card), std::string::npos);
  EXPECT_EQ(Count(page, "id=\"card-area\""), 1u);
  // Each lobe's own plot as on any page, and the card's file linked from the intake's row.
  EXPECT_EQ(Count(page, "<svg "), 3u);
  EXPECT_NE(page.find("<a href=\"./intake-card.svg\">SVG</a>"), std::string::npos);
  EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\""), std::string::npos);
}

// A pair with no card writes neither the plot nor the page.
TEST(CardOutputs, NoCardNoFiles) {
  TempFolder folder;
  WritePair(folder);
  std::vector<std::string> args =
      CardArguments({"--plot", "--report", "r.html", "--checking-height", "9"});
  const auto result = RunProgram(folder.Path(), args);
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("does not reach 9"), std::string::npos) << result.err;
  EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"intake.txt", "exhaust.txt"}));
}

// A plot or a page that cannot be saved is told on its line and fails the run; the card is
// still printed.
TEST(CardOutputs, PlotOrPageThatCannotBeSavedFailsTheRun) {
  TempFolder folder;
  WritePair(folder);
  // extra arguments -> the file named in the failure
  const std::pair<std::vector<std::string>, const char*> rows[] = {
      {{"--plot", "-o", "nowhere/pair"}, "nowhere/pair.svg"},
      {{"--report", "nowhere/r.html"}, "nowhere/r.html"},
  };
  for (const auto& [extra, named] : rows) {
    const auto result = RunProgram(folder.Path(), CardArguments(extra));
    EXPECT_EQ(result.status, 1) << named;
    EXPECT_NE(result.err.find(named), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("lobe separation"), std::string::npos) << named;
  }
}

}  // namespace
}  // namespace liftconv
