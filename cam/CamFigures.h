#pragma once
// The cam's figures as `liftconv --check` prints them and --json writes them: the follower and
// the base circle, the contour's curvature, what each follower meets, and the nose.

#include <string>
#include <vector>

#include "cam/CamShape.h"
#include "curve/Figures.h"

namespace liftconv {

// Lines for a person, degrees and radii rounded for people (three decimals, angles to a tenth).
//   "cam: flat face, base circle 15", "converted to: roller of radius 8",
//   "smallest convex radius: 20 at 12 degrees (line 13)",
//   "tightest concave radius: none" / "... 10.302 at 65.9 degrees (line 67)",
//   "face diameter (flat face): at least 10, for s' of 5 at 90 degrees (line 91)",
//   "pressure angle (roller of radius 8): largest 10.287 degrees at 90 degrees (line 91)",
//   "contour: 360 points, nose 25 at 0 degrees"
std::vector<std::string> DescribeCam(const CamShape& shape);

// The "cam" object of --json: exact numbers; a place is {"value", "angle", "line"}, none null.
//   {"follower":"flat","base_circle":15,"to_follower":"roller:8",
//    "smallest_convex_radius":{"value":20,"angle":12,"line":13},"tightest_concave_radius":null,
//    "from":{"pressure_angle":null,"face_diameter":{...}},"to":{...},
//    "nose":{"radius":25,"angle":0},"contour_points":360}
FigureJson CamJson(const CamShape& shape);

}  // namespace liftconv
