#pragma once
// Which table of system calls the file layer goes through: the system's plain calls, or a test's
// table that makes some of them fail. Written once for both systems; each system's header defines
// SystemCalls and includes this one.

namespace liftconv {

struct SystemCalls;

// The system's plain calls, as each system's half defines them.
const SystemCalls& PlainSystemCalls();

// The table in force: PlainSystemCalls() unless a ScopedSystemCalls is alive.
const SystemCalls& CurrentSystemCalls();

// Puts `calls` in force for its lifetime (tests only; not thread-safe by design: a test puts its
// table in force before the file layer starts any thread). Scopes nest: the previous table comes
// back on destruction.
class ScopedSystemCalls {
 public:
  explicit ScopedSystemCalls(const SystemCalls& calls);
  ~ScopedSystemCalls();
  ScopedSystemCalls(const ScopedSystemCalls&) = delete;
  ScopedSystemCalls& operator=(const ScopedSystemCalls&) = delete;

 private:
  const SystemCalls* previous_;
};

}  // namespace liftconv
