// The base circle's level, worked by hand on small curves.
#include <gtest/gtest.h>

#include <vector>

#include "core/LiftProfile.h"
#include "rig/BaseCircle.h"

namespace liftconv {
namespace {

TEST(BaseCircle, TheMedianOfTheValuesOutsideTheDurationAtAFractionOfThePeak) {
  // values -> level, values outside
  struct Case {
    LiftProfile values;
    double level;
    std::size_t outside;
  };
  const Case cases[] = {
      {{0.1, 0.1, 0.3, 5, 10, 5, 0.2, 0.1}, 0.1, 5},  // 0.3 lies below 0.5 and outside
      {{0.2, 0.4, 10, 0.1, 0.3}, 0.25, 4},            // even: between 0.2 and 0.3
      {{0.6, 0.4, 10, 0.45}, 0.45, 1},                // 0.6 reaches 0.5: the duration starts there
      {{1, 2, 1}, 0, 0},                              // every value reaches 0.1
      {{0, 0.5, 10, 0.5, 0}, 0, 2},  // 0.5 is 5% of 10 exactly: it reaches it, inside the duration
      {{-1, -2}, 0, 0},
      {{-1, 0, -2},
       0,
       0},  // a peak of zero is no peak above zero: nothing is taken off // no peak above zero
      {{}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    const BaseCircle circle = FindBaseCircle(c.values);
    EXPECT_DOUBLE_EQ(circle.level, c.level);
    EXPECT_EQ(circle.outside, c.outside);
  }
}

}  // namespace
}  // namespace liftconv
