// What a batch asks of the disk, in order, watched through the file layer's system-call table:
// a sync of each staged file's own bytes (never of the whole file system), then each file's
// outputs named and renamed back to back (.OPN, .CLS, .S96), then one sync of the output folder;
// and what the tool does when the sync fails or a signal comes among the renames or while the
// outputs are staged.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Interrupts.h"
#include "cli/Liftconv.h"
#include "files/internal/SystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnnamedFiles.h"

namespace liftconv {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::UnnamedFilesWork;
using testing::WriteBytes;

std::vector<std::string> events;

const SystemCalls Recording = [] {
  SystemCalls calls = PosixSystemCalls();
  calls.Rename = [](const char* from, const char* to) {
    events.push_back("rename " + std::filesystem::path(to).filename().string());
    return PosixSystemCalls().Rename(from, to);
  };
  calls.Fdatasync = [](int fd) {
    events.emplace_back("fdatasync");
    return PosixSystemCalls().Fdatasync(fd);
  };
  calls.Linkat = [](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    events.emplace_back("name");
    return PosixSystemCalls().Linkat(fromFolder, from, toFolder, to, flags);
  };
  calls.Fsync = [](int fd) {
    events.emplace_back("fsync");
    return PosixSystemCalls().Fsync(fd);
  };
  return calls;
}();

TEST(RenameOrder, EachFileSyncedThenOpeningClosingS96BackToBackThenTheFolder) {
  TempFolder folder;
  const bool unnamed = UnnamedFilesWork(folder.Path());
  WriteBytes(folder / "a.txt", "0\n2\n1\n");
  WriteBytes(folder / "b.txt", "0\n3\n");
  WriteBytes(folder / "b.CLS", "old");  // a replaced output takes its name in the same order
  events.clear();
  std::ostringstream out;
  std::ostringstream err;
  {
    ScopedSystemCalls scope(Recording);
    const std::vector<std::string> arguments = {"-q", folder / "a.txt", folder / "b.txt"};
    EXPECT_EQ(RunLiftconv(arguments, out, err), 0) << err.str();
  }
  // An unnamed staged output takes its temporary name first; where there are none, it had one.
  const std::vector<std::string> names =
      unnamed ? std::vector<std::string>{"name", "name", "name"} : std::vector<std::string>{};
  std::vector<std::string> expected(6, "fdatasync");
  for (const char* file : {"a", "b"}) {
    expected.insert(expected.end(), names.begin(), names.end());
    for (const char* suffix : {".OPN", ".CLS", ".S96"})
      expected.push_back("rename " + std::string(file) + suffix);
  }
  expected.emplace_back("fsync");
  EXPECT_EQ(events, expected);
}

TEST(RenameOrder, AFailedGroupSyncFailsEveryFileOfTheGroup) {
  const SystemCalls failingSync = [] {
    SystemCalls calls = PosixSystemCalls();
    calls.Fdatasync = [](int) {
      errno = EIO;
      return -1;
    };
    return calls;
  }();
  TempFolder folder;
  WriteBytes(folder / "a.txt", "0\n2\n1\n");
  WriteBytes(folder / "b.txt", "0\n3\n");
  for (const char* name : {"a.OPN", "a.CLS", "a.S96"}) WriteBytes(folder / name, "old");
  const auto before = folder.Names();
  std::ostringstream out;
  std::ostringstream err;
  {
    ScopedSystemCalls scope(failingSync);
    const std::vector<std::string> arguments = {"--json", folder / "a.txt", folder / "b.txt"};
    EXPECT_EQ(RunLiftconv(arguments, out, err), 1);
  }
  const std::string a = folder / "a.txt";
  const std::string b = folder / "b.txt";
  EXPECT_EQ(err.str(), a + ": Stream write error\n" + b + ": Stream write error\n" +
                           "0 converted, 2 failed\n");
  EXPECT_EQ(out.str().find("\"converted\""), std::string::npos) << out.str();
  EXPECT_EQ(folder.Names(), before);  // no temporary left, no output made
  for (const char* name : {"a.OPN", "a.CLS", "a.S96"}) EXPECT_EQ(ReadBytes(folder / name), "old");
}

// The exit status of `liftconv -q FILE` run in a child process with the interrupt handlers and
// `calls` in force; -1 when it could not be run or did not exit.
int ExitStatusInChild(const SystemCalls& calls, const std::string& file) {
  const pid_t child = ::fork();
  if (child == -1) return -1;
  if (child == 0) {
    InstallInterruptHandlers();
    ScopedSystemCalls scope(calls);
    std::ostringstream out;
    std::ostringstream err;
    RunLiftconv(std::vector<std::string>{"-q", file}, out, err);
    ::_exit(0);  // not reached when a signal ends the program
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// SIGTERM sent by the rename of the .OPN: the signal waits until the group has all its names.
TEST(RenameOrder, ASignalAmongTheRenamesWaitsForTheWholeGroup) {
  TempFolder folder;
  WriteBytes(folder / "a.txt", "0\n2\n1\n");
  for (const char* name : {"a.OPN", "a.CLS", "a.S96"}) WriteBytes(folder / name, "old");
  const SystemCalls signalling = [] {
    SystemCalls calls = PosixSystemCalls();
    calls.Rename = [](const char* from, const char* to) {
      const int result = PosixSystemCalls().Rename(from, to);
      if (std::string(to).ends_with(".OPN")) ::kill(::getpid(), SIGTERM);
      return result;
    };
    return calls;
  }();
  EXPECT_EQ(ExitStatusInChild(signalling, folder / "a.txt"), 128 + SIGTERM);
  EXPECT_EQ(ReadBytes(folder / "a.OPN"), "2.0000000000\r\n");
  EXPECT_EQ(ReadBytes(folder / "a.CLS"), "2.0000000000\r\n1.0000000000\r\n");
  EXPECT_NE(ReadBytes(folder / "a.S96"), "old");
  EXPECT_EQ(folder.Names().size(), 4u);  // the three tables and a.txt: no temporary left
}

// SIGTERM sent by the write of the third table, whether the staged tables are unnamed or, where
// the file system refuses unnamed files, named temporaries: none is left, the old tables stay.
TEST(RenameOrder, ASignalWhileStagingLeavesNoTemporaryOnEitherRoad) {
  const SystemCalls signalling = [] {
    SystemCalls calls = PosixSystemCalls();
    calls.Write = [](int fd, const void* buffer, std::size_t count) {
      static int writes = 0;
      if (++writes == 3) ::kill(::getpid(), SIGTERM);
      return PosixSystemCalls().Write(fd, buffer, count);
    };
    return calls;
  }();
  const SystemCalls refusingUnnamed = [&] {
    SystemCalls calls = signalling;
    calls.Open = [](const char* path, int flags, mode_t mode) {
      if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
      }
      return PosixSystemCalls().Open(path, flags, mode);
    };
    return calls;
  }();
  for (const SystemCalls* calls : {&signalling, &refusingUnnamed}) {
    TempFolder folder;
    WriteBytes(folder / "a.txt", "0\n2\n1\n");
    for (const char* name : {"a.OPN", "a.CLS", "a.S96"}) WriteBytes(folder / name, "old");
    const auto before = folder.Names();
    EXPECT_EQ(ExitStatusInChild(*calls, folder / "a.txt"), 128 + SIGTERM);
    EXPECT_EQ(folder.Names(), before);
    for (const char* name : {"a.OPN", "a.CLS", "a.S96"}) EXPECT_EQ(ReadBytes(folder / name), "old");
  }
}

}  // namespace
}  // namespace liftconv
