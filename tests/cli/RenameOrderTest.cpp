// What a batch asks of the disk, in order, watched through the file layer's system-call table:
// one sync of the file system for the group's staged bytes, then the renames (.OPN, .CLS, .S96,
// file by file), then one sync of the output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Liftconv.h"
#include "files/internal/SystemCalls.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

std::vector<std::string> events;

const SystemCalls Recording = [] {
  SystemCalls calls = PosixSystemCalls();
  calls.Rename = [](const char* from, const char* to) {
    events.push_back("rename " + std::filesystem::path(to).filename().string());
    return PosixSystemCalls().Rename(from, to);
  };
  calls.Syncfs = [](int fd) {
    events.emplace_back("syncfs");
    return PosixSystemCalls().Syncfs(fd);
  };
  calls.Fsync = [](int fd) {
    events.emplace_back("fsync");
    return PosixSystemCalls().Fsync(fd);
  };
  return calls;
}();

TEST(RenameOrder, OneSyncThenOpeningClosingS96ThenTheFolder) {
  TempFolder folder;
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
  EXPECT_EQ(events,
            (std::vector<std::string>{"syncfs", "rename a.OPN", "rename a.CLS", "rename a.S96",
                                      "rename b.OPN", "rename b.CLS", "rename b.S96", "fsync"}));
}

}  // namespace
}  // namespace liftconv
