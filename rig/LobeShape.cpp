/*
 * Tells a lobe by comparing both end values with the largest, and words the error by the end that
 * fails.
 */
#include "rig/LobeShape.h"

#include <algorithm>
#include <string>

namespace liftconv {

bool RisesAndFalls(const LiftProfile& values) {
  if (values.empty()) return false;
  const double peak = *std::max_element(values.begin(), values.end());
  return values.front() < peak && values.back() < peak;
}

void RequireLobe(const LiftProfile& values, const char* asker) {
  if (RisesAndFalls(values)) return;
  const double peak = *std::max_element(values.begin(), values.end());
  // Size comes first, since a single value is also its own peak; {2, 2} fails at both ends and is
  // told as not falling.
  const char* what = values.size() == 1      ? "one line"
                     : values.back() == peak ? "a lift that does not fall after its peak"
                                             : "a lift that does not rise to its peak";
  throw ShortLobeError(std::string(what) + " is no lobe for " + asker);
}

}  // namespace liftconv
