// liftconv --camshaft on the shipped export of an inline four and on its lobes as files of their
// own: the same shaft either way, the warnings on their road, a master shaft, the drawing and
// the page, and the shafts and settings that have none.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::ReadBytes;
using testing::Result;
using testing::RunProgram;
using testing::TempFolder;
using testing::WriteBytes;

// The export's own settings (examples/make_camshaft.py): a turn every 0.5 degrees, read a degree
// a line, firing order 1,3,4,2; 3e stands 0.8 degrees late.
const std::vector<std::string> Reading = {"--camshaft",        "--turn", "--resample", "1",
                                          "--checking-height", "1.27"};
const std::vector<std::string> Firing = {"--firing-order", "1,3,4,2", "--phase-tolerance", "0.5"};
const char* const Columns = "1,2,3,4,5,6,7,8,9";
const char* const LateWarning =
    "lobe 6 (3e): phase -19.2 cam degrees, expected -20: 0.8 off, more than 0.5";

// The reading, the firing order unless `firing` is false, then `extra`.
std::vector<std::string> Arguments(std::vector<std::string> extra, bool firing = true) {
  std::vector<std::string> arguments = Reading;
  if (firing) arguments.insert(arguments.end(), Firing.begin(), Firing.end());
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return arguments;
}

// The export's lines, its fields split at the semicolons.
std::vector<std::vector<std::string>> ExportFields() {
  std::istringstream lines(ReadBytes(fs::path(LIFTCONV_EXAMPLES) / "camshaft.csv"));
  std::vector<std::vector<std::string>> fields;
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> row;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ';');) row.push_back(cell);
    fields.push_back(std::move(row));
  }
  return fields;
}

// The export again, `change` made to each reading (from the third line: the header stays).
std::string ExportWith(
    const std::function<std::string(std::size_t column, const std::string&)>& change = nullptr) {
  std::string text;
  std::size_t line = 0;
  for (const auto& row : ExportFields()) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      text += (c == 0 ? "" : ";") + (line >= 2 && c > 0 && change ? change(c + 1, row[c]) : row[c]);
    }
    text += "\n";
    ++line;
  }
  return text;
}

// Files in a folder of their own: the export, and each lobe's angle and lift apart.
struct Shaft {
  TempFolder folder;
  std::vector<std::string> lobeFiles;
  Shaft() {
    WriteBytes(folder / "camshaft.csv", ExportWith());
    const auto fields = ExportFields();
    for (std::size_t lobe = 1; lobe <= 8; ++lobe) {
      std::string text;
      for (std::size_t line = 1; line < fields.size(); ++line)
        text += fields[line][0] + ";" + fields[line][lobe] + "\n";
      lobeFiles.push_back(fields[1][lobe] + ".csv");
      WriteBytes(folder / lobeFiles.back(), text);
    }
  }
  std::size_t Files() const { return folder.Names().size(); }
};

TEST(CamshaftCommand, OneExportAndItsLobesAsFilesGiveOneShaft) {
  const Shaft shaft;
  const Result text =
      RunProgram(shaft.folder.Path(), Arguments({"--columns", Columns, "camshaft.csv"}));
  EXPECT_EQ(text.status, 0) << text.err;  // a warning fails the run only with --check
  EXPECT_EQ(text.err, std::string("camshaft.csv (column 7): warning: ") + LateWarning + "\n" +
                          "camshaft.csv:704: warning: lobe 8 (4e): the curve ends at 0.0190000000, "
                          "not at zero lift (noise level 0.0012)\n"
                          "camshaft.csv:705: warning: lobe 8 (4e): the curve starts at "
                          "0.0210000000, not at zero lift (noise level 0.0012)\n");
  EXPECT_TRUE(text.out.starts_with("lobe 1: camshaft.csv (column 2)\n"));
  EXPECT_NE(text.out.find("\n6     3e    80.8    -19.2   -20       0.8    "), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("\n3         lobe 5  lobe 6   109.2  109.2 ATDC"), std::string::npos);

  const Result exported =
      RunProgram(shaft.folder.Path(), Arguments({"--json", "--columns", Columns, "camshaft.csv"}));
  std::vector<std::string> separate = Arguments({"--json", "--columns", "1,2"});
  separate.insert(separate.end(), shaft.lobeFiles.begin(), shaft.lobeFiles.end());
  const Result files = RunProgram(shaft.folder.Path(), separate);
  ASSERT_EQ(exported.status, 0) << exported.err;
  ASSERT_EQ(files.status, 0) << files.err;
  const Json one = Json::parse(exported.out), many = Json::parse(files.out);
  EXPECT_EQ(one["camshaft"], many["camshaft"]);
  EXPECT_EQ(one["lobes"][6], (Json{{"file", "camshaft.csv"}, {"column", 8}}));
  EXPECT_EQ(many["lobes"][6], (Json{{"file", "4i.csv"}, {"column", nullptr}}));
  EXPECT_EQ(one["warnings"][0], (Json{{"file", "camshaft.csv"},
                                      {"column", 7},
                                      {"lobe", 6},
                                      {"line", nullptr},
                                      {"message", LateWarning}}));
  EXPECT_EQ(one["camshaft"]["cylinders"].size(), 4u);
  EXPECT_NEAR(one["camshaft"]["lobes"][5]["phase_error"].get<double>(), 0.8, 0.05);

  // With --check a warning fails the run; -q keeps it off standard error.
  const Result checked =
      RunProgram(shaft.folder.Path(),
                 Arguments({"--check", "-q", "--columns", "1,2", shaft.lobeFiles[5]}, false));
  EXPECT_EQ(checked.status, 0) << checked.err;  // one lobe: no phase to be off
  EXPECT_EQ(checked.err, "");
  const Result warned = RunProgram(shaft.folder.Path(), [&] {
    std::vector<std::string> a = Arguments({"--check", "--columns", "1,2"});
    a.insert(a.end(), shaft.lobeFiles.begin(), shaft.lobeFiles.end());
    return a;
  }());
  EXPECT_EQ(warned.status, 1);
  EXPECT_NE(warned.err.find(std::string("3e.csv: warning: ") + LateWarning + "\n"),
            std::string::npos)
      << warned.err;
  EXPECT_EQ(shaft.Files(), 9u) << "a camshaft writes no table";
}

TEST(CamshaftCommand, EachLobeAgainstTheMasterShaftsLobeInItsColumn) {
  const Shaft shaft;
  // The master: the shaft itself, but 2i (column 4) 0.2 higher everywhere.
  WriteBytes(shaft.folder / "master.csv", ExportWith([](std::size_t column, const std::string& v) {
               if (column != 4) return v;
               std::ostringstream raised;
               raised.precision(3);
               raised << std::fixed << std::stod(v) + 0.2;
               return raised.str();
             }));
  const Result result = RunProgram(
      shaft.folder.Path(), Arguments({"--json", "--columns", Columns, "--reference", "master.csv",
                                      "--max-deviation", "0.1", "camshaft.csv"}));
  ASSERT_EQ(result.status, 0) << result.err;
  const Json lobes = Json::parse(result.out)["camshaft"]["lobes"];
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Aligned at its own centre at 1.27, which the raised lobe crosses on other readings: off
    // the 0.2 by no more than the readings' noise.
    EXPECT_NEAR(lobes[i]["deviation"]["largest"].get<double>(), i == 2 ? -0.2 : 0,
                i == 2 ? 0.004 : 1e-9);
    EXPECT_EQ(lobes[i]["deviation"]["beyond"], i == 2);
  }
  EXPECT_NE(result.err.find("camshaft.csv (column 4): warning: lobe 3 (2i): deviates from the "
                            "master by -0.20"),
            std::string::npos)
      << result.err;
  // One master lobe stands for every lobe read from files of their own.
  std::vector<std::string> separate =
      Arguments({"--json", "--columns", "1,2", "--reference", shaft.lobeFiles[0]});
  separate.insert(separate.end(), shaft.lobeFiles.begin(), shaft.lobeFiles.end());
  const Result one = RunProgram(shaft.folder.Path(), separate);
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(Json::parse(one.out)["camshaft"]["lobes"][0]["deviation"]["largest"], 0.0);
  EXPECT_NEAR(Json::parse(one.out)["camshaft"]["lobes"][2]["deviation"]["largest"].get<double>(),
              -0.15, 0.01);
}

TEST(CamshaftCommand, TheDrawingAndThePage) {
  const Shaft shaft;
  const Result plotted = RunProgram(
      shaft.folder.Path(),
      Arguments({"-q", "--plot", "--report", "page.html", "--columns", Columns, "camshaft.csv"}));
  ASSERT_EQ(plotted.status, 0) << plotted.err;
  const std::string svg = ReadBytes(shaft.folder / "camshaft.csv-camshaft.svg");
  EXPECT_NE(svg.find("camshaft: camshaft.csv"), std::string::npos);
  const std::string page = ReadBytes(shaft.folder / "page.html");
  EXPECT_NE(page.find("<section class=\"card\" id=\"camshaft\"><h2>Camshaft: camshaft.csv</h2>"),
            std::string::npos);
  EXPECT_NE(page.find("<th scope=\"row\">6</th><td>3e</td><td>80.8</td>"), std::string::npos);
  EXPECT_NE(page.find("camshaft.csv-camshaft.svg"), std::string::npos) << "linked";
  const Result named =
      RunProgram(shaft.folder.Path(), Arguments({"-q", "--plot", "-o", "shaft", "--columns", "1,2",
                                                 shaft.lobeFiles[0], shaft.lobeFiles[1]},
                                                false));
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_TRUE(fs::exists(shaft.folder / "shaft.svg"));
  // An output that cannot be saved fails the run, told on its line; the table is printed.
  const Result unsaved = RunProgram(
      shaft.folder.Path(),
      Arguments({"-q", "--report", "no/page.html", "--columns", "1,2", shaft.lobeFiles[0]}, false));
  EXPECT_EQ(unsaved.status, 1);
  EXPECT_TRUE(unsaved.err.starts_with("no/page.html: ")) << unsaved.err;
  EXPECT_TRUE(unsaved.out.starts_with("lobe 1: 1i.csv\n")) << unsaved.out;
}

TEST(CamshaftCommand, ShaftsAndSettingsWithNoneAreRefusedWritingNothing) {
  const Shaft shaft;
  WriteBytes(shaft.folder / "coarse.csv", "0;0\n1;0\n2;5\n3;0\n4;0\n");
  WriteBytes(shaft.folder / "fine.csv", "0;0\n0.5;0\n1;5\n1.5;0\n2;0\n");
  WriteBytes(shaft.folder / "bad.csv", "0;0\n1;x\n");
  const std::string tryHelp = "Try 'liftconv --help' for more information.\n";
  struct Refused {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  const std::vector<Refused> rows = {
      {{"--firing-order", "1,3,4,2", "camshaft.csv"},
       2,
       "liftconv: option '--firing-order' needs --camshaft\n" + tryHelp},
      {{"--phases", "0,90", "--turn", "camshaft.csv"},
       2,
       "liftconv: option '--phases' needs --camshaft\n" + tryHelp},
      {{"--camshaft", "--turn", "--resample", "1", "--columns", Columns, "--phases", "0,90",
        "camshaft.csv"},
       2,
       "liftconv: 2 expected phases for 8 lobes\n"},
      {Arguments({"--columns", Columns, "--firing-order", "1,3,3,2", "camshaft.csv"}), 2,
       "liftconv: option '--firing-order': cylinder 3 comes twice: a firing order holds each "
       "cylinder from 1 to 4 once\n" +
           tryHelp},
      {Arguments({"--columns", Columns, "--lobes", "1i,1e,2i,2e,3i,3e,4i,5e", "camshaft.csv"}), 2,
       "liftconv: lobe 8 (5e) is of cylinder 5, not one of the firing order's 4\n"},
      {{"--camshaft", "--turn", "--resample", "1", "--columns", Columns, "--firing-order", "1,3,2",
        "camshaft.csv"},
       2,
       "liftconv: 8 lobes do not fit a firing order of 3 cylinders: 6 are 1i,1e,2i,2e,..., or "
       "name them\n"},
      {{"--camshaft", "--columns", "1,2", "--plot", "coarse.csv", "fine.csv"},
       2,
       "liftconv: lobe 2 is read every 0.5 degrees, lobe 1 every 1\n"},
      {{"--camshaft", "--columns", "1,2,3", "camshaft.csv", "1i.csv"},
       2,
       "liftconv: option '--camshaft' with --columns ANGLE,L1,L2,... reads one export, not 2 "
       "files\n" +
           tryHelp},
      {{"--camshaft", "--columns", "1,2", "--report", "1e.csv", "1i.csv", "1e.csv"},
       2,
       "liftconv: the page --report 1e.csv would replace the lift file 1e.csv\nTry 'liftconv "
       "--help' for more information.\n"},
      {Arguments({"--columns", Columns, "--reference", "missing.csv", "--plot", "camshaft.csv"}), 2,
       "liftconv: option '--reference': missing.csv: Cannot open file missing.csv\n"},
      {{"--camshaft", "--columns", "1,2", "--plot", "coarse.csv", "bad.csv"},
       1,
       "bad.csv:2: column 2: 'x' is not a valid floating point value\n"},
  };
  for (const Refused& row : rows) {
    SCOPED_TRACE(row.err);
    const std::size_t before = shaft.Files();
    const Result result = RunProgram(shaft.folder.Path(), row.arguments);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.err, row.err);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(shaft.Files(), before) << "nothing written";
  }
}

// The manual's and the README's worked shaft are what liftconv prints for the example export.
TEST(CamshaftCommand, TheWorkedShaftIsTheExamplesShaft) {
  const Shaft shaft;
  const Result result =
      RunProgram(shaft.folder.Path(), Arguments({"--columns", Columns, "camshaft.csv"}));
  ASSERT_EQ(result.status, 0) << result.err;
  const std::size_t table = result.out.find("lobe  name");
  const std::string lobes = result.out.substr(table, result.out.find("\n\n") + 1 - table);
  std::string manual = ReadBytes(LIFTCONV_MANUAL_PAGE);
  // Roff's escapes in the page: a minus written as \-.
  for (std::size_t at = manual.find("\\-"); at != std::string::npos; at = manual.find("\\-", at))
    manual.erase(at, 1);
  EXPECT_NE(manual.find(".EX\n" + lobes + ".EE\n"), std::string::npos) << lobes;
  const std::string readme = ReadBytes(fs::path(LIFTCONV_EXAMPLES) / ".." / "README.md");
  EXPECT_NE(readme.find("camshaft.csv\n" + result.err + result.out + "```\n"), std::string::npos)
      << result.err << result.out;
}

}  // namespace
}  // namespace liftconv
