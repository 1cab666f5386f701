// The built liftconv program, run as a user would run it, in a fresh folder each time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/ConvertFile.h"
#include "core/Errors.h"
#include "core/PaneConversion.h"
#include "liftconv/Version.h"
#include "tests/cli/ProgramRun.h"
#include "tests/support/GermanLocale.h"
#include "tests/support/TempFolder.h"

#ifndef LIFTCONV_EXAMPLES
#error "LIFTCONV_EXAMPLES must name the examples folder"
#endif

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using testing::GermanLocale;
using testing::ReadBytes;
using testing::Result;
using testing::RunProgram;
using testing::TempFolder;
using testing::WriteBytes;
using Names = std::set<std::string>;

// Checks the program's basic contract by running it in temporary folders and comparing exit
// status, both output streams and the resulting files. Status 0 means that every file converted, 1
// that some file failed and 2 that the command line was refused. Several tests take the set of
// file names after writing the input and compare it after the run, which exposes partial or
// temporary outputs. Two tests also call the conversion functions in process, one to examine the
// returned structure and one to obtain tables to compare with the program's.
const fs::path Examples = LIFTCONV_EXAMPLES;

// The same curve goes through three ways of naming the outputs, and each result is compared byte
// for byte, line breaks included, with the committed tables.
TEST(Liftconv, SampleGivesItsCommittedTables) {
  TempFolder folder;
  // Copied first, since the outputs land beside the input: run in the examples folder, the program
  // would overwrite the tables it is compared with.
  fs::copy_file(Examples / "cam1.txt", folder.Path() / "cam1.txt");
  const Result result = RunProgram(folder.Path(), {"cam1.txt"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(
      result.out,
      "cam1.txt: 271 values, peak 9.2500000000 on line 136 -> cam1.OPN, cam1.CLS, cam1.S96\n");
  for (const char* suffix : {".OPN", ".CLS", ".S96"}) {
    const std::string name = std::string("cam1") + suffix;
    EXPECT_EQ(ReadBytes(folder / name), ReadBytes((Examples / name).string())) << name;
  }

  // -o names the outputs by appending to the whole name; a ".TXT" in capitals goes as well.
  fs::create_directory(folder / "sub");
  fs::copy_file(Examples / "cam1.txt", folder.Path() / "CAM2.TXT");
  // Options may stand on either side of the file name: -q comes before it here and --output after
  // it.
  EXPECT_EQ(RunProgram(folder.Path(), {"-q", "CAM2.TXT", "--output", "sub/out.dat"}).out, "");
  EXPECT_EQ(RunProgram(folder.Path(), {"--quiet", "CAM2.TXT"}).status, 0);
  // The two rules side by side: the base sub/out.dat keeps its ending and gives sub/out.dat.OPN,
  // while the input CAM2.TXT loses its own and gives CAM2.OPN.
  for (const char* suffix : {".OPN", ".CLS", ".S96"}) {
    const std::string expected = ReadBytes((Examples / (std::string("cam1") + suffix)).string());
    EXPECT_EQ(ReadBytes(folder / (std::string("sub/out.dat") + suffix)), expected);
    EXPECT_EQ(ReadBytes(folder / (std::string("CAM2") + suffix)), expected);
  }

  // In process, a request as it comes: the figures and the three tables, nothing more.
  const FileConversion plain =
      ConvertLiftFile((Examples / "cam1.txt").string(), folder / "plain", '.');
  ASSERT_EQ(plain.outputs.size(), 3U);
  EXPECT_TRUE(plain.summary && !plain.plot && !plain.values);
  EXPECT_FALSE(fs::exists(folder / "plain.svg"));
  EXPECT_EQ(ReadBytes(folder / "plain.S96"), ReadBytes((Examples / "cam1.S96").string()));
}

// A file of over a megabyte is converted on two threads: the tables are those of the conversion
// on one, and of several bad lines the first is told, wherever the text was split.
TEST(Liftconv, LargeFileGivesTheSameTablesAndItsFirstBadLine) {
  TempFolder folder;
  constexpr int Lines = 150000;
  std::vector<std::string> lines;
  // Climbs from 0.0625 to 49999.0625 over the first third, jumps to the peak of 100000.0625 at
  // index 50000, then falls by one a line to 1.0625. The fraction is 1/16, which a double holds
  // exactly.
  for (int i = 0; i < Lines; ++i)
    lines.push_back(std::to_string(i < Lines / 3 ? i : Lines - i) + ".0625");
  // Captures the lines by reference: the loop below swaps bad texts into them and calls join
  // again, and a captured copy would write the good text each time.
  const auto join = [&lines](const char* lineBreak) {
    std::string text;
    for (const std::string& line : lines) text += line + lineBreak;
    return text;
  };
  WriteBytes(folder / "big.txt", join("\n"));
  // Guards the premise of the test. The file comes to 1,627,785 bytes; if someone shortened the
  // curve below 1 MiB, the comparison could pass without touching the path for large files.
  ASSERT_GE(fs::file_size(folder / "big.txt"), std::uintmax_t{1} << 20);
  const Result result = RunProgram(folder.Path(), {"-q", "big.txt"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // The reference text uses CR LF where the file uses LF, so equal tables also show that the kind
  // of line break leaves no trace in the values.
  const PaneConversion expected = ConvertPaneText(join("\r\n"), '.');
  EXPECT_EQ(ReadBytes(folder / "big.OPN"), expected.texts.OpeningSide);
  EXPECT_EQ(ReadBytes(folder / "big.CLS"), expected.texts.ClosingSide);
  EXPECT_EQ(ReadBytes(folder / "big.S96"), expected.texts.S96Table);

  // bad lines (index, text) -> the line told
  const std::pair<std::vector<std::pair<int, std::string>>, std::string> rows[] = {
      {{{20000, "x"}, {140000, "1,5"}}, "big.txt:20001: 'x' is not a valid floating point value"},
      {{{140000, "1,5"}, {149999, "y"}},
       "big.txt:140001: '1,5' is not a valid floating point value"},
      {{{74999, "1e400"}, {75000, "z"}}, "big.txt:75000: Floating point overflow"},
  };
  for (const auto& [bad, told] : rows) {
    SCOPED_TRACE(told);
    // Saved and put back after writing, so the bad lines of one row do not carry over into the
    // next.
    std::vector<std::string> kept = lines;
    for (const auto& [index, text] : bad) lines[static_cast<std::size_t>(index)] = text;
    WriteBytes(folder / "big.txt", join("\n"));
    lines = kept;
    const Result failed = RunProgram(folder.Path(), {"-q", "big.txt"});
    EXPECT_EQ(failed.status, 1);
    // The whole of standard error is compared, so a second error line for the same file would fail
    // the test.
    EXPECT_EQ(failed.err, told + "\n");
  }
}

// Each row fails at a different stage: opening the file, finding any value at all, reading a
// number, or fitting it into a double. Only errors tied to a value carry a line number.
TEST(Liftconv, FailingFileWritesNoneOfItsOutputs) {
  // file name, its bytes (none: not there; "/": a folder), the line on standard error
  struct Row {
    const char* file;
    std::optional<std::string> bytes;
    std::string error;
  };
  // A blank line between values counts as a bad value and is not skipped. 1e400 is well formed but
  // lies beyond the largest double, about 1.8e308, so it gets a message of its own.
  const Row rows[] = {
      {"bad.txt", "0\r\n1\r\n1,5\r\n0\r\n",
       "bad.txt:3: '1,5' is not a valid floating point value\n"},
      {"blank.txt", "0\n\n1\n", "blank.txt:2: '' is not a valid floating point value\n"},
      {"big.txt", "0\n1e400\n", "big.txt:2: Floating point overflow\n"},
      {"empty.txt", "", "empty.txt: The lift file holds no values\n"},
      {"missing.txt", std::nullopt, "missing.txt: Cannot open file missing.txt\n"},
      {"folder.txt", "/", "folder.txt: Cannot open file folder.txt\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    TempFolder folder;
    // An empty optional compares unequal to any text, so the missing file falls through both
    // branches and nothing is created for it.
    if (row.bytes == "/") {
      fs::create_directory(folder / row.file);
    } else if (row.bytes) {
      WriteBytes(folder / row.file, *row.bytes);
    }
    // Taken after the input is in place, so any name that appears later comes from the program.
    const Names before = folder.Names();
    const Result result = RunProgram(folder.Path(), {row.file});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, row.error);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(folder.Names(), before);
  }
}

// The failing file stands in the middle, so the results for c.txt prove that the run went on. The
// final tally counts files, not warnings: c.txt gives two warnings and still counts once.
TEST(Liftconv, BatchGoesOnPastAFailingFileAndKeepsItsOldOutputs) {
  TempFolder folder;
  WriteBytes(folder / "a.txt", "0\n2\n1\n");
  WriteBytes(folder / "b.txt", "0\nx\n");
  WriteBytes(folder / "b.OPN", "old b\r\n");
  WriteBytes(folder / "c.txt", "5\n");
  const Result result = RunProgram(folder.Path(), {"a.txt", "b.txt", "c.txt"});
  EXPECT_EQ(result.status, 1);
  // The curves that convert warn of their ends off zero, every line in the order of the files.
  EXPECT_EQ(result.err,
            "a.txt:3: warning: the curve ends at 1.0000000000, not at zero lift\n"
            "b.txt:2: 'x' is not a valid floating point value\n"
            "c.txt:1: warning: the curve starts at 5.0000000000, not at zero lift\n"
            "c.txt:1: warning: the curve ends at 5.0000000000, not at zero lift\n"
            "2 converted, 1 failed\n");
  EXPECT_EQ(result.out,
            "a.txt: 3 values, peak 2.0000000000 on line 2 -> a.OPN, a.CLS, a.S96\n"
            "c.txt: 1 value, peak 5.0000000000 on line 1 -> c.OPN, c.CLS, c.S96\n");
  // The peak belongs to the closing side: of 0, 2, 1 the closing table holds 2 and 1, and the
  // opening side is left with the 0.
  EXPECT_EQ(ReadBytes(folder / "a.CLS"), "2.0000000000\r\n1.0000000000\r\n");
  EXPECT_EQ(ReadBytes(folder / "c.OPN"), "");  // peak at the first value: an empty opening side
  // b.txt fails on its second line, so its earlier output keeps its bytes, and the set of names
  // below shows that no b.CLS or b.S96 was added.
  EXPECT_EQ(ReadBytes(folder / "b.OPN"), "old b\r\n");
  EXPECT_EQ(folder.Names(), (Names{"a.txt", "a.OPN", "a.CLS", "a.S96", "b.txt", "b.OPN", "c.txt",
                                   "c.OPN", "c.CLS", "c.S96"}));
}

// Outputs are replaced together or not at all. Here cam.OPN could be written and cam.CLS does not
// exist yet, but the one output that is refused has to hold back both.
TEST(Liftconv, OutputThatCannotBeWrittenLeavesTheOtherOutputsAsTheyWere) {
  TempFolder folder;
  WriteBytes(folder / "cam.txt", "0\n3\n1\n");
  WriteBytes(folder / "cam.OPN", "old opening\r\n");
  WriteBytes(folder / "cam.S96", "old table\r\n");
  // Takes away write permission for the file alone; the folder stays writable, so temporary files
  // could still be made there and would show up in the comparison of names.
  fs::permissions(folder / "cam.S96", static_cast<fs::perms>(0444));
  const Names before = folder.Names();
  const Result result = RunProgram(folder.Path(), {"cam.txt"});
  EXPECT_EQ(result.status, 1);
  // The line begins with the input that failed and then names the output that caused it.
  EXPECT_EQ(result.err, "cam.txt: Cannot create file cam.S96\n");
  EXPECT_EQ(ReadBytes(folder / "cam.OPN"), "old opening\r\n");
  EXPECT_EQ(ReadBytes(folder / "cam.S96"), "old table\r\n");
  EXPECT_EQ(folder.Names(), before);  // no .CLS, no temporary file
}

// A refused command line has a status of its own, 2, so a script can tell it from a file that
// failed to convert.
TEST(Liftconv, BadUsageWritesNothing) {
  // In turn: no arguments at all, an unknown option, a single output base for two inputs, and a
  // decimal symbol of two characters.
  const std::vector<std::string> refused[] = {
      {},
      {"--bogus", "cam.txt"},
      {"-o", "x", "cam.txt", "cam.txt"},
      {"--decimal-symbol", "ab", "cam.txt"},
  };
  for (const auto& arguments : refused) {
    TempFolder folder;
    WriteBytes(folder / "cam.txt", "1\n");
    const Result result = RunProgram(folder.Path(), arguments);
    EXPECT_EQ(result.status, 2) << ::testing::PrintToString(arguments);
    // Only the prefix is pinned, which leaves the wording of each message free to change.
    EXPECT_TRUE(result.err.starts_with("liftconv: ")) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(folder.Names(), Names{"cam.txt"});
  }
}

TEST(Liftconv, HelpAndVersion) {
  TempFolder folder;
  const Result version = RunProgram(folder.Path(), {"--version"});
  EXPECT_EQ(version.status, 0);
  // Compares the first line only, so more text may follow it.
  EXPECT_TRUE(version.out.starts_with(std::string("liftconv ") + ProgramVersion + "\n"))
      << version.out;
  const Result help = RunProgram(folder.Path(), {"-h"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: liftconv [OPTIONS] FILE...\n"));
  for (const char* part : {"--decimal-symbol C", "--output BASE", "--output-dir DIR", "Exit status",
                           "Example", "16 MiB"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  // Help, the version and the completion need nothing else: no file, not even a master to read.
  for (const std::vector<std::string>& asked :
       {std::vector<std::string>{"--version", "--reference", "none.txt"},
        std::vector<std::string>{"--completion", "bash", "--reference", "none.txt"},
        std::vector<std::string>{"--help", "--reference", "none.txt", "--max-deviation", "1"}}) {
    // No none.txt exists in this folder, so a run that tried to read the master first would fail
    // instead of returning 0.
    const Result shown = RunProgram(folder.Path(), asked);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err, "");
    EXPECT_FALSE(shown.out.empty());
  }
}

// The same comma file is read under the option, under the C locale and under a German one. It
// converts only where the comma is the decimal symbol, and the numbers in the table come out the
// same each time.
TEST(Liftconv, DecimalSymbolFromTheOptionOrTheLocale) {
  TempFolder folder;
  WriteBytes(folder / "comma.txt", "0\n1,5\n0,25\n");
  const std::string closing = "1.5000000000\r\n0.2500000000\r\n";  // written with "." always

  EXPECT_EQ(RunProgram(folder.Path(), {"--decimal-symbol", ",", "comma.txt"}).status, 0);
  EXPECT_EQ(ReadBytes(folder / "comma.CLS"), closing);
  // Removed so that a later check of comma.CLS cannot pass on the table left by this run.
  fs::remove(folder / "comma.CLS");
  const Result c = RunProgram(folder.Path(), {"comma.txt"});  // LC_ALL=C: "."
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.err, "comma.txt:2: '1,5' is not a valid floating point value\n");

  // A locale with "," as its decimal symbol, compiled here when the machine has the sources.
  const GermanLocale german;
  // Skipping leaves the test at this point, after the checks of the option and of the C locale
  // have already run.
  if (!german.Available()) GTEST_SKIP() << "cannot compile a de_DE locale here";
  // LOCPATH tells the C library where to look for compiled locales, so the German one need not be
  // installed on the machine.
  const std::string path = "LOCPATH=" + german.Path();
  const std::string leaks = "LSAN_OPTIONS=" + german.LeakOptions();
  for (const char* setting : {"LC_ALL=de_DE.UTF-8", "LC_NUMERIC=de_DE.UTF-8", "LANG=de_DE.UTF-8"}) {
    // LC_ALL outranks LC_NUMERIC, which outranks LANG. For the two weaker settings LC_ALL is
    // therefore set to nothing, which counts as unset; the LC_ALL=C of the plain runs would
    // otherwise win and the comma would be refused.
    const std::vector<std::string> environment =
        std::string(setting).starts_with("LC_ALL")
            ? std::vector<std::string>{path, leaks, setting}
            : std::vector<std::string>{path, leaks, "LC_ALL=", setting};
    const Result result = RunProgram(folder.Path(), {"comma.txt"}, environment);
    EXPECT_EQ(result.status, 0) << setting << ": " << result.err;
    EXPECT_EQ(ReadBytes(folder / "comma.CLS"), closing) << setting;
    // Each setting has to write the table anew; without this, the second and third would find the
    // file of the one before.
    fs::remove(folder / "comma.CLS");
  }
}

}  // namespace
}  // namespace liftconv
