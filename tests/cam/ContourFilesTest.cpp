// The contour's files as text: the table read back line by line, and the DXF's frame (ezdxf
// reads the drawing itself in check_contour_dxf.py).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cam/ContourFiles.h"
#include "tests/support/CamLobes.h"

namespace liftconv {
namespace {

using testing::Disc;
using testing::Radians;

// Cuts the text at each CR LF and drops the pair, so a bare LF would stay inside its line. After
// the last pair `from` must stand at the text's end: a tail without CR LF fails the check and is
// left out of the result.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  EXPECT_EQ(from, text.size()) << "the text ends in CR LF";
  return lines;
}

// The same step samples the lift and goes into the request, so that the lines make up the whole
// turn asked for: a step of 2 means 180 of them.
CamShape DiscCam(double step) {
  const Disc disc;
  const Follower flat{FollowerKind::Flat, 0};
  CamRequest request;
  request.baseCircle = disc.BaseCircle();
  request.from = flat;
  request.degreesPerLine = step;
  request.wholeTurn = true;
  return WorkOutCam(disc.Lines(flat, step), request);
}

TEST(ContourFiles, TheTableHasAPointALineOnTheDisc) {
  // 2 degrees a line: the table is finer, a point a degree.
  const CamShape shape = DiscCam(2);
  const std::vector<std::string> lines = Lines(ContourCsv(shape));
  // The heading and 360 points. This stops the test on a short table, as the loop below indexes up
  // to lines[360].
  ASSERT_EQ(lines.size(), 361u);
  EXPECT_EQ(lines[0], "angle,x,y,radius");
  // The nose lies at angle 0: the disc's centre is 5 off the axis and its radius 20, so x is 25.
  EXPECT_EQ(lines[1], "0,25.0000000000,0.0000000000,25.0000000000");
  for (std::size_t m = 0; m < 360; ++m) {
    std::istringstream fields(lines[m + 1]);
    std::string angle, x, y, radius;
    std::getline(fields, angle, ',');
    std::getline(fields, x, ',');
    std::getline(fields, y, ',');
    std::getline(fields, radius);
    EXPECT_EQ(angle, std::to_string(m)) << lines[m + 1];
    // The count takes in the decimal point itself: "25.0000000000" has 13 characters with the
    // point at index 2, which leaves 11.
    for (const std::string* field : {&x, &y, &radius})
      EXPECT_EQ(field->size() - field->find('.'), 11u) << "ten decimals: " << lines[m + 1];
    const double px = std::stod(x), py = std::stod(y);
    EXPECT_NEAR(std::hypot(px - 5, py), 20, 1e-9) << lines[m + 1];
    EXPECT_NEAR(std::stod(radius), std::hypot(px, py), 1e-9);
    // atan2 answers within -pi to pi, so the expected angle is folded the same way: row 270 is
    // compared as -pi/2.
    EXPECT_NEAR(std::atan2(py, px),
                std::remainder(Radians(static_cast<double>(m)), 2 * testing::Pi), 1e-9);
  }
  const std::vector<std::string> fine = Lines(ContourCsv(DiscCam(0.25)));
  // A step finer than a degree keeps its own lines: 360 / 0.25 = 1440 points and the heading. The
  // last is 1439 x 0.25 = 359.75, so the start is not repeated at 360.
  ASSERT_EQ(fine.size(), 1441u);
  EXPECT_EQ(fine[2].substr(0, 5), "0.25,");
  EXPECT_EQ(fine[1440].substr(0, 7), "359.75,");
}

TEST(ContourFiles, TheDrawingHoldsTheContourAndTheBaseCircle) {
  const CamShape shape = DiscCam(1);
  const std::string dxf = ContourDxf(shape);
  const std::vector<std::string> lines = Lines(dxf);
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "0");
  EXPECT_EQ(lines[1], "SECTION");
  EXPECT_EQ(lines.end()[-2], "0");
  EXPECT_EQ(lines.end()[-1], "EOF");
  // Group codes and values in pairs: every even line a code.
  std::size_t vertices = 0, circles = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    char* end = nullptr;
    std::strtol(lines[i].c_str(), &end, 10);
    // strtol leaves `end` at the first character it can't take, so a terminator there means that
    // nothing follows the number.
    EXPECT_EQ(*end, '\0') << "line " << i + 1 << ": '" << lines[i] << "' is no group code";
    // Only even lines are tested for the code, so a "0" that is a value, as after the 70 below,
    // never counts as the start of an entity.
    if (lines[i] == "0" && lines[i + 1] == "VERTEX") ++vertices;
    if (lines[i] == "0" && lines[i + 1] == "CIRCLE") ++circles;
  }
  EXPECT_EQ(vertices, shape.contour.size());
  EXPECT_EQ(circles, 1u);
  EXPECT_NE(dxf.find("40\r\n15.0000000000\r\n"), std::string::npos) << "the base circle's radius";
  // The first vertex: the nose, with its z of an R12 point; the line type as R12 declares one.
  EXPECT_NE(dxf.find("0\r\nVERTEX\r\n8\r\nCONTOUR\r\n10\r\n25.0000000000\r\n20\r\n"
                     "0.0000000000\r\n30\r\n0.0000000000\r\n0\r\nVERTEX\r\n"),
            std::string::npos);
  EXPECT_NE(dxf.find("0\r\nLTYPE\r\n2\r\nCONTINUOUS\r\n70\r\n0\r\n3\r\nSolid line\r\n72\r\n65\r\n"
                     "73\r\n0\r\n40\r\n0.0000000000\r\n0\r\nENDTAB\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace liftconv
