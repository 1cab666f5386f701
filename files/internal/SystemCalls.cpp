/*
 * Fills the POSIX table with the C library's own functions, wrapping only open, access and the
 * writeback.
 */
#include "files/internal/SystemCalls.h"

#include <unistd.h>

#include <cstdio>

namespace liftconv {
namespace {

// open() is variadic, so its own address would not fit the table's three-argument pointer.
int PosixOpen(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
// Plain access() would ask with the real ids instead.
int PosixAccess(const char* path, int mode) {
  return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS);
}
int PosixStartWriteback(int fd) {
#ifdef SYNC_FILE_RANGE_WRITE
  // Offset 0 with length 0 covers the file from start to end.
  return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
  return 0;
#endif
}

const SystemCalls posixCalls{
    .Open = PosixOpen,
    .Fstat = ::fstat,
    .Lstat = ::lstat,
    .Readlink = ::readlink,
    .Access = PosixAccess,
    .Read = ::read,
    .Write = ::write,
    .Fchmod = ::fchmod,
    .Fsync = ::fsync,
    .Fdatasync = ::fdatasync,
    .StartWriteback = PosixStartWriteback,
    .Close = ::close,
    .Rename = ::rename,
    .Linkat = ::linkat,
    .Unlink = ::unlink,
};

}  // namespace

const SystemCalls& PlainSystemCalls() {
  return posixCalls;
}

}  // namespace liftconv
