#pragma once
// Windows: a console control event is handled on a thread of its own, not on top of the thread
// that saves. The list of staged temporaries and the creation of each listed file happen under
// one lock, which the handler takes for good before it removes them: it never sees a name
// whose file is still to come, and the saving thread stops at its next listing.

namespace liftconv {

class StagingLock {
 public:
  StagingLock();
  ~StagingLock();
  StagingLock(const StagingLock&) = delete;
  StagingLock& operator=(const StagingLock&) = delete;
};

}  // namespace liftconv
