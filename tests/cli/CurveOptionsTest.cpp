// liftconv's warnings, --check, --json, --plot and --report, run as a user would run them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XmlCheck.h"

#ifndef LIFTCONV_EXAMPLES
#error "LIFTCONV_EXAMPLES must name the examples folder"
#endif

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using testing::Count;
using testing::ReadBytes;
using testing::Result;
using testing::RunProgram;
using testing::TempFolder;
using testing::WriteBytes;

// Runs the program on small batches of lift curves and pins what its options print and write:
// warnings, check figures, JSON, plots and the report page. Each test fills a fresh temporary
// folder, runs the program there with relative file names, then compares the exit status, the two
// output streams and the files left behind. Expected tables come from the committed examples,
// while line positions and degrees are worked out from the curves themselves. Batch supplies a
// curve without warnings, one with two and one that fails, so a single run can mix all three
// outcomes.
const fs::path Examples = LIFTCONV_EXAMPLES;

// A folder with the sample, a curve with warnings and a file that fails.
struct Batch {
  TempFolder folder;
  Batch() {
    fs::copy_file(Examples / "cam1.txt", folder.Path() / "cam1.txt");
    WriteBytes(folder / "odd.txt", "0.1\n1\n3\n2\n2.5\n0\n");
    WriteBytes(folder / "bad.txt", "0\n1\n1,5\n");
  }
};

// The tolerance of 0.03 in the expected text is 1% of the peak of 3, and the rise of 0.5 exceeds
// it. At 20% the limit becomes 0.6, which leaves only the warning about the start. The tally line
// appears with two files but not with one, so the last run gives exactly one line.
TEST(CurveOptions, WarningsGoToStandardErrorAndNeverStopAFile) {
  Batch batch;
  const Result result = RunProgram(batch.folder.Path(), {"odd.txt", "cam1.txt"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err,
            "odd.txt:1: warning: the curve starts at 0.1000000000, not at zero lift\n"
            "odd.txt:5: warning: the curve rises by 0.5000000000 after the peak, from line 4 to "
            "line 5 (tolerance 0.0300000000)\n"
            "2 converted, 0 failed\n");
  // One line for each converted file; a warning that strayed to standard output would raise the
  // count.
  EXPECT_EQ(Count(result.out, "\n"), 2u);
  for (const char* name : {"odd.OPN", "odd.CLS", "odd.S96", "cam1.S96"}) {
    EXPECT_TRUE(fs::exists(batch.folder / name)) << name;
  }
  // The tables are those of a run without the checks.
  EXPECT_EQ(ReadBytes(batch.folder / "cam1.S96"), ReadBytes((Examples / "cam1.S96").string()));

  // Quiet mode silences the warnings and the summary alike, and the exit status stays 0 because a
  // warning is no failure outside --check.
  const Result quiet = RunProgram(batch.folder.Path(), {"-q", "odd.txt"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err + quiet.out, "");
  // A tolerance of 20% of the peak lets the rise of 0.5 pass.
  EXPECT_EQ(Count(RunProgram(batch.folder.Path(), {"--tolerance", "20", "odd.txt"}).err, "\n"), 1u);
}

// Under --check a warning counts like an unreadable value: both give status 1. The -q row shows
// that silence does not hide the result, and that one curve with a warning fails a batch whose
// other curve has none.
TEST(CurveOptions, CheckWritesNothingAndFailsOnAWarning) {
  // arguments -> exit status
  struct Row {
    std::vector<std::string> arguments;
    int status;
  };
  const Row rows[] = {
      {{"--check", "cam1.txt"}, 0},
      {{"--check", "odd.txt"}, 1},
      {{"--check", "bad.txt"}, 1},
      {{"--check", "-q", "cam1.txt", "odd.txt"}, 1},
      {{"--check", "--tolerance=20", "--checking-height", "0", "cam1.txt"}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    // A new folder for each row, so files left by one row cannot pass for the starting state of
    // the next.
    Batch batch;
    const auto before = batch.folder.Names();
    const Result result = RunProgram(batch.folder.Path(), row.arguments);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(batch.folder.Names(), before);
  }
  Batch batch;
  const Result result = RunProgram(batch.folder.Path(), {"--check", "--checking-height", "9",
                                                         "--degrees-per-line=2", "cam1.txt"});
  // The figures bind each other. 44 zero lines, 271 values and 45 zero lines make the 360 lines of
  // the table, and the values fill rows 45 to 45 + 271 - 1 = 315. The asymmetry compares lines the
  // same distance from the peak: 136 - 62 = 74 and 136 + 62 = 198, and 62 lines are 124 degrees.
  EXPECT_EQ(result.out,
            "cam1.txt: values: 271\n"
            "cam1.txt: peak: 9.2500000000 on line 136\n"
            "cam1.txt: S96 table: 360 lines, 44 zero lines before, 45 after, input lines on rows "
            "45 to 315\n"
            // lines 12 and 260 hold the zeros either side: 22 and 518 degrees
            "cam1.txt: above zero: 496 degrees from 22 to 518 degrees, centre at 270 degrees "
            "(lines 13 to 259)\n"
            // line 125 (248 degrees) holds 8.9706, 126 9.0186, 147 9.0051, 148 8.9591: opening at
            // 250 - 2 x 0.0186 / 0.048 = 249.225, closing at 292 + 2 x 0.0051 / 0.046 =
            // 292.2217391304...
            "cam1.txt: at 9: 42.9967391304 degrees from 249.225 to 292.22173913 degrees, centre "
            "at 270.723369565 degrees (lines 126 to 147)\n"
            "cam1.txt: asymmetry: -0.4540000000 at 124 degrees from the peak (lines 74 and 198)\n");
  EXPECT_EQ(result.err, "");
}

// The failing file stands between two that convert, so its object must keep its place in the order
// of the arguments and must not end the output.
TEST(CurveOptions, JsonLinesOnePerFile) {
  Batch batch;
  const Result result = RunProgram(
      batch.folder.Path(), {"--json", "--checking-height", "1", "cam1.txt", "bad.txt", "odd.txt"});
  EXPECT_EQ(result.status, 1);
  std::istringstream lines(result.out);
  std::vector<nlohmann::json> objects;
  // Each line is parsed on its own: an object spread over several lines would make the parser
  // throw and fail the test.
  for (std::string line; std::getline(lines, line);) objects.push_back(nlohmann::json::parse(line));
  // An assertion that ends the test, because the indexing below needs all three objects.
  ASSERT_EQ(objects.size(), 3u);

  // Read through const references, because [] on a non-const JSON object would insert a missing
  // key as null.
  const nlohmann::json& cam = objects[0];
  EXPECT_EQ(cam["file"], "cam1.txt");
  EXPECT_EQ(cam["outcome"], "converted");
  EXPECT_EQ(cam["figures"]["values"], 271);
  EXPECT_EQ(cam["figures"]["peak_line"], 136);
  EXPECT_EQ(cam["figures"]["peak_value"], 9.25);
  EXPECT_EQ(cam["figures"]["peak_text"], "9.2500000000");
  EXPECT_EQ(cam["figures"]["s96_lines"], 360);
  EXPECT_EQ(cam["figures"]["at_heights"][0]["height"], 1.0);
  EXPECT_EQ(cam["figures"]["at_heights"][0]["first_line"], 53);
  EXPECT_TRUE(cam["figures"]["degrees_per_line"].is_null());
  // Without angles, in lines: the zeros on lines 12 and 260 either side.
  const nlohmann::json& open = cam["figures"]["above_zero"];
  // The distance follows from the two crossings, 260 - 12 = 248 lines, and the centre is their
  // mean, (12 + 260) / 2 = 136, which is also the peak line of this curve.
  EXPECT_EQ(open["opening_line"], 12.0);
  EXPECT_EQ(open["closing_line"], 260.0);
  EXPECT_EQ(open["lines_apart"], 248.0);
  EXPECT_EQ(open["centre_line"], 136.0);
  EXPECT_EQ(open["opening_cut"], false);
  EXPECT_EQ(cam["figures"]["asymmetry"]["opening_line"], 74);
  EXPECT_EQ(cam["figures"]["asymmetry"]["closing_line"], 198);
  // 3.1129 - 3.5669 as the tables write them, not the double -0.4540000000000002
  EXPECT_NE(result.out.find("\"difference\":-0.454}"), std::string::npos);
  EXPECT_EQ(cam["warnings"], nlohmann::json::array());
  // A list of plain strings makes a JSON array. The outer parentheses keep the preprocessor from
  // splitting the macro's arguments at the commas inside the braces.
  EXPECT_EQ(cam["outputs"], (nlohmann::json{"cam1.OPN", "cam1.CLS", "cam1.S96"}));

  const nlohmann::json& bad = objects[1];
  EXPECT_EQ(bad["outcome"], "failed");
  // File, line and message are separate fields here, so the message lacks the "bad.txt:3:" prefix
  // that standard error carries.
  EXPECT_EQ(bad["error"]["line"], 3);
  EXPECT_EQ(bad["error"]["message"], "'1,5' is not a valid floating point value");

  const nlohmann::json& odd = objects[2];
  ASSERT_EQ(odd["warnings"].size(), 2u);
  EXPECT_EQ(odd["warnings"][0]["line"], 1);
  EXPECT_EQ(odd["warnings"][0]["message"], "the curve starts at 0.1000000000, not at zero lift");

  // --check says "checked" and lists no outputs; a name that is not UTF-8 still gives JSON.
  WriteBytes(batch.folder / "\xFF.txt", "0\n1\n0\n");
  const Result checked = RunProgram(batch.folder.Path(), {"--json", "--check", "\xFF.txt"});
  // With one file the whole output is one JSON value, and the parser accepts the line break after
  // it as white space.
  const nlohmann::json one = nlohmann::json::parse(checked.out);
  EXPECT_EQ(one["outcome"], "checked");
  EXPECT_EQ(one["file"], "\\xff.txt");  // the byte as \xNN, as everywhere
  EXPECT_EQ(one["outputs"], nlohmann::json::array());
}

// Both output forms are searched for the short decimals, so a change that prints the raw doubles
// in either one fails here.
TEST(CurveOptions, DegreesAsThePersonTypedThem) {
  // Lines 273 to 630 at 1 lift, 0.4 degrees a line: at 0.1 the flanks cross 0.9 of the way from
  // line 273 (108.8 degrees) down to 272 and from 630 (251.6) to 631. In doubles that is
  // 108.44000000000001 to 251.96, 143.51999999999998 apart, centred at 180.20000000000002.
  TempFolder folder;
  std::string curve;
  // The flat top is 358 lines long with a step of one line on each side, so the crossings at 0.1
  // lie between two lines and have to be interpolated.
  for (int line = 1; line <= 900; ++line) curve += line >= 273 && line <= 630 ? "1\n" : "0\n";
  WriteBytes(folder / "long.txt", curve);
  const std::vector<std::string> options = {"--degrees-per-line", "0.4", "--checking-height", "0.1",
                                            "long.txt"};
  // The two runs share every option except the mode, so the text and the JSON describe the same
  // figures.
  std::vector<std::string> check = {"--check"};
  check.insert(check.end(), options.begin(), options.end());
  EXPECT_NE(RunProgram(folder.Path(), check)
                .out.find("long.txt: at 0.1: 143.52 degrees from 108.44 to 251.96 degrees, centre "
                          "at 180.2 degrees (lines 273 to 630)\n"),
            std::string::npos);
  std::vector<std::string> json = {"--json"};
  json.insert(json.end(), options.begin(), options.end());
  EXPECT_NE(
      RunProgram(folder.Path(), json)
          .out.find("\"opening_degrees\":108.44,\"closing_degrees\":251.96,\"degrees\":143.52,"
                    "\"centre_degrees\":180.2,"),
      std::string::npos);
}

// A file that fails gets no plot, just as it gets no tables, while the file before it keeps its
// full set of four outputs.
TEST(CurveOptions, PlotBesideTheTablesAllOrNothing) {
  Batch batch;
  const Result result = RunProgram(batch.folder.Path(), {"--plot", "cam1.txt", "bad.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out,
            "cam1.txt: 271 values, peak 9.2500000000 on line 136 -> cam1.OPN, cam1.CLS, "
            "cam1.S96, cam1.svg\n");
  EXPECT_FALSE(fs::exists(batch.folder / "bad.svg"));
  const std::string svg = ReadBytes(batch.folder / "cam1.svg");
  EXPECT_NE(svg.find("<title>cam1.txt</title>"), std::string::npos);
  EXPECT_TRUE(testing::XmllintAcceptsFile(batch.folder / "cam1.svg"));
  // Asking for a plot must leave the tables as they are: they still match the committed ones byte
  // for byte.
  EXPECT_EQ(ReadBytes(batch.folder / "cam1.OPN"), ReadBytes((Examples / "cam1.OPN").string()));
}

// Covers the page of a mixed batch, then the page under --check, then a page that has nowhere to
// go.
TEST(CurveOptions, ReportOfTheBatch) {
  Batch batch;
  // Made beforehand because the program does not create the folders of a report path, as the last
  // case of this test shows.
  fs::create_directory(batch.folder / "pages");
  const Result result = RunProgram(batch.folder.Path(), {"--plot", "--report", "pages/batch.html",
                                                         "cam1.txt", "bad.txt", "odd.txt"});
  // The status is 1 because of bad.txt, yet the page is still written and covers the whole batch.
  EXPECT_EQ(result.status, 1);
  const std::string page = ReadBytes(batch.folder / "pages/batch.html");
  // One drawing for each curve that converts, cam1 and odd; bad.txt appears only with its error,
  // its apostrophes escaped for HTML.
  EXPECT_EQ(Count(page, "<svg "), 2u);
  EXPECT_NE(page.find("bad.txt:3: &#39;1,5&#39; is not a valid floating point value"),
            std::string::npos);
  // Links from the page's folder to the outputs.
  EXPECT_NE(page.find("<a href=\"./../cam1.OPN\">OPN</a>"), std::string::npos);
  EXPECT_NE(page.find("<a href=\"./../odd.svg\">SVG</a>"), std::string::npos);

  // --check writes the report and nothing else, and links no outputs.
  Batch checked;
  const auto before = checked.folder.Names();
  EXPECT_EQ(RunProgram(checked.folder.Path(), {"--check", "--report=r.html", "cam1.txt"}).status,
            0);
  // The page is the one new name allowed, so it is taken out before the two sets are compared.
  auto after = checked.folder.Names();
  after.erase("r.html");
  EXPECT_EQ(after, before);
  EXPECT_EQ(Count(ReadBytes(checked.folder / "r.html"), "<a href=\"cam1"), 0u);

  // A report that cannot be written is a failure of its own, after the files.
  const Result unwritable =
      RunProgram(checked.folder.Path(), {"--report", "no/such/folder.html", "cam1.txt"});
  // cam1.txt itself converts without a warning, so the status of 1 and the single line on standard
  // error both come from the report.
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err, "no/such/folder.html: Cannot create file no/such/folder.html\n");
}

}  // namespace
}  // namespace liftconv
