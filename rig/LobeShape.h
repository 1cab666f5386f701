#pragma once
// Whether a lift is a lobe at all: a card's events, motion curves and a master's alignment are
// read off its flanks, which a line or two, or a lift that only climbs, does not have.

#include "core/Errors.h"
#include "core/LiftProfile.h"

namespace liftconv {

// A lobe rises to its peak and falls again: its first and its last value lie below its largest.
//   {0, 5, 0} -> true    {5} -> false    {0, 5} -> false    {5, 1, 0} -> false    {2, 2} -> false
bool RisesAndFalls(const LiftProfile& values);

// A lift too short for what is asked of it: no flank to read it from.
class ShortLobeError : public Exception {
 public:
  using Exception::Exception;
};

// Fails with ShortLobeError unless the values rise and fall; `asker` names what needs them to:
//   ({5}, "a cam card")               -> "one line is no lobe for a cam card"
//   ({0, 1, 3}, "motion curves")      -> "a lift that does not fall after its peak is no lobe
//                                         for motion curves"
//   ({3, 1, 0}, "a master")           -> "a lift that does not rise to its peak is no lobe for a
//                                         master"
// Needs at least one value.
void RequireLobe(const LiftProfile& values, const char* asker);

}  // namespace liftconv
