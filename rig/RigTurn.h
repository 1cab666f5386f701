#pragma once
// A rig that reads a lobe over one whole turn: the file starts wherever the index mark put it,
// so the nose may stand anywhere, and the lobe may straddle the file's end. Taken as periodic
// and turned so that the peak stands on the S96 table's peak row.

#include <cstddef>
#include <stdexcept>
#include <string>

#include "core/LiftProfile.h"

namespace liftconv {

// A whole turn is one value a degree.
inline constexpr std::size_t TurnDegrees = 360;
// The index the peak is turned to: the S96 table's peak row, 180.
inline constexpr std::size_t TurnPeakIndex = 179;

// Lines that do not make up a whole turn at one value a degree; the caller names the options,
// and what would mend it by why.
class TurnError : public std::invalid_argument {
 public:
  enum class Why {
    NotEveryDegree,  // a turn, but not one value a degree: resampling to one mends it
    MoreThanATurn,   // the lines span more than a turn: crank degrees, read as cam degrees?
    NotATurn,        // too few lines, or a gap left to a whole turn
  };
  TurnError(Why why, const std::string& message) : std::invalid_argument(message), why_(why) {}
  Why Reason() const { return why_; }

 private:
  Why why_;
};

// The angles of a turn's lines, from the first (0), rising strictly. A last line at 360
// degrees past the first repeats it, and is dropped (from values too). Fails with TurnError
// when the lines reach 360 degrees or more past the first otherwise, or leave a gap at the
// file's end larger than their largest step (1% slack): they do not make up one turn.
//   angles {0, 90, 180, 270, 360}, values {1, 2, 3, 2, 1} -> {0, 90, 180, 270}, {1, 2, 3, 2}
//   angles {0, 90, 180}                                   -> TurnError (a gap of 180 degrees)
void TakeTurn(LiftProfile& angles, LiftProfile& values);

// The values at 0, 1, ..., 359 degrees of the shape-preserving cubic (Resample.h) through the
// values, taken as periodic: the cubic runs on across the file's end, from the last line to the
// first line 360 degrees on. Needs TakeTurn's angles and at least 2 lines.
//   {0, 90, 180, 270} with values {0, 1, 2, 1}: 0 at 0, 2 at 180, 0.5 at 315 (by symmetry)
LiftProfile TurnValuesEveryDegree(const LiftProfile& angles, const LiftProfile& values);

// How many places the turn's values are rotated so that their peak (FindPeak, the last of equal
// largest values) lands on TurnPeakIndex: rotated[j] = values[(j + shift) % 360].
//   a peak at index 179 -> 0    at 0 -> 181    at 200 -> 21
std::size_t TurnShift(const LiftProfile& values);

// The values rotated left by `shift` places: rotated[j] = values[(j + shift) % size].
LiftProfile Rotated(const LiftProfile& values, std::size_t shift);

}  // namespace liftconv
