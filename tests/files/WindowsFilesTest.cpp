// The Windows file layer: share modes, UTF-8 names at the wide calls, long paths, the atomic
// replace, and every system call of a save made to fail in turn through the call table.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "files/LiftFile.h"
#include "files/WideNames.h"
#include "files/internal/SystemCallsWindows.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using testing::PathOf;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

constexpr std::string_view OldContent = "old content\r\n";
constexpr std::string_view NewContent = "1.0000000000\r\n";

void ExpectFailure(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no exception; expected: " << message;
  } catch (const std::exception& failure) {
    EXPECT_EQ(failure.what(), message);
  }
}

std::wstring Wide(const std::string& utf8) {
  return PathOf(utf8).wstring();
}

TEST(WindowsFiles, ReadsAFileThatAnotherProgramHoldsOpenForWritingAndDeleting) {
  TempFolder folder;
  const std::string name = folder / "cam.txt";
  WriteBytes(PathOf(name), std::string("0\n1.5\r2\0tail", 12));
  const HANDLE other = ::CreateFileW(Wide(name).c_str(), GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadPaneText(name), "0\r\n1.5\r\n2");
  ::CloseHandle(other);
}

TEST(WindowsFiles, AMissingFileAndAFolderFailToOpenUnderTheirNames) {
  TempFolder folder;
  for (const std::string& name : {folder / "missing.txt", folder.Path().string()}) {
    ExpectFailure([&] { ReadPaneText(name); }, "Cannot open file " + name);
  }
}

// Names reach the wide calls as they are, unless they are too long for the classic limit of 260:
// then made absolute with the prefix that lifts it (wine has no such limit, Windows has).
TEST(WindowsFiles, LongNamesGetThePrefixThatLiftsTheLimit) {
  const std::string folder(150, 'f');
  const std::string name(150, 'n');
  struct Case {
    std::string given;
    std::wstring expected;
  };
  const Case cases[] = {
      // given                              expected
      {"cam.OPN", L"cam.OPN"},
      {"C:\\" + folder, L"C:\\" + Wide(folder)},
      {"K\xc3\xb6ln.txt", L"K\u00f6ln.txt"},
      {"C:\\" + folder + "\\" + name, L"\\\\?\\C:\\" + Wide(folder) + L"\\" + Wide(name)},
      {"C:/" + folder + "/" + name, L"\\\\?\\C:\\" + Wide(folder) + L"\\" + Wide(name)},
      {"\\\\server\\share\\" + folder + "\\" + name,
       L"\\\\?\\UNC\\server\\share\\" + Wide(folder) + L"\\" + Wide(name)},
      {"\\\\?\\C:\\" + folder + "\\" + name, L"\\\\?\\C:\\" + Wide(folder) + L"\\" + Wide(name)},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemName(c.given), c.expected) << c.given;
}

// Names outside the ANSI code page, and a path beyond the classic 260 characters.
TEST(WindowsFiles, UnicodeNamesAndLongPathsSaveAndLoad) {
  TempFolder folder;
  std::string deep = folder / std::string(120, 'd');
  deep += "\\" + std::string(120, 'e');
  ASSERT_GT(deep.size(), 260u);
  fs::create_directories(LR"(\\?\)" + Wide(deep));
  for (const std::string& name :
       {folder / "K\xc3\xb6ln.OPN", folder / "\xe6\x9d\xb1\xe4\xba\xac.OPN", deep + "\\cam.OPN"}) {
    SavePaneText(name, NewContent);
    EXPECT_EQ(ReadPaneText(name), NewContent) << name;
    SavePaneText(name, OldContent);  // and replaced
    EXPECT_EQ(ReadPaneText(name), OldContent) << name;
  }
  EXPECT_EQ(folder.Names().size(), 3u);  // no temporary left beside them
}

TEST(WindowsFiles, AReadOnlyFileOrAFolderIsNeverReplaced) {
  TempFolder folder;
  const std::string name = folder / "cam.OPN";
  WriteBytes(PathOf(name), OldContent);
  ASSERT_TRUE(::SetFileAttributesW(Wide(name).c_str(), FILE_ATTRIBUTE_READONLY));
  ExpectFailure([&] { SavePaneText(name, NewContent); }, "Cannot create file " + name);
  ::SetFileAttributesW(Wide(name).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(PathOf(name)), OldContent);
  fs::create_directory(folder.Path() / "sub.OPN");
  ExpectFailure([&] { SavePaneText(folder / "sub.OPN", NewContent); },
                "Cannot create file " + folder / "sub.OPN");
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"cam.OPN", "sub.OPN"}));
}

// The call that fails: its number, counted over all calls of one save from 0.
int failAt = -1;
int callCount = 0;
bool Fails() {
  if (callCount++ != failAt) return false;
  ::SetLastError(ERROR_DISK_FULL);
  return true;
}

const SystemCalls& Plain() {
  return WindowsSystemCalls();
}

const SystemCalls Injecting{
    .CreateFile =
        [](LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
           DWORD disposition, DWORD flags, HANDLE model) {
          return Fails()
                     ? INVALID_HANDLE_VALUE
                     : Plain().CreateFile(name, access, share, security, disposition, flags, model);
        },
    .GetFileAttributes =
        [](LPCWSTR name) {
          return Fails() ? INVALID_FILE_ATTRIBUTES : Plain().GetFileAttributes(name);
        },
    .GetFileInformation =
        [](HANDLE file, LPBY_HANDLE_FILE_INFORMATION info) {
          return Fails() ? FALSE : Plain().GetFileInformation(file, info);
        },
    .GetFileType =
        [](HANDLE file) {
          return Fails() ? static_cast<DWORD>(FILE_TYPE_UNKNOWN) : Plain().GetFileType(file);
        },
    .ReadFile =
        [](HANDLE file, LPVOID buffer, DWORD size, LPDWORD got, LPOVERLAPPED overlapped) {
          return Fails() ? FALSE : Plain().ReadFile(file, buffer, size, got, overlapped);
        },
    .WriteFile =
        [](HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
          return Fails() ? FALSE : Plain().WriteFile(file, buffer, size, written, overlapped);
        },
    .FlushFileBuffers =
        [](HANDLE file) { return Fails() ? FALSE : Plain().FlushFileBuffers(file); },
    .CloseHandle =
        [](HANDLE file) {
          // The handle is closed all the same, as Windows would on most failures.
          const BOOL closed = Plain().CloseHandle(file);
          return Fails() ? FALSE : closed;
        },
    .MoveFileEx = [](LPCWSTR from, LPCWSTR to,
                     DWORD flags) { return Fails() ? FALSE : Plain().MoveFileEx(from, to, flags); },
    // The clean-up after a failure is not failed: the program can do nothing more about it.
    .DeleteFile = [](LPCWSTR name) { return Plain().DeleteFile(name); },
};

// Whatever call fails, a save either succeeds or ends in one of its two messages with the old
// file whole, and never leaves a temporary; run until a save makes fewer calls than the number
// of the one to fail.
TEST(WindowsFiles, EveryFailingCallOfASaveKeepsTheOldFileAndLeavesNoTemporary) {
  TempFolder folder;
  const std::string name = folder / "cam.OPN";
  int failures = 0;
  for (failAt = 0; failAt < 50; ++failAt) {
    WriteBytes(PathOf(name), OldContent);
    callCount = 0;
    try {
      const ScopedSystemCalls scope(Injecting);
      SavePaneText(name, NewContent);
      EXPECT_EQ(ReadBytes(PathOf(name)), NewContent) << "call " << failAt;
    } catch (const std::exception& failure) {
      ++failures;
      const std::string message = failure.what();
      EXPECT_TRUE(message == "Cannot create file " + name || message == "Stream write error")
          << "call " << failAt << ": " << message;
      EXPECT_EQ(ReadBytes(PathOf(name)), OldContent) << "call " << failAt;
    }
    EXPECT_EQ(folder.Names(), std::set<std::string>{"cam.OPN"}) << "call " << failAt;
    if (callCount <= failAt) break;  // no call failed: every one has been tried
  }
  failAt = -1;
  EXPECT_LT(callCount, 50);
  EXPECT_GE(failures, 4);  // the temporary's creation, the write, the flush, the move at least
}

// Staged files are flushed one by one (Windows has no volume flush for a plain user), and when
// one flush fails every file of the group is given up.
TEST(WindowsFiles, AFailedFlushOfAStagedGroupRemovesEveryTemporary) {
  TempFolder folder;
  WriteBytes(PathOf(folder / "b.OPN"), OldContent);
  StagedFile a(folder / "a.OPN", NewContent, StagedSync::Later);
  StagedFile b(folder / "b.OPN", NewContent, StagedSync::Later);
  EXPECT_EQ(folder.Names().size(), 3u);
  SystemCalls flushFails = WindowsSystemCalls();
  flushFails.FlushFileBuffers = [](HANDLE) { return FALSE; };
  {
    const ScopedSystemCalls scope(flushFails);
    StagedFile* files[] = {&a, &b};
    ExpectFailure([&] { SyncStagedFiles(files); }, "Stream write error");
  }
  EXPECT_EQ(folder.Names(), std::set<std::string>{"b.OPN"});
  EXPECT_EQ(ReadBytes(PathOf(folder / "b.OPN")), OldContent);
}

}  // namespace
}  // namespace liftconv
