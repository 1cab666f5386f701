// Windows' path rules: '/' and '\' separate, "C:" ends a folder, and names ignore ASCII case.
#include <gtest/gtest.h>

#include "names/Names.h"

namespace liftconv {
namespace {

TEST(PathRules, BothSlashesAndADriveEndAFolder) {
  // path -> folder, name
  struct Row {
    const char* path;
    const char* folder;
    const char* name;
  };
  const Row rows[] = {
      {"out\\cam.txt", "out\\", "cam.txt"},
      {"a/b\\c", "a/b\\", "c"},
      {"a\\b/c", "a\\b/", "c"},
      {"C:cam", "C:", "cam"},
      {"C:\\cam", "C:\\", "cam"},
      {"cam", "", "cam"},
  };
  for (const Row& row : rows) {
    const PathParts parts = SplitPath(row.path);
    EXPECT_EQ(parts.folder, row.folder) << row.path;
    EXPECT_EQ(parts.name, row.name) << row.path;
  }
  EXPECT_EQ(DefaultOutputBase("out\\.txt"), "out\\.txt");  // no name would remain
  EXPECT_EQ(DefaultOutputBase("C:.TXT"), "C:.TXT");
}

TEST(PathRules, NamesThatDifferInAsciiCaseOrSlashAreOneFile) {
  EXPECT_EQ(SameFileKey("Out\\CAM.Opn"), "out/cam.opn");
  EXPECT_EQ(SameFileKey("\xC3\x84.OPN"), "\xC3\x84.opn");  // only ASCII letters are folded
}

}  // namespace
}  // namespace liftconv
