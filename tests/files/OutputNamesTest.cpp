// Output names and the one way a path is split into its folder and name.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "files/OutputNames.h"

namespace liftconv {
namespace {

TEST(DefaultOutputBase, FinalTxtIsRemovedInAnyCase) {
  // Only one final .txt goes, so cam.txt.txt keeps its first. A name that is nothing but .txt
  // stays whole, with or without a folder, as removing it would leave an empty name.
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

TEST(OutputNames, TakeTheirNamesOpeningClosingS96) {
  // The extensions are added to the whole base, folder included, and the position in the array
  // tells which file is which.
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
  // The cut falls just after the last slash, so folder and name joined give the path back. "dir/"
  // has an empty name, and "a//b" keeps both slashes in its folder.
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

}  // namespace
}  // namespace liftconv
