#pragma once
// Two pieces of work that may run at once: the conversion of a large text halves its work this
// way, and whoever calls it says how the halves run. The command line gives them two threads; the
// page, which has one, runs them one after the other.

#include <exception>
#include <functional>

namespace liftconv {

// Runs `first` and `second` and returns once both are done, on two threads or one after the
// other. Neither piece throws.
using RunBoth =
    std::function<void(const std::function<void()>& first, const std::function<void()>& second)>;

// Both pieces through `runBoth`, each failure caught where it happens; the first piece's failure,
// else the second's, passes on once both are done.
inline void RunBothOrFail(const RunBoth& runBoth, const std::function<void()>& first,
                          const std::function<void()>& second) {
  std::exception_ptr failures[2];
  const auto catching = [&failures](const std::function<void()>& piece, int slot) {
    return [&failures, &piece, slot] {
      try {
        piece();
      } catch (...) {
        failures[slot] = std::current_exception();
      }
    };
  };
  runBoth(catching(first, 0), catching(second, 1));
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace liftconv
