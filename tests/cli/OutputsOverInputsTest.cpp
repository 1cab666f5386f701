// No run writes over a file it reads, nor one output over another: each such call is refused as
// bad usage before anything is written, naming both files; and a base with no name of its own
// (-o ./) is refused instead of writing hidden files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/cli/ProgramRun.h"
#include "tests/support/RigCurves.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::RunProgram;
using testing::TempFolder;
using testing::WriteBytes;
using Contents = std::map<std::string, std::string>;

constexpr const char* Lobe = "0\n2\n1\n0\n";

// Every file in the folder and below, with its bytes; a link as "-> TARGET".
Contents ContentsOf(const fs::path& folder) {
  Contents contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).generic_string();
    if (entry.is_symlink()) {
      contents[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      contents[name] = ReadBytes(entry.path());
    } else {
      contents[name] = "(folder)";
    }
  }
  return contents;
}

// A folder with the lift files most rows read: x.txt, m.txt (a master), x.S96 and x.svg (lift
// files under an output's name), a pair of card lobes, a hard link and a symbolic link of lift
// files under outputs' names, and the folder d.
void MakeFiles(const TempFolder& folder) {
  for (const char* name : {"x.txt", "m.txt", "x.S96", "x.svg"}) WriteBytes(folder / name, Lobe);
  // Cosine lobes of 7.5 over 136 cam degrees, centred 110 apart, every 0.5 degrees.
  WriteBytes(folder / "in.txt",
             testing::LiftFileText(testing::CosineLobe(721, 0.5, 7.5, 250, 136)));
  WriteBytes(folder / "in-card.svg",
             testing::LiftFileText(testing::CosineLobe(721, 0.5, 7.5, 140, 136)));
  ASSERT_EQ(::link((folder / "x.txt").c_str(), (folder / "h.S96").c_str()), 0);
  ASSERT_EQ(::symlink("t.CLS", (folder / "l.txt").c_str()), 0);
  WriteBytes(folder / "t.CLS", Lobe);
  fs::create_directory(folder / "d");
}

TEST(OutputsOverInputs, EveryRunThatWouldWriteOverAFileItReadsIsRefused) {
  // arguments -> the refusal on standard error, after "liftconv: "
  struct Row {
    std::vector<std::string> arguments;
    std::string refusal;
  };
  const std::vector<std::string> card = {"--card", "--degrees-per-line", "0.5"};
  auto cardWith = [&](std::vector<std::string> extra) {
    extra.insert(extra.begin(), card.begin(), card.end());
    return extra;
  };
  const Row rows[] = {
      // An output over an input: the master, the lift file itself, a table or the plot over the
      // lift file it comes from, by another spelling of its name.
      {{"--check", "--report", "m.txt", "--reference", "m.txt", "x.txt"},
       "the page --report m.txt would replace the master --reference m.txt"},
      {{"--report", "x.txt", "x.txt"}, "the page --report x.txt would replace the lift file x.txt"},
      {{"--report", "d/../x.txt", "./x.txt"},
       "the page --report d/../x.txt would replace the lift file ./x.txt"},
      {{"-o", "x", "x.S96"}, "the S96 table x.S96 would replace the lift file x.S96"},
      {{"--plot", "-o", "x", "x.svg"}, "the plot x.svg would replace the lift file x.svg"},
      {{"x.txt", "x.S96"}, "the S96 table x.S96 would replace the lift file x.S96"},
      {{"--reference", "x.S96", "-o", "x", "m.txt"},
       "the S96 table x.S96 would replace the master --reference x.S96"},
      // One file by its inode: a hard link, and a lift file read through a symbolic link.
      {{"-o", "h", "x.txt"}, "the S96 table h.S96 would replace the lift file x.txt"},
      {{"-o", "t", "l.txt"}, "the closing side t.CLS would replace the lift file l.txt"},
      // An output over another output of the same run.
      {{"--report", "x.OPN", "-o", "x", "x.txt"},
       "the opening side x.OPN and the page --report x.OPN would be one file"},
      {{"--plot", "--report", "x.svg", "-o", "x", "m.txt"},
       "the plot x.svg and the page --report x.svg would be one file"},
      // The card's plot and page over its lobes, and over each other.
      {cardWith({"--plot", "in.txt", "in-card.svg"}),
       "the card's plot in-card.svg would replace the lift file in-card.svg"},
      {cardWith({"--report", "in.txt", "in.txt", "in-card.svg"}),
       "the page --report in.txt would replace the lift file in.txt"},
      {cardWith({"--plot", "--report", "p.svg", "-o", "p", "in.txt", "in-card.svg"}),
       "the card's plot p.svg and the page --report p.svg would be one file"},
      // A base that names a folder: the outputs would be hidden files in it.
      {{"-o", "./", "x.txt"},
       "-o/--output ./ names a folder, not the outputs: give a name, as in ./cam"},
      {{"-o", "d/", "x.txt"},
       "-o/--output d/ names a folder, not the outputs: give a name, as in d/cam"},
      {{"-o", ".", "x.txt"},
       "-o/--output . names a folder, not the outputs: give a name, as in ./cam"},
      {{"-o", "d/..", "x.txt"},
       "-o/--output d/.. names a folder, not the outputs: give a name, as in d/../cam"},
      {cardWith({"--plot", "-o", "d/", "in.txt", "in-card.svg"}),
       "-o/--output d/ names a folder, not the outputs: give a name, as in d/cam"},
      {{"--output-dir", "d", "x.txt", "d/"},
       "--output-dir: d/ has no name of its own to name its outputs after"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    TempFolder folder;
    MakeFiles(folder);
    const Contents before = ContentsOf(folder.Path());
    const auto result = RunProgram(folder.Path(), row.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "liftconv: " + row.refusal + "\nTry 'liftconv --help' for more information.\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ContentsOf(folder.Path()), before);
  }
}

// Standard input is no file: a page named "-" is a file of its own, and the run goes on. A name
// that differs from an input's only in letter case is another file on Linux.
TEST(OutputsOverInputs, StandardInputAndOtherNamesAreNoClash) {
  TempFolder folder;
  WriteBytes(folder / "x.txt", Lobe);
  WriteBytes(folder / "x.s96", Lobe);
  testing::Streams input;
  input.input = folder / "x.txt";
  const auto piped =
      RunProgram(folder.Path(), {"-q", "--report", "-", "-o", "y", "-"}, {}, std::nullopt, input);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_NE(ReadBytes(folder / "-").find("<html"), std::string::npos);
  EXPECT_EQ(ReadBytes(folder / "y.CLS"), "2.0000000000\r\n1.0000000000\r\n0.0000000000\r\n");
  const auto cased = RunProgram(folder.Path(), {"-q", "-o", "x", "x.s96"});
  EXPECT_EQ(cased.status, 0) << cased.err;
  EXPECT_EQ(ReadBytes(folder / "x.s96"), Lobe);
  EXPECT_TRUE(fs::exists(folder / "x.S96"));
}

}  // namespace
}  // namespace liftconv
