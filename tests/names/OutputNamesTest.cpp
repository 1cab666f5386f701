// Output names and the one way a path is split into its folder and name.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "names/Names.h"

namespace liftconv {
namespace {

// One final ".txt" goes, whatever its case, so "cam.txt.txt" keeps its first one. The dot must be
// there ("camtxt" stays whole), and a name that is nothing but ".txt" is kept, with or without a
// folder, since removing it would leave no name.
TEST(DefaultOutputBase, FinalTxtIsRemovedInAnyCase) {
  const std::pair<const char*, const char*> rows[] = {
      {"cam.txt", "cam"},
      {"dir/CAM.TXT", "dir/CAM"},
      {"cam.Txt", "cam"},
      {"cam.txt.txt", "cam.txt"},
      {"cam", "cam"},
      {"cam.dat", "cam.dat"},
      {"cam.txt.dat", "cam.txt.dat"},
      {"camtxt", "camtxt"},
      {".txt", ".txt"},
      {"dir/.txt", "dir/.txt"},
      {"a.txt", "a"},
  };
  for (const auto& [file, base] : rows) EXPECT_EQ(DefaultOutputBase(file), base) << file;
}

// No ending is replaced or recognised, even one that matches the suffix: "table.S96" becomes
// "table.S96.S96".
TEST(OutputNames, SuffixIsAppendedToTheWholeName) {
  struct Row {
    const char* chosen;
    std::string_view suffix;
    const char* name;
  };
  const Row rows[] = {
      {"cam.txt", OpeningSuffix, "cam.txt.OPN"}, {"cam.txt", ClosingSuffix, "cam.txt.CLS"},
      {"out", OpeningSuffix, "out.OPN"},         {"out", ClosingSuffix, "out.CLS"},
      {"out.opn", OpeningSuffix, "out.opn.OPN"}, {"out.opn", ClosingSuffix, "out.opn.CLS"},
      {"table.S96", S96Suffix, "table.S96.S96"}, {"/a b/c.d/e", S96Suffix, "/a b/c.d/e.S96"},
  };
  for (const Row& row : rows) EXPECT_EQ(OutputName(row.chosen, row.suffix), row.name);
}

TEST(OutputNames, TakeTheirNamesOpeningClosingS96) {
  // Arrays compare element by element, so the order is checked too. The extra parentheses keep the
  // macro from splitting its argument at the commas.
  EXPECT_EQ(OutputNames("d/cam"),
            (std::array<std::string, 3>{"d/cam.OPN", "d/cam.CLS", "d/cam.S96"}));
}

TEST(SplitPath, FolderKeepsItsSlash) {
  // path -> folder, name
  struct Row {
    const char* path;
    const char* folder;
    const char* name;
  };
  // The cut falls after the last slash, so folder and name joined give the path back in every row:
  // "a//b" is "a//" and "b", and "dir/" has an empty name.
  const Row rows[] = {
      {"dir/cam.txt", "dir/", "cam.txt"},
      {"cam.txt", "", "cam.txt"},
      {"/cam", "/", "cam"},
      {"dir/", "dir/", ""},
      {"a/b/c", "a/b/", "c"},
      {"", "", ""},
      {"a//b", "a//", "b"},
  };
  for (const Row& row : rows) {
    const PathParts parts = SplitPath(row.path);
    EXPECT_EQ(parts.folder, row.folder) << row.path;
    EXPECT_EQ(parts.name, row.name) << row.path;
  }
}

TEST(FindOutputClash, TheFirstFileWhoseOutputsAnEarlierOneWrites) {
  // Index 3 repeats index 1 and index 4 repeats index 0. The pair expected is (1, 3), because the
  // earliest repeat decides, not the earliest name that is repeated.
  const std::vector<std::string> clash = {"./a", "./b", "./c", "./b", "./a"};
  const auto found = FindOutputClash(clash);
  // ASSERT ends the test here when there is no value, before the lines below dereference it.
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->first, 1U);
  EXPECT_EQ(found->second, 3U);
  // Names that differ only in case count as separate outputs here.
  const std::vector<std::string> apart = {"./a", "./A", "./b"};
  EXPECT_FALSE(FindOutputClash(apart).has_value());
  EXPECT_FALSE(FindOutputClash({}).has_value());
}

}  // namespace
}  // namespace liftconv
