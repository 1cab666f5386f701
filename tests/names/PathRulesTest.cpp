// Linux's path rules (the page's too): only '/' separates, and case tells names apart.
#include <gtest/gtest.h>

#include "names/Names.h"

namespace liftconv {
namespace {

TEST(PathRules, OnlySlashSeparatesAndCaseCounts) {
  EXPECT_EQ(SplitPath("out\\cam.txt").folder, "");  // a backslash is part of the name
  EXPECT_EQ(SplitPath("C:cam").name, "C:cam");
  EXPECT_EQ(DefaultOutputBase("out/\\.txt"), "out/\\");
  EXPECT_NE(SameFileKey("Cam.OPN"), SameFileKey("cam.OPN"));
  EXPECT_NE(SameFileKey("a\\b"), SameFileKey("a/b"));
}

}  // namespace
}  // namespace liftconv
