#pragma once
// One crossing, one centre: where a lobe's flanks cross a height, on the file's own angles. Every
// duration and centre that is told of a lobe (the figures, their JSON, the batch page, the cam
// card) comes from here, so that they all agree.

#include <cstddef>

#include "core/LiftProfile.h"
#include "rig/CurveAngles.h"

namespace liftconv {

// A lobe at one height: its flanks' crossings, the duration between them and its centre. In
// degrees where the angles are known, else in lines (line L at L).
struct LiftDuration {
  double height = 0;
  bool reached = false;     // the peak is above the height
  bool inDegrees = false;   // opening, closing, span and centre are in degrees, else in lines
  bool turn = false;        // a whole turn's: the angles run on round it (told within 0 to 360)
  double opening = 0;       // where the opening flank crosses the height
  double closing = 0;       // where the closing flank does
  bool openingCut = false;  // the values end before that flank comes down: its crossing is
  bool closingCut = false;  // taken at the file's first (last) value
  double span = 0;          // closing - opening: the duration
  double centre = 0;        // (opening + closing) / 2
  // The values inside, first and last (on a turn, round its end), and their lines in the file.
  std::size_t firstIndex = 0;
  std::size_t lastIndex = 0;
  std::size_t firstLine = 0;
  std::size_t lastLine = 0;
};

// The duration of the values at `height`: walking out from the peak on each side, the first
// value outside (not above zero lift for a height of 0, below the height otherwise) ends the
// flank, which crosses on the straight line between it and the value inside before it, at their
// angles. A turn's values run on round it: past the last value comes the first a turn (360
// degrees) on. Not reached unless the peak is above the height. Needs peak < values.size() and
// angles for every value.
//   {0, 1, 3, 2, 0} in lines, at 2: opening at line 2.5 (midway from 1 on line 2 to 3 on line 3),
//   closing at line 4 (2 on line 4 is inside; 0 on line 5 outside): span 1.5, centre 3.25,
//   lines 3 to 4 inside
//   {0, 1, 3, 2, 0} at angles {0, 10, 20, 30, 40}, above zero: opening 0, closing 40, span 40
LiftDuration DurationAt(const LiftProfile& values, const CurveAngles& angles, std::size_t peak,
                        double height);

// The middle of a lobe's flat top: of the angles of the first and the last value of the run of
// values equal to the peak's around it (on a turn, round its end).
//   {0, 2, 2, 2, 0} in lines, peak index 3 -> line 3     {0, 2, 1} -> line 2
double FlatTopCentre(const LiftProfile& values, const CurveAngles& angles, std::size_t peak);

// The area under the straight lines through the values at their angles, from `from` to `to`
// (degrees, or lines): the lift area of a duration, lift x degrees (or lines). Outside the
// values' angles there is no area, but a turn's values run on round it.
//   {0, 1, 3, 2, 0} in lines, 1 to 5 -> 6 (trapezoids of 0.5, 2, 2.5 and 1); 2.5 to 4 -> 3.75
double AreaBetween(const LiftProfile& values, const CurveAngles& angles, double from, double to);

}  // namespace liftconv
