#include "files/internal/SystemCalls.h"

#include <unistd.h>

#include <cstdio>

namespace liftconv {
namespace {

int PosixOpen(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
int PosixAccess(const char* path, int mode) {
  return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS);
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
    .Syncfs = ::syncfs,
    .Close = ::close,
    .Rename = ::rename,
    .Linkat = ::linkat,
    .Unlink = ::unlink,
};

const SystemCalls* current = &posixCalls;

}  // namespace

const SystemCalls& PosixSystemCalls() {
  return posixCalls;
}

const SystemCalls& CurrentSystemCalls() {
  return *current;
}

ScopedSystemCalls::ScopedSystemCalls(const SystemCalls& calls) : previous_(current) {
  current = &calls;
}

ScopedSystemCalls::~ScopedSystemCalls() {
  current = previous_;
}

}  // namespace liftconv
