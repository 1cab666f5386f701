// The cam's figures as --check prints them and --json writes them, held to the narrow bump's
// closed form (tests/support/CamLobes.h): its knife's hollows and pressure angle swept there,
// its nose Rb + L at its centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cam/CamFigures.h"
#include "tests/support/CamLobes.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

using testing::Bump;

TEST(CamFigures, LinesAndJsonOfAKnifesCamTurnedIntoAFlatFaces) {
  const Bump bump{10, 0.8, testing::Radians(100)};
  CamRequest request;
  request.baseCircle = 20;
  request.from = {FollowerKind::Knife, 0};
  request.to = Follower{FollowerKind::Flat, 0};
  const CamShape shape = WorkOutCam(bump.Lines(200), request);
  // 10.302 on both flanks, 100 -+ 34.1 degrees: the first is told.
  const Bump::Hollow hollow = bump.TightestKnifeHollow(20);
  const double firstFlank = std::min(hollow.angle, 200 - hollow.angle);
  const double pressure = bump.LargestKnifePressure(20);

  const std::vector<std::string> lines = DescribeCam(shape);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "cam: knife edge, base circle 20");
  EXPECT_EQ(lines[1], "converted to: flat face");
  EXPECT_TRUE(lines[2].starts_with("smallest convex radius: ")) << lines[2];
  EXPECT_EQ(lines[3],
            "tightest concave radius: " + PersonNumber(std::round(hollow.radius * 1e3) / 1e3) +
                " at " + PersonNumber(std::round(firstFlank * 10) / 10) + " degrees (line 67)");
  EXPECT_TRUE(lines[4].starts_with("pressure angle (knife edge): largest " +
                                   PersonNumber(std::round(pressure * 1e3) / 1e3) + " degrees at "))
      << lines[4];
  EXPECT_TRUE(lines[5].starts_with("face diameter (flat face): at least ")) << lines[5];
  EXPECT_EQ(lines[6], "contour: 360 points, nose 30 at 100 degrees");

  const FigureJson json = CamJson(shape);
  EXPECT_EQ(json["follower"], "knife");
  EXPECT_EQ(json["base_circle"], 20);
  EXPECT_EQ(json["to_follower"], "flat");
  EXPECT_TRUE(json["wheel_radius"].is_null());
  EXPECT_NEAR(json["tightest_concave_radius"]["value"].get<double>(), hollow.radius, 1e-4);
  EXPECT_EQ(json["tightest_concave_radius"]["line"], 67);
  EXPECT_NEAR(json["from"]["pressure_angle"]["value"].get<double>(), pressure, 1e-4);
  EXPECT_TRUE(json["from"]["face_diameter"].is_null());
  EXPECT_EQ(json["to"]["follower"], "flat");
  EXPECT_TRUE(json["to"]["pressure_angle"].is_null());
  EXPECT_GT(json["to"]["face_diameter"]["value"].get<double>(), 0);
  EXPECT_NEAR(json["nose"]["radius"].get<double>(), 30, 1e-9);
  EXPECT_EQ(json["contour_points"], 360);

  // Without a follower to convert to, and a flat face's own: no "converted to", no "to".
  request.to.reset();
  EXPECT_EQ(DescribeCam(WorkOutCam(bump.Lines(200), request)).size(), 5u);
  EXPECT_TRUE(CamJson(WorkOutCam(bump.Lines(200), request))["to"].is_null());
}

}  // namespace
}  // namespace liftconv
