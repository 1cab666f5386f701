/*
 * Keeps the table in force as one process-wide pointer, which scopes swap and put back.
 */
#include "files/internal/SystemCallsInForce.h"

namespace liftconv {
namespace {

const SystemCalls* current = nullptr;  // null: the plain calls

}  // namespace

const SystemCalls& CurrentSystemCalls() {
  return current != nullptr ? *current : PlainSystemCalls();
}

ScopedSystemCalls::ScopedSystemCalls(const SystemCalls& calls) : previous_(current) {
  // Only the address is kept, so `calls` must outlive the scope.
  current = &calls;
}

ScopedSystemCalls::~ScopedSystemCalls() {
  current = previous_;
}

}  // namespace liftconv
