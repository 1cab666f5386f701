// Every system call of a save and of a load made to fail in turn (and to return short), through
// the file layer's system-call table: on both roads of a save, an unnamed staged file, and the
// named temporary taken where the file system refuses unnamed files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "files/LiftFile.h"
#include "files/internal/SystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnnamedFiles.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::UnnamedFilesWork;
using testing::WriteBytes;

// What the injecting table does: fail call number `failAt` (counted over all calls from 0), and
// hand out at most `chunk` bytes per read or write.
struct Plan {
  int failAt = -1;
  std::size_t chunk = 0;         // 0: no limit
  std::string interrupt;         // the first call of this name fails with EINTR
  std::string failFirst;         // the first call of this name fails with EIO
  bool refuseUnnamed = false;    // O_TMPFILE fails as on a file system without it
  bool refuseWriteback = false;  // every start of a writeback fails
  std::vector<std::string> calls;
  std::vector<std::string> openedPaths;
};
Plan plan;

// True when this call is the one to fail; errno is set for it.
bool Fails(const char* name) {
  const int index = static_cast<int>(plan.calls.size());
  plan.calls.emplace_back(name);
  if (name == plan.interrupt) {
    plan.interrupt.clear();
    errno = EINTR;
    return true;
  }
  if (name == plan.failFirst) {
    plan.failFirst.clear();
    plan.failAt = index;
  }
  if (index != plan.failAt) return false;
  errno = EIO;
  return true;
}

std::size_t Chunk(std::size_t count) {
  return plan.chunk == 0 ? count : std::min(count, plan.chunk);
}

const SystemCalls& Posix() {
  return PosixSystemCalls();
}

const SystemCalls Injecting{
    .Open =
        [](const char* path, int flags, mode_t mode) {
          plan.openedPaths.emplace_back(path);
          if ((flags & O_TMPFILE) == O_TMPFILE) {
            if (Fails("open unnamed")) return -1;
            if (plan.refuseUnnamed) {
              errno = EOPNOTSUPP;
              return -1;
            }
          } else if (Fails((flags & O_DIRECTORY) != 0 ? "open folder" : "open")) {
            return -1;
          }
          return Posix().Open(path, flags, mode);
        },
    .Fstat = [](int fd,
                struct stat* info) { return Fails("fstat") ? -1 : Posix().Fstat(fd, info); },
    .Lstat = [](const char* path,
                struct stat* info) { return Fails("lstat") ? -1 : Posix().Lstat(path, info); },
    .Readlink = [](const char* path, char* buffer, std::size_t size) -> ssize_t {
      return Fails("readlink") ? -1 : Posix().Readlink(path, buffer, size);
    },
    .Access =
        [](const char* path, int mode) {
          // The look for /proc, without which an unnamed file could not be named.
          const bool probe = std::string_view(path).starts_with("/proc/self/fd/");
          return Fails(probe ? "access /proc" : "access") ? -1 : Posix().Access(path, mode);
        },
    .Read = [](int fd, void* buffer, std::size_t count) -> ssize_t {
      return Fails("read") ? -1 : Posix().Read(fd, buffer, Chunk(count));
    },
    .Write = [](int fd, const void* buffer, std::size_t count) -> ssize_t {
      return Fails("write") ? -1 : Posix().Write(fd, buffer, Chunk(count));
    },
    .Fchmod = [](int fd, mode_t mode) { return Fails("fchmod") ? -1 : Posix().Fchmod(fd, mode); },
    .Fsync = [](int fd) { return Fails("fsync") ? -1 : Posix().Fsync(fd); },
    .Fdatasync = [](int fd) { return Fails("fdatasync") ? -1 : Posix().Fdatasync(fd); },
    .StartWriteback =
        [](int fd) {
          if (Fails("start writeback") || plan.refuseWriteback) return -1;
          return Posix().StartWriteback(fd);
        },
    .Close =
        [](int fd) {
          // The descriptor is gone even when close reports an error.
          const bool fails = Fails("close");
          const int result = Posix().Close(fd);
          return fails ? -1 : result;
        },
    .Rename = [](const char* from,
                 const char* to) { return Fails("rename") ? -1 : Posix().Rename(from, to); },
    .Linkat =
        [](int fromFolder, const char* from, int toFolder, const char* to, int flags) {
          plan.openedPaths.emplace_back(to);
          return Fails("linkat") ? -1 : Posix().Linkat(fromFolder, from, toFolder, to, flags);
        },
    .Unlink = [](const char* path) { return Fails("unlink") ? -1 : Posix().Unlink(path); },
};

void StartPlan(int failAt, std::size_t chunk = 0, std::string interrupt = "",
               bool refuseUnnamed = false) {
  plan = Plan{};
  plan.failAt = failAt;
  plan.chunk = chunk;
  plan.interrupt = std::move(interrupt);
  plan.refuseUnnamed = refuseUnnamed;
}

// The two roads of a save: an unnamed staged file, and the named temporary where the file
// system refuses unnamed ones.
struct Road {
  const char* what;
  bool refuseUnnamed;
};
constexpr Road Roads[] = {{"unnamed", false}, {"named temporary", true}};

// False for the unnamed road where the test's own folders cannot have it: told, and skipped.
bool RoadWorks(const Road& road) {
  const TempFolder folder;
  if (road.refuseUnnamed || UnnamedFilesWork(folder.Path())) return true;
  std::cout << "skipped: the temporary folder's file system refuses unnamed files\n";
  return false;
}

// The failure that a save reports when a given call fails. The folder's calls come after the
// rename: the new file has its name then, but whether the name is on disk is not known.
const std::map<std::string, std::string> SaveFailureByCall = {
    {"lstat", "EFCreateError"},  {"readlink", "EFCreateError"},  {"access", "EFCreateError"},
    {"open", "EFCreateError"},   {"fchmod", "EFCreateError"},    {"rename", "EFCreateError"},
    {"linkat", "EFCreateError"}, {"write", "EWriteError"},       {"fdatasync", "EWriteError"},
    {"close", "EWriteError"},    {"open folder", "EWriteError"}, {"fsync", "EWriteError"},
};

// Calls whose failure only turns the save to the named temporary.
const std::set<std::string> FallbackCalls = {"open unnamed", "access /proc"};

struct SaveSetup {
  const char* what;
  bool existing;  // an old file is replaced (through a symbolic link) rather than created
};

TEST(FaultInjection, EverySaveCallFailingKeepsTheOldFileAndLeavesNoTemporary) {
  const std::string text(1000, '7');
  for (const Road road : Roads) {
    for (const SaveSetup setup :
         {SaveSetup{"replace through a link", true}, SaveSetup{"create a new file", false}}) {
      SCOPED_TRACE(std::string(road.what) + ", " + setup.what);
      if (!RoadWorks(road)) continue;
      std::map<std::string, int> failedCalls;
      for (int failAt = 0;; ++failAt) {
        TempFolder folder;
        const std::string name = folder / "cam.OPN";
        if (setup.existing) {
          WriteBytes(folder / "target.OPN", "old content");
          fs::create_symlink("target.OPN", name);
        }
        const auto before = folder.Names();
        const std::string message = "Cannot create file " + name;
        std::optional<std::string> kind;
        std::string got;
        StartPlan(failAt, 0, "", road.refuseUnnamed);
        {
          ScopedSystemCalls scope(Injecting);
          try {
            SavePaneText(name, text);
          } catch (const EFCreateError& failure) {
            kind = "EFCreateError";
            got = failure.Message();
          } catch (const EWriteError& failure) {
            kind = "EWriteError";
            got = failure.Message();
          }
        }
        if (failAt >= static_cast<int>(plan.calls.size())) {  // no call was made to fail: done
          ASSERT_FALSE(kind);
          EXPECT_EQ(ReadBytes(name), text);
          break;
        }
        const std::string call = plan.calls[static_cast<std::size_t>(failAt)];
        ++failedCalls[call];
        SCOPED_TRACE("failing call " + std::to_string(failAt) + ": " + call);
        if (FallbackCalls.contains(call)) {  // the named temporary took over
          EXPECT_FALSE(kind);
          EXPECT_EQ(ReadBytes(name), text);
          auto after = before;
          after.insert("cam.OPN");
          EXPECT_EQ(folder.Names(), after);
          continue;
        }
        ASSERT_TRUE(SaveFailureByCall.contains(call));
        ASSERT_TRUE(kind) << "the save went on as if nothing had failed";
        EXPECT_EQ(*kind, SaveFailureByCall.at(call));
        EXPECT_EQ(got, *kind == "EFCreateError" ? message : "Stream write error");
        const auto renamed = std::find(plan.calls.begin(), plan.calls.end(), "rename");
        if (renamed - plan.calls.begin() < failAt) {  // the folder's sync: the new file is whole
          EXPECT_EQ(ReadBytes(name), text);
          auto after = before;
          after.insert("cam.OPN");
          EXPECT_EQ(folder.Names(), after);
          continue;
        }
        if (setup.existing) {
          EXPECT_EQ(ReadBytes(folder / "target.OPN"), "old content");
        }
        EXPECT_EQ(folder.Names(), before);
      }
      std::vector<std::string> expected = {"lstat", "open unnamed", "write",       "fdatasync",
                                           "close", "rename",       "open folder", "fsync"};
      expected.emplace_back(road.refuseUnnamed ? "open" : "linkat");
      if (!road.refuseUnnamed) expected.emplace_back("access /proc");
      if (setup.existing) expected.insert(expected.end(), {"readlink", "access", "fchmod"});
      for (const std::string& call : expected) EXPECT_TRUE(failedCalls.contains(call)) << call;
      // Each road takes only its own way to a name.
      EXPECT_FALSE(failedCalls.contains(road.refuseUnnamed ? "linkat" : "open"));
    }
  }
}

TEST(FaultInjection, EveryLoadCallFailingReturnsNothing) {
  TempFolder folder;
  const std::string name = folder / "cam.txt";
  WriteBytes(name, "0\n1\n2\n");
  std::vector<std::string> failedCalls;
  for (int failAt = 0;; ++failAt) {
    StartPlan(failAt);
    std::optional<std::string> text;
    std::string got;
    {
      ScopedSystemCalls scope(Injecting);
      try {
        text = LoadPaneText(name);
      } catch (const EFOpenError& failure) {
        got = failure.Message();
      } catch (const EReadError& failure) {
        got = failure.Message();
      }
    }
    if (failAt >= static_cast<int>(plan.calls.size())) {
      EXPECT_EQ(text, "0\r\n1\r\n2\r\n");
      break;
    }
    const std::string call = plan.calls[static_cast<std::size_t>(failAt)];
    failedCalls.push_back(call);
    EXPECT_FALSE(text) << call;
    EXPECT_EQ(got, call == "open" ? "Cannot open file " + name : "Stream read error") << call;
  }
  EXPECT_EQ(failedCalls, (std::vector<std::string>{"open", "fstat", "read", "close"}));
}

TEST(FaultInjection, ShortAndInterruptedCallsStillMoveEveryByte) {
  TempFolder folder;
  std::string text;
  for (int i = 0; i < 500; ++i) text += std::to_string(i * 7) + ".125\r\n";
  for (const bool interrupted : {false, true}) {
    StartPlan(-1, 7, interrupted ? "write" : "");
    ScopedSystemCalls scope(Injecting);
    SavePaneText(folder / "cam.S96", text);
    EXPECT_EQ(ReadBytes(folder / "cam.S96"), text);
    StartPlan(-1, 5, interrupted ? "read" : "");
    EXPECT_EQ(ReadPaneText(folder / "cam.S96"), text);
  }
}

TEST(FaultInjection, FailedGroupSyncRemovesEveryStagedFileAndKeepsTheOldOnes) {
  for (const Road road : Roads) {
    if (!RoadWorks(road)) continue;
    // The failing call: a file's sync, or the close of a named temporary after it (an unnamed
    // file stays open until it is named).
    for (const std::string call : {"fdatasync", "close"}) {
      if (call == "close" && !road.refuseUnnamed) continue;
      SCOPED_TRACE(std::string(road.what) + ", " + call);
      TempFolder folder;
      WriteBytes(folder / "a.OPN", "old");
      const auto before = folder.Names();
      StartPlan(-1, 0, "", road.refuseUnnamed);
      ScopedSystemCalls scope(Injecting);
      std::vector<StagedFile> staged;
      for (const char* name : {"a.OPN", "a.CLS", "a.S96", "b.OPN"})
        staged.emplace_back(folder / name, "new", StagedSync::Later);
      // The four temporaries have names only on the named road.
      EXPECT_EQ(folder.Names().size(), before.size() + (road.refuseUnnamed ? 4 : 0));
      std::vector<StagedFile*> files;
      for (StagedFile& file : staged) files.push_back(&file);
      plan.failFirst = call;
      EXPECT_THROW(SyncStagedFiles(files), EWriteError);
      EXPECT_EQ(plan.calls[static_cast<std::size_t>(plan.failAt)], call);
      for (StagedFile& file : staged) file.Commit();  // nothing left to commit
      EXPECT_EQ(folder.Names(), before);
      EXPECT_EQ(ReadBytes(folder / "a.OPN"), "old");
    }
  }
}

TEST(FaultInjection, LargeStagedFileStartsItsWritebackAndItsFailureLosesNothing) {
  const std::string large(std::size_t{1} << 20, '5');  // just large enough
  for (const Road road : Roads) {
    if (!RoadWorks(road)) continue;
    for (const bool failing : {false, true}) {
      SCOPED_TRACE(std::string(road.what) + (failing ? ", the start failing" : ""));
      TempFolder folder;
      WriteBytes(folder / "a.S96", "old");
      StartPlan(-1, 0, "", road.refuseUnnamed);
      plan.refuseWriteback = failing;
      ScopedSystemCalls scope(Injecting);
      std::vector<StagedFile> staged;
      staged.emplace_back(folder / "a.OPN", "small", StagedSync::Later);
      staged.emplace_back(folder / "a.S96", large, StagedSync::Later);
      // Only the large file is started early; the small one waits for the group's sync.
      const std::vector<std::string> calls(plan.calls.begin(), plan.calls.end());
      EXPECT_EQ(std::count(calls.begin(), calls.end(), "start writeback"), 1);
      EXPECT_EQ(calls.back(), "start writeback");
      std::vector<StagedFile*> files{&staged[0], &staged[1]};
      SyncStagedFiles(files);
      for (StagedFile& file : staged) file.Commit();
      EXPECT_EQ(ReadBytes(folder / "a.OPN"), "small");
      EXPECT_EQ(ReadBytes(folder / "a.S96"), large);
    }
  }
}

// What a sync on several threads did, recorded under a lock: the descriptors staged, then every
// start of a writeback and every fdatasync with the thread that made it.
struct SyncLog {
  std::mutex lock;
  std::vector<int> staged;
  std::vector<std::pair<std::string, int>> calls;  // name, descriptor
  std::set<std::thread::id> syncThreads;
  int failSync = -1;  // this fdatasync, counted from 0, fails
};
SyncLog syncLog;

const SystemCalls LoggingSync = [] {
  SystemCalls calls = PosixSystemCalls();
  calls.Open = [](const char* path, int flags, mode_t mode) {
    const int fd = Posix().Open(path, flags, mode);
    const std::lock_guard<std::mutex> held(syncLog.lock);
    const bool folder = (flags & O_DIRECTORY) != 0 && (flags & O_TMPFILE) != O_TMPFILE;
    if (fd >= 0 && !folder) syncLog.staged.push_back(fd);
    return fd;
  };
  calls.StartWriteback = [](int fd) {
    const std::lock_guard<std::mutex> held(syncLog.lock);
    syncLog.calls.emplace_back("start writeback", fd);
    return Posix().StartWriteback(fd);
  };
  calls.Fdatasync = [](int fd) {
    {
      const std::lock_guard<std::mutex> held(syncLog.lock);
      syncLog.syncThreads.insert(std::this_thread::get_id());
      const int index = static_cast<int>(std::count_if(
          syncLog.calls.begin(), syncLog.calls.end(),
          [](const std::pair<std::string, int>& call) { return call.first == "fdatasync"; }));
      syncLog.calls.emplace_back("fdatasync", fd);
      if (index == syncLog.failSync) {
        errno = EIO;
        return -1;
      }
    }
    return Posix().Fdatasync(fd);
  };
  return calls;
}();

// A batch's group is synced on several threads, each file's own bytes exactly once and every
// writeback started before the first wait; one failing sync among them gives every file up.
TEST(FaultInjection, ManyStagedFilesAreEachSyncedOnceOnSeveralThreads) {
  constexpr int Files = 60;
  for (const int failSync : {-1, 37}) {
    SCOPED_TRACE(failSync < 0 ? "all synced" : "one sync failing");
    TempFolder folder;
    WriteBytes(folder / "f0.OPN", "old");
    const auto before = folder.Names();
    {
      const std::lock_guard<std::mutex> held(syncLog.lock);
      syncLog.staged.clear();
      syncLog.calls.clear();
      syncLog.syncThreads.clear();
      syncLog.failSync = failSync;
    }
    ScopedSystemCalls scope(LoggingSync);
    std::vector<StagedFile> staged;
    for (int i = 0; i < Files; ++i)
      staged.emplace_back(folder / ("f" + std::to_string(i) + ".OPN"), std::to_string(i),
                          StagedSync::Later);
    std::vector<StagedFile*> files;
    for (StagedFile& file : staged) files.push_back(&file);
    if (failSync >= 0) {
      EXPECT_THROW(SyncStagedFiles(files), EWriteError);
      for (StagedFile& file : staged) file.Commit();  // nothing left to commit
      EXPECT_EQ(folder.Names(), before);
      EXPECT_EQ(ReadBytes(folder / "f0.OPN"), "old");
      continue;
    }
    SyncStagedFiles(files);
    const std::lock_guard<std::mutex> held(syncLog.lock);
    std::multiset<int> started;
    std::multiset<int> synced;
    bool waited = false;
    for (const auto& [call, fd] : syncLog.calls) {
      if (call == "fdatasync") {
        waited = true;
        synced.insert(fd);
      } else {
        EXPECT_FALSE(waited) << "a writeback started after the first wait";
        started.insert(fd);
      }
    }
    const std::multiset<int> stagedFds(syncLog.staged.begin(), syncLog.staged.end());
    EXPECT_EQ(stagedFds.size(), std::size_t{Files});
    EXPECT_EQ(started, stagedFds);
    EXPECT_EQ(synced, stagedFds);
    EXPECT_GT(syncLog.syncThreads.size(), 1u);
    for (StagedFile& file : staged) file.Commit();
    for (int i = 0; i < Files; ++i)
      EXPECT_EQ(ReadBytes(folder / ("f" + std::to_string(i) + ".OPN")), std::to_string(i));
  }
}

TEST(FaultInjection, TemporaryFileGoesBesideTheLinkTarget) {
  for (const Road road : Roads) {
    if (!RoadWorks(road)) continue;
    SCOPED_TRACE(road.what);
    TempFolder folder;
    fs::create_directory(folder / "real");
    WriteBytes(folder / "real/cam.CLS", "old");
    fs::create_symlink(folder / "real/cam.CLS", folder / "cam.CLS");
    StartPlan(-1, 0, "", road.refuseUnnamed);
    {
      ScopedSystemCalls scope(Injecting);
      SavePaneText(folder / "cam.CLS", "new");
    }
    // The folder opened for an unnamed file, then the name it is linked to, or the named
    // temporary where it was refused; then the folder synced for the new name.
    ASSERT_EQ(plan.openedPaths.size(), 3u);
    for (const std::string& path : plan.openedPaths)
      EXPECT_EQ(fs::path(path).parent_path(), folder.Path() / "real") << path;
    EXPECT_EQ(ReadBytes(folder / "real/cam.CLS"), "new");
  }
}

}  // namespace
}  // namespace liftconv
