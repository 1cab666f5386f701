// Whether a lift is a lobe: what a card, motion curves and a master read off its flanks.
#include <gtest/gtest.h>

#include <string>

#include "rig/LobeShape.h"

namespace liftconv {
namespace {

TEST(LobeShape, ALobeRisesToItsPeakAndFallsAgain) {
  // values -> the refusal of a cam card ("" for a lobe)
  struct Case {
    LiftProfile values;
    std::string refusal;
  };
  const Case cases[] = {
      {{0, 5, 0}, ""},
      {{4.9, 5, 4.9}, ""},  // a base circle off zero is still a lobe
      {{5}, "one line is no lobe for a cam card"},
      {{0, 5}, "a lift that does not fall after its peak is no lobe for a cam card"},
      {{0, 5, 5}, "a lift that does not fall after its peak is no lobe for a cam card"},
      {{2, 2, 2}, "a lift that does not fall after its peak is no lobe for a cam card"},
      {{5, 1, 0}, "a lift that does not rise to its peak is no lobe for a cam card"},
      {{5, 0, 5, 0}, "a lift that does not rise to its peak is no lobe for a cam card"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.values));
    EXPECT_EQ(RisesAndFalls(c.values), c.refusal.empty());
    try {
      RequireLobe(c.values, "a cam card");
      EXPECT_EQ(c.refusal, "");
    } catch (const ShortLobeError& refusal) {
      EXPECT_EQ(refusal.Message(), c.refusal);
      EXPECT_EQ(refusal.LineIndex(), Exception::NoLine);
    }
  }
  EXPECT_FALSE(RisesAndFalls({}));
}

}  // namespace
}  // namespace liftconv
