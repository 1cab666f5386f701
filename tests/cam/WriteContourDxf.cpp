// Writes the DXF of an eccentric disc's cam to standard output, for check_contour_dxf.py to read
// back with ezdxf: a disc of radius RD whose centre is E off the axis at polar angle 0 (base
// circle RD - E), its lift given for FOLLOWER, one value a degree over the turn, in closed form:
//   flat      E (1 + cos a)
//   knife     E cos a + sqrt(RD^2 - E^2 sin^2 a) - (RD - E)
//   roller:R  E cos a + sqrt((RD + R)^2 - E^2 sin^2 a) - (RD - E + R)
//   cam_dxf_sample RD E FOLLOWER
#include <cmath>
#include <iostream>
#include <numbers>
#include <string>

#include "cam/CamShape.h"
#include "cam/ContourFiles.h"

int main(int argc, char** argv) {
  using namespace liftconv;
  if (argc != 4) {
    std::cerr << "usage: cam_dxf_sample RD E FOLLOWER\n";
    return 2;
  }
  const double rd = std::stod(argv[1]);
  const double e = std::stod(argv[2]);
  const Follower follower = ParseFollower(argv[3]);
  const double r = follower.kind == FollowerKind::Roller ? follower.rollerRadius : 0;
  LiftProfile lift;
  for (int i = 0; i < 360; ++i) {
    const double a = i * std::numbers::pi / 180;
    const double across = e * std::sin(a);
    lift.push_back(follower.kind == FollowerKind::Flat
                       ? e * (1 + std::cos(a))
                       : e * std::cos(a) + std::sqrt((rd + r) * (rd + r) - across * across) -
                             (rd - e + r));
  }
  CamRequest request;
  request.baseCircle = rd - e;
  request.from = follower;
  request.wholeTurn = true;
  std::cout << ContourDxf(WorkOutCam(lift, request));
  return 0;
}
