#pragma once
// The cam's contour as files for a grinder or CAD: a table of its points and a DXF drawing.
// Both are in the lift's unit, centred on the cam's axis, in the cam's frame (CamShape.h), and
// their lines end in CR LF, as every table of liftconv does.

#include <string>
#include <string_view>

#include "cam/CamShape.h"

namespace liftconv {

// What the two files add to an output's base name: BASE-contour.csv, BASE.dxf.
inline constexpr std::string_view ContourTableSuffix = "-contour.csv";
inline constexpr std::string_view ContourDrawingSuffix = ".dxf";

// The contour table: a header line "angle,x,y,radius", then one line a contour point, from
// polar angle 0 round the turn. The angle in degrees as a person writes it, x, y and the radius
// with ten decimals, as the tables write values.
//   "angle,x,y,radius\r\n0,25.0000000000,0.0000000000,25.0000000000\r\n1,24.9961..."
std::string ContourCsv(const CamShape& shape);

// The drawing, a DXF of AutoCAD R12 (AC1009) in text: the layers CONTOUR and BASE_CIRCLE; on
// CONTOUR one closed POLYLINE through the contour's points, on BASE_CIRCLE the base circle as a
// CIRCLE; both about the origin.
std::string ContourDxf(const CamShape& shape);

}  // namespace liftconv
