#pragma once
// The speck search as it would be without its first test per line: every run tried from every
// line. FindSpecks must find exactly what this finds; the tests hold it to that.

#include <vector>

#include "core/LiftProfile.h"
#include "curve/CurveNoise.h"
#include "rig/CurveAngles.h"

namespace liftconv {

std::vector<Speck> FindSpecksTryingEveryLine(const LiftProfile& profile, const CurveAngles& angles);

}  // namespace liftconv
