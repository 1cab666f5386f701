#pragma once
// Output file names: the name the user chose, with the table's suffix appended to the whole name;
// and a path's folder and last name, split in one way everywhere.

#include <array>
#include <string>
#include <string_view>

namespace liftconv {

inline constexpr std::string_view OpeningSuffix = ".OPN";
inline constexpr std::string_view ClosingSuffix = ".CLS";
inline constexpr std::string_view S96Suffix = ".S96";
// The plot beside the tables.
inline constexpr std::string_view PlotSuffix = ".svg";

// The three tables' suffixes, in the order in which they take their names: the .S96 comes last,
// so once it is new the other two are new as well.
inline constexpr std::array<std::string_view, 3> TableSuffixes = {OpeningSuffix, ClosingSuffix,
                                                                  S96Suffix};

// Nothing is removed or replaced: "cam.txt" + ".OPN" -> "cam.txt.OPN", "table.S96" ->
// "table.S96.S96".
std::string OutputName(std::string_view chosenName, std::string_view suffix);

// BASE.OPN, BASE.CLS and BASE.S96, in the order of TableSuffixes.
std::array<std::string, 3> OutputNames(std::string_view base);

// The file's name with a final ".txt" removed, in any letter case; other names stay whole.
//   "cam.txt" -> "cam"    "dir/CAM.TXT" -> "dir/CAM"    "cam.txt.txt" -> "cam.txt"
//   "cam" -> "cam"        "cam.dat" -> "cam.dat"        ".txt" -> ".txt" (no name would remain)
std::string DefaultOutputBase(std::string_view fileName);

// A path cut after its last "/" (on Windows also "\\", or a drive's ":"): the folder keeps its
// slash, and is empty for a bare name.
//   "dir/cam.txt" -> {"dir/", "cam.txt"}   "cam.txt" -> {"", "cam.txt"}   "/cam" -> {"/", "cam"}
//   "dir/" -> {"dir/", ""}
struct PathParts {
  std::string folder;
  std::string name;
};
PathParts SplitPath(std::string_view path);

}  // namespace liftconv
