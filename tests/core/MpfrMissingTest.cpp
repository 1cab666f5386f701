// Built in place of the MPFR oracle's suite where the target has no MPFR (MinGW), so that the
// run says what it did not check.
#include <gtest/gtest.h>

TEST(MpfrOracle, NotBuiltForThisTarget) {
  GTEST_SKIP() << "no MPFR for this target: the extended steps are checked against the x87 "
                  "unit and the committed vectors only";
}
