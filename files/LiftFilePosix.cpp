// Loading and saving on POSIX: the system calls under the shared part in LiftFile.cpp.
#include "files/LiftFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "files/StagedTemporaries.h"
#include "files/internal/LiftFileParts.h"
#include "files/internal/SystemCalls.h"
#include "names/Names.h"

namespace liftconv {

using namespace lift_file;

namespace {

// Symbolic links followed before giving up on a name, as the kernel does (ELOOP).
constexpr int MaxLinkHops = 40;
constexpr mode_t NewFileMode = 0666;  // less the umask, which open applies
constexpr mode_t PermissionBits = 07777;
constexpr mode_t AnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
// A staged file this large starts on its way to the device at once, so that the group's sync finds
// most of it written. Smaller ones wait for that sync: a thousand small files each started on their
// own made a batch slower.
constexpr std::size_t EarlyWritebackBytes = std::size_t{1} << 20;

// The name with every symbolic link on its last component followed (relative links taken from
// the link's own folder), and what it names now, if anything.
struct ResolvedName {
  std::string path;
  std::optional<struct stat> info;
};

ResolvedName ResolveTarget(const std::string& fileName) {
  const SystemCalls& calls = CurrentSystemCalls();
  std::string path = fileName;
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    struct stat info {};
    if (calls.Lstat(path.c_str(), &info) != 0) {
      if (errno == ENOENT) return ResolvedName{path, std::nullopt};
      CannotCreate(fileName);
    }
    if (!S_ISLNK(info.st_mode)) return ResolvedName{path, info};
    std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t length = calls.Readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) CannotCreate(fileName);
    link.resize(static_cast<std::size_t>(length));
    path = link.starts_with('/') ? link : SplitPath(path).folder + link;
  }
  CannotCreate(fileName);
}

// Replacing is allowed where the kernel would let us write the file and at least one write bit
// is set: root passes the first test for every file, so the bits keep a read-only file safe.
bool MayReplace(const ResolvedName& target) {
  return (target.info->st_mode & AnyWriteBit) != 0 &&
         CurrentSystemCalls().Access(target.path.c_str(), W_OK) == 0;
}

void WriteAll(int fd, std::string_view text) {
  const SystemCalls& calls = CurrentSystemCalls();
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = calls.Write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) WriteFailed();  // 0 would loop for ever; treat it as the full disk it is
    done += static_cast<std::size_t>(written);
  }
}

// The text of an open file whose fstat gave `info`: a regular file to the length it has now;
// anything else, and a file that says it is empty (as those of /proc do), to its end.
std::string ReadOpenFile(int fd, const struct stat& info, std::size_t capacity) {
  const SystemCalls& calls = CurrentSystemCalls();
  const bool sized = S_ISREG(info.st_mode) && info.st_size > 0;
  return ReadPieces(sized ? static_cast<std::size_t>(info.st_size) : 0, capacity,
                    [&](char* buffer, std::size_t size) {
                      for (;;) {
                        const ssize_t n = calls.Read(fd, buffer, size);
                        if (n >= 0) return static_cast<std::size_t>(n);
                        if (errno != EINTR) ReadFailed();
                      }
                    });
}

// The name through which the kernel reaches an open descriptor's file, unnamed ones too.
std::string DescriptorPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

// An unnamed file in the target's folder, open for writing, or -1 when there can be none: the
// file system refuses O_TMPFILE (some network and FUSE ones), or /proc is missing, without
// which it could never be named. Any other failure is left to the named temporary to report.
int OpenUnnamed(const std::string& target) {
#ifdef O_TMPFILE
  const SystemCalls& calls = CurrentSystemCalls();
  const std::string folder = SplitPath(target).folder;
  const int fd = calls.Open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                            NewFileMode);
  if (fd < 0) return -1;
  if (calls.Access(DescriptorPath(fd).c_str(), F_OK) != 0) {
    calls.Close(fd);
    return -1;
  }
  return fd;
#else
  (void)target;
  return -1;
#endif
}

// A named temporary beside the target, created and listed; its descriptor.
int OpenNamedTemporary(const std::string& target, std::string& temporary, int& listed) {
  for (int attempt = 0; attempt < MaxTemporaryTries; ++attempt) {
    std::string name = TemporaryName(target, attempt);
    // Listed before it exists, so that no moment passes with the file there but unlisted.
    listed = ListStagedTemporary(name);
    if (listed < 0) return -1;
    const int fd = CurrentSystemCalls().Open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                             NewFileMode);
    if (fd >= 0) {
      temporary = std::move(name);
      return fd;
    }
    UnlistStagedTemporary(std::exchange(listed, -1));
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Files per thread that waits for a group's syncs: a device takes many writes and their flushes
// at once, so waits side by side end sooner than one after another; a few files are not worth a
// thread. Measured on a batch of 1,000 files (bench/cli/compare.sh).
constexpr std::size_t FilesPerSyncThread = 12;
constexpr std::size_t MaxSyncThreads = 16;

std::size_t SyncThreads(std::size_t files) {
  return std::clamp<std::size_t>((files + FilesPerSyncThread - 1) / FilesPerSyncThread, 1,
                                 MaxSyncThreads);
}

// work(i) for every i below `count`, shared out over `threads` threads (this one among them),
// thread t taking t, t + threads, ... The helpers take no signal: those are the caller's to handle.
// One thread, or none to be had, does all on this one.
void RunShares(std::size_t count, std::size_t threads,
               const std::function<void(std::size_t)>& work) {
  const auto share = [&](std::size_t first, std::size_t step) {
    for (std::size_t i = first; i < count; i += step) work(i);
  };
  std::vector<std::thread> helpers;
  if (threads > 1) {
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &before);
    try {
      for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(share, t, threads);
    } catch (const std::system_error&) {
      // fewer helpers: their shares are done below
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
  // The shares of helpers that could not be had are done here, with this thread's own.
  share(0, threads);
  for (std::size_t t = helpers.size() + 1; t < threads; ++t) share(t, threads);
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace

std::string ReadPaneText(int fd, std::size_t capacity) {
  struct stat info {};
  if (CurrentSystemCalls().Fstat(fd, &info) != 0) ReadFailed();
  return ReadOpenFile(fd, info, capacity);
}

std::string ReadPaneText(const std::string& fileName, std::size_t capacity) {
  const SystemCalls& calls = CurrentSystemCalls();
  const int fd = calls.Open(fileName.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) CannotOpen(fileName);
  std::string text;
  try {
    struct stat info {};
    if (calls.Fstat(fd, &info) != 0) ReadFailed();
    if (S_ISDIR(info.st_mode)) CannotOpen(fileName);
    text = ReadOpenFile(fd, info, capacity);
  } catch (...) {
    calls.Close(fd);
    throw;
  }
  if (calls.Close(fd) != 0) ReadFailed();
  return text;
}

StagedFile::StagedFile(const std::string& fileName, const TextPieces& pieces, StagedSync sync)
    : fileName_(fileName) {
  const SystemCalls& calls = CurrentSystemCalls();
  const ResolvedName target = ResolveTarget(fileName);
  if (target.info) {
    // Renaming over a folder, a device or a pipe would destroy it rather than write into it.
    if (!S_ISREG(target.info->st_mode) || !MayReplace(target)) CannotCreate(fileName);
  }
  target_ = target.path;

  int fd = OpenUnnamed(target_);
  unnamed_ = fd >= 0;
  if (!unnamed_) fd = OpenNamedTemporary(target_, temporary_, listed_);
  if (fd < 0) CannotCreate(fileName);
  fd_ = fd;
  staged_ = true;

  try {
    // All the permission bits, setuid, setgid and sticky too: open and the umask drop them.
    if (target.info && calls.Fchmod(fd, target.info->st_mode & PermissionBits) != 0) {
      CannotCreate(fileName);
    }
    std::size_t size = 0;
    pieces([&](std::string_view piece) {
      WriteAll(fd, piece);
      size += piece.size();
    });
    unsynced_ = sync == StagedSync::Later;
    if (unsynced_) {
      writebackStarted_ = size >= EarlyWritebackBytes;
      if (writebackStarted_) calls.StartWriteback(fd);
      return;
    }
    if (calls.Fdatasync(fd) != 0) WriteFailed();
  } catch (...) {
    Discard();
    throw;
  }
  if (unnamed_) return;  // its descriptor is all that holds it until Commit() names it
  fd_ = -1;
  // A failed close may mean the bytes never arrived (e.g. on a network file system).
  if (calls.Close(fd) != 0) {
    Discard();
    WriteFailed();
  }
}

void SyncStagedFiles(std::span<StagedFile* const> files) {
  const SystemCalls& calls = CurrentSystemCalls();
  std::vector<StagedFile*> waiting;
  for (StagedFile* file : files)
    if (file->unsynced_) waiting.push_back(file);
  // Every file on its way to the device before the first wait, so that the waits overlap.
  for (StagedFile* file : waiting)
    if (!file->writebackStarted_) calls.StartWriteback(file->fd_);
  std::atomic<bool> failed = false;
  RunShares(waiting.size(), SyncThreads(waiting.size()), [&](std::size_t i) {
    if (calls.Fdatasync(waiting[i]->fd_) != 0) failed = true;
  });
  for (StagedFile* file : waiting) {
    file->unsynced_ = false;
    if (file->unnamed_) continue;  // its descriptor is all that holds it until Commit() names it
    if (calls.Close(std::exchange(file->fd_, -1)) != 0) failed = true;
  }
  if (failed) {
    for (StagedFile* file : files) file->Discard();
    WriteFailed();
  }
}

namespace lift_file {

unsigned long long ProcessId() {
  return static_cast<unsigned long long>(::getpid());
}

void CloseQuietly(int fd) noexcept {
  CurrentSystemCalls().Close(fd);
}

void RemoveQuietly(const std::string& name) noexcept {
  CurrentSystemCalls().Unlink(name.c_str());
}

bool MoveOver(const std::string& temporary, const std::string& target) {
  return CurrentSystemCalls().Rename(temporary.c_str(), target.c_str()) == 0;
}

LinkResult LinkUnnamed(int fd, const std::string& name) {
  if (CurrentSystemCalls().Linkat(AT_FDCWD, DescriptorPath(fd).c_str(), AT_FDCWD, name.c_str(),
                                  AT_SYMLINK_FOLLOW) == 0) {
    return LinkResult::Linked;
  }
  return errno == EEXIST ? LinkResult::NameTaken : LinkResult::Failed;
}

bool CloseStaged(int fd) {
  return CurrentSystemCalls().Close(fd) == 0;
}

}  // namespace lift_file

void SyncFolderOf(const std::string& fileName) {
  const SystemCalls& calls = CurrentSystemCalls();
  const std::string folder = SplitPath(fileName).folder;
  const int fd =
      calls.Open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) WriteFailed();
  const bool synced = calls.Fsync(fd) == 0;
  if (calls.Close(fd) != 0 || !synced) WriteFailed();
}

}  // namespace liftconv
