#pragma once
// The system calls that loading and saving make, reached through one table so that a test can
// make any of them fail (or return short) in turn and watch what the file layer does about it.
// Production code never changes the table; the defaults are the plain POSIX calls.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

#include "files/internal/SystemCallsInForce.h"

namespace liftconv {

struct SystemCalls {
  int (*Open)(const char* path, int flags, mode_t mode);
  int (*Fstat)(int fd, struct stat* info);
  int (*Lstat)(const char* path, struct stat* info);
  ssize_t (*Readlink)(const char* path, char* buffer, std::size_t size);
  int (*Access)(const char* path, int mode);  // with the effective ids
  ssize_t (*Read)(int fd, void* buffer, std::size_t count);
  ssize_t (*Write)(int fd, const void* buffer, std::size_t count);
  int (*Fchmod)(int fd, mode_t mode);
  int (*Fsync)(int fd);      // a folder's names
  int (*Fdatasync)(int fd);  // a file's bytes, and what reading them back needs (its size)
  // Starts writing fd's bytes to the device without waiting (Linux's sync_file_range); only a
  // head start for a later sync, so a failure is no failure of the save. 0 where there is none.
  int (*StartWriteback)(int fd);
  int (*Close)(int fd);
  int (*Rename)(const char* from, const char* to);
  int (*Linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  int (*Unlink)(const char* path);
};

// The plain POSIX calls.
inline const SystemCalls& PosixSystemCalls() {
  return PlainSystemCalls();
}

}  // namespace liftconv
