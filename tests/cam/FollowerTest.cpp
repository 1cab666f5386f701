// The follower's text: what it names, and what each refusal says.
#include <gtest/gtest.h>

#include <string>

#include "cam/Follower.h"

namespace liftconv {
namespace {

// Each text is parsed, then written and parsed again. The round trip compares followers and not
// texts, because several spellings give one radius: "roller:8" and "roller:8." are equal once
// read.
TEST(Follower, ReadsEachKindAndWritesItBack) {
  struct Case {
    const char* text;
    Follower follower;
    const char* name;
  };
  // The name shows the radius as a number, not as it was typed: 1e-3 becomes 0.001 and "8."
  // becomes 8.
  const Case cases[] = {
      // text, follower, name for people
      {"flat", {FollowerKind::Flat, 0}, "flat face"},
      {"knife", {FollowerKind::Knife, 0}, "knife edge"},
      {"roller:8", {FollowerKind::Roller, 8}, "roller of radius 8"},
      {"roller:12.5", {FollowerKind::Roller, 12.5}, "roller of radius 12.5"},
      {"roller:1e-3", {FollowerKind::Roller, 0.001}, "roller of radius 0.001"},
      {"roller:.5", {FollowerKind::Roller, 0.5}, "roller of radius 0.5"},
      {"roller:8.", {FollowerKind::Roller, 8}, "roller of radius 8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseFollower(c.text), c.follower) << c.text;
    EXPECT_EQ(ParseFollower(FollowerText(c.follower)), c.follower) << c.text;
    EXPECT_EQ(FollowerName(c.follower), c.name);
  }
  // The round trip alone would pass with any spelling that the parser takes, so one written text
  // is held exactly.
  EXPECT_EQ(FollowerText({FollowerKind::Roller, 12.5}), "roller:12.5");
}

// The "roller:" prefix decides which refusal applies. Without it the kind is unknown and the
// message quotes the whole text; with it the radius is at fault and only what follows the colon is
// quoted.
TEST(Follower, RefusalsNameWhatIsWrong) {
  struct Case {
    const char* text;
    FollowerError::Problem problem;
    const char* message;
  };
  using P = FollowerError::Problem;
  // The match is exact, so a capital or a trailing blank makes an unknown kind. A radius must be a
  // plain decimal number to its last character: "1,5" and "8mm" are refused, not read as 1 and 8.
  // 1e999 is too large for a double and 1e-999 too small, and both are refused like 0. In the last
  // case the escape byte comes back as the four visible characters \x1b, so the message holds no
  // control character.
  const Case cases[] = {
      // text, the rule broken, what() says
      {"cup", P::UnknownKind, "unknown follower 'cup': flat, knife or roller:R"},
      {"", P::UnknownKind, "unknown follower '': flat, knife or roller:R"},
      {"Roller:8", P::UnknownKind, "unknown follower 'Roller:8': flat, knife or roller:R"},
      {"flat ", P::UnknownKind, "unknown follower 'flat ': flat, knife or roller:R"},
      {"roller", P::UnknownKind, "unknown follower 'roller': flat, knife or roller:R"},
      {"roller:0", P::RollerRadius, "a roller's radius above zero is needed, not '0'"},
      {"roller:", P::RollerRadius, "a roller's radius above zero is needed, not ''"},
      {"roller:-2", P::RollerRadius, "a roller's radius above zero is needed, not '-2'"},
      {"roller:1,5", P::RollerRadius, "a roller's radius above zero is needed, not '1,5'"},
      {"roller:+2", P::RollerRadius, "a roller's radius above zero is needed, not '+2'"},
      {"roller:inf", P::RollerRadius, "a roller's radius above zero is needed, not 'inf'"},
      {"roller:1e999", P::RollerRadius, "a roller's radius above zero is needed, not '1e999'"},
      {"roller:8mm", P::RollerRadius, "a roller's radius above zero is needed, not '8mm'"},
      {"roller:.", P::RollerRadius, "a roller's radius above zero is needed, not '.'"},
      {"roller:1e", P::RollerRadius, "a roller's radius above zero is needed, not '1e'"},
      {"roller:1e-999", P::RollerRadius, "a roller's radius above zero is needed, not '1e-999'"},
      {"roller:0x10", P::RollerRadius, "a roller's radius above zero is needed, not '0x10'"},
      {"roller: 8", P::RollerRadius, "a roller's radius above zero is needed, not ' 8'"},
      {"roller:\x1b[31m", P::RollerRadius,
       "a roller's radius above zero is needed, not '\\x1b[31m'"},
  };
  for (const Case& c : cases) {
    try {
      ParseFollower(c.text);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "'" << c.text << "' was taken";
    } catch (const FollowerError& e) {
      EXPECT_EQ(e.Which(), c.problem) << c.text;
      // Both sides are C strings, so STREQ is needed to compare the characters; EXPECT_EQ would
      // compare the pointers.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace liftconv
