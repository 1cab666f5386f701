// liftconv's edge on Windows, in-process: wildcards expanded by the program, folders named with
// "\", names that differ only in case taken as one file, and the order of the disk's work.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Liftconv.h"
#include "files/internal/SystemCallsWindows.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using testing::PathOf;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using Arguments = std::vector<std::string>;

TEST(Wildcards, MatchLikeWindowsWithoutShortNames) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      // pattern      name           matches
      {"*.txt", "cam1.txt", true},
      {"*.txt", "CAM1.TXT", true},  // case is ignored
      {"*.txt", "notes.txtx", false},
      {"*.txt", ".txt", true},
      {"cam?.txt", "cam1.txt", true},
      {"cam?.txt", "cam12.txt", false},
      {"cam?.txt", "cam\xc3\xb6.txt", true},  // '?' is one character, not one byte
      {"*a*b", "xaayb", true},
      {"*a*b", "xaaybc", false},
      {"K\xc3\xb6ln*", "K\xc3\xb6ln.txt", true},
      {"", "", true},
      {"*", "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(Wildcards, ExpandFilesSortedAndLeaveOptionsFoldersAndMissesAsTheyAre) {
  TempFolder folder;
  // Sorted by their bytes, whatever order the folder lists them in (NTFS ignores case there).
  for (const char* name : {"a.txt", "B.txt", "\xe6\x9d\xb1\xe4\xba\xac.txt", "-x.txt", "c.OPN"})
    WriteBytes(PathOf(folder / name), "1\n");
  fs::create_directory(folder.Path() / "dir.txt");
  const std::string prefix = folder / "";
  EXPECT_EQ(ExpandWildcards(Arguments{"-q", "--report=*.txt", prefix + "*.txt"}),
            (Arguments{"-q", "--report=*.txt", prefix + "-x.txt", prefix + "B.txt",
                       prefix + "a.txt", prefix + "\xe6\x9d\xb1\xe4\xba\xac.txt"}));
  EXPECT_EQ(ExpandWildcards(Arguments{prefix + "*.csv", prefix + "?.OPN"}),
            (Arguments{prefix + "*.csv", prefix + "c.OPN"}));

  // Without a folder, a match that starts with "-" is kept from reading as an option.
  const fs::path before = fs::current_path();
  fs::current_path(folder.Path());
  EXPECT_EQ(ExpandWildcards(Arguments{"-*.txt", "--", "-*.txt"}),
            (Arguments{"-*.txt", "--", ".\\-x.txt"}));
  fs::current_path(before);
}

// A batch run in-process with the folder written in Windows' way and a name in Unicode.
TEST(WindowsBatch, BackslashFoldersAndUnicodeNamesGiveTheirOutputs) {
  TempFolder folder;
  const std::string input = folder / "\xe6\x9d\xb1\xe4\xba\xac.txt";
  WriteBytes(PathOf(input), "0\n2\n1\n");
  fs::create_directory(folder.Path() / "out");
  std::ostringstream out, err;
  const Arguments arguments = {"--output-dir", folder / "out\\", input};
  ASSERT_EQ(RunLiftconv(arguments, out, err), ExitConverted) << err.str();
  EXPECT_EQ(testing::TempFolder::NamesIn(folder.Path() / "out"),
            (std::set<std::string>{"\xe6\x9d\xb1\xe4\xba\xac.OPN", "\xe6\x9d\xb1\xe4\xba\xac.CLS",
                                   "\xe6\x9d\xb1\xe4\xba\xac.S96"}));
}

TEST(WindowsBatch, NamesThatDifferOnlyInCaseClashBeforeAnythingIsWritten) {
  TempFolder folder;
  WriteBytes(PathOf(folder / "Cam.txt"), "0\n1\n");
  std::ostringstream out, err;
  const Arguments arguments = {folder / "Cam.txt", folder / "CAM.TXT"};
  EXPECT_EQ(RunLiftconv(arguments, out, err), ExitUsage);
  EXPECT_NE(err.str().find("would both write"), std::string::npos) << err.str();
  EXPECT_EQ(folder.Names(), std::set<std::string>{"Cam.txt"});
}

// An output that is the input under another name: in another letter case and through "sub\..",
// or a hard link of it, which only the file index tells. The run is refused and the input kept.
TEST(WindowsBatch, AnOutputOverAnInputUnderAnotherNameIsRefused) {
  TempFolder folder;
  WriteBytes(PathOf(folder / "Cam.txt"), "0\n1\n");
  fs::create_directory(folder.Path() / "sub");
  ASSERT_TRUE(::CreateHardLinkW((folder.Path() / "Link.S96").c_str(),
                                (folder.Path() / "Cam.txt").c_str(), nullptr));
  const Arguments calls[] = {{"--report", folder / "sub\\..\\CAM.TXT", folder / "Cam.txt"},
                             {"-o", folder / "Link", folder / "Cam.txt"}};
  for (const Arguments& arguments : calls) {
    SCOPED_TRACE(arguments[1]);
    std::ostringstream out, err;
    EXPECT_EQ(RunLiftconv(arguments, out, err), ExitUsage);
    EXPECT_NE(err.str().find("would replace the lift file"), std::string::npos) << err.str();
    EXPECT_EQ(ReadBytes(PathOf(folder / "Cam.txt")), "0\n1\n");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"Cam.txt", "Link.S96", "sub"}));
  }
}

std::vector<std::string> events;

const SystemCalls Recording = [] {
  SystemCalls calls = WindowsSystemCalls();
  calls.MoveFileEx = [](LPCWSTR from, LPCWSTR to, DWORD flags) {
    events.push_back("move " + testing::Utf8Name(fs::path(to).filename()));
    return WindowsSystemCalls().MoveFileEx(from, to, flags);
  };
  calls.FlushFileBuffers = [](HANDLE file) {
    events.emplace_back("flush");
    return WindowsSystemCalls().FlushFileBuffers(file);
  };
  return calls;
}();

// Every staged file flushed before the first move, then the moves table by table, file by file.
TEST(WindowsBatch, AllFlushesThenOpeningClosingS96FileByFile) {
  TempFolder folder;
  WriteBytes(PathOf(folder / "a.txt"), "0\n2\n1\n");
  WriteBytes(PathOf(folder / "b.txt"), "0\n3\n");
  WriteBytes(PathOf(folder / "b.CLS"), "old");
  events.clear();
  std::ostringstream out, err;
  {
    const ScopedSystemCalls scope(Recording);
    const Arguments arguments = {"-q", folder / "a.txt", folder / "b.txt"};
    EXPECT_EQ(RunLiftconv(arguments, out, err), ExitConverted) << err.str();
  }
  EXPECT_EQ(events, (std::vector<std::string>{"flush", "flush", "flush", "flush", "flush", "flush",
                                              "move a.OPN", "move a.CLS", "move a.S96",
                                              "move b.OPN", "move b.CLS", "move b.S96"}));
}

}  // namespace
}  // namespace liftconv
