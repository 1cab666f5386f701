#pragma once
// The names and text that the file layer, the command line, the window and the page share, with
// no file system behind them: output file names, pane text made from a file's bytes, and how a
// path splits into its folder and its name.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace liftconv {

// --- Output names -------------------------------------------------------------------------------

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

// --- Paths --------------------------------------------------------------------------------------

// The place of the last folder separator in `path`, or npos: '/' on Linux (and in the page);
// '/' or '\' on Windows, where "C:" also ends a folder.
//   "out/cam"  -> 3      "cam" -> npos      Windows: "out\cam" -> 3, "C:cam" -> 1
std::size_t LastSeparator(std::string_view path);

// A path cut after its last separator (LastSeparator): the folder keeps its separator, and is
// empty for a bare name.
//   "dir/cam.txt" -> {"dir/", "cam.txt"}   "cam.txt" -> {"", "cam.txt"}   "/cam" -> {"/", "cam"}
//   "dir/" -> {"dir/", ""}
struct PathParts {
  std::string folder;
  std::string name;
};
PathParts SplitPath(std::string_view path);

// A key that is equal for two names the file system takes as one: the name itself on Linux; on
// Windows (whose file systems ignore case) the name with ASCII letters in lower case and every
// '\' made '/'.
std::string SameFileKey(std::string_view name);

// Two files of one batch that would write the same outputs: the batch is refused before anything
// is written (the command line) or packed (the page's ZIP). `keys[i]` names file i's outputs as
// SameFileKey tells them apart. The first file whose key an earlier one has, with that earlier
// one; none when all differ.
//   {"./a", "./b", "./a", "./b"} -> {0, 2}      {"./a", "./b"} -> none
struct OutputClash {
  std::size_t first;   // the earlier file
  std::size_t second;  // the first file after it whose outputs are the same
};
std::optional<OutputClash> FindOutputClash(std::span<const std::string> keys);

// --- Pane text ----------------------------------------------------------------------------------
// What a file's bytes become when they are loaded into a pane (the pane's lines are
// core/PaneLines.h).

// The most text a pane takes, in bytes after line breaks are made CR LF.
inline constexpr std::size_t PaneCapacity = std::size_t{16} * 1024 * 1024;

// File bytes to pane text, in one scan: CR LF stays, a lone CR or a lone LF becomes CR LF, and
// the text ends before the first NUL byte. A UTF-8 byte order mark that starts the bytes is no
// part of the text; a UTF-16 one (FF FE or FE FF) fails with EEncodingError "UTF-16 text: save it
// as UTF-8 or ANSI". Every other byte is kept as it is.
//   "1.5\n2.5" -> "1.5\r\n2.5"     "1.5\n\r2.5" -> "1.5\r\n\r\n2.5"     "1.5\r\n\0 2.5" ->
//   "1.5\r\n"      "\xEF\xBB\xBF1.5" -> "1.5"
std::string MakePaneText(std::string_view fileBytes);

// MakePaneText for bytes that arrive in pieces, none of them holding a NUL: a CR that ends one
// piece takes an LF that starts the next, and a byte order mark is known across pieces, as in
// one scan.
//   Append("1.5\r"), Append("\n2") -> Take() "1.5\r\n2"
//   Append("\xEF"), Append("\xBB\xBF1") -> Take() "1"
class PaneTextBuilder {
 public:
  void Append(std::string_view bytes);
  // The text so far; the first bytes are in it only once they cannot begin a byte order mark.
  std::string& Text() { return text_; }
  // The whole text, once every piece is appended.
  std::string Take();

 private:
  void SettleStart();
  void AppendText(std::string_view bytes);

  std::string text_;
  std::string start_;     // the first bytes, held while they may begin a byte order mark
  bool started_ = false;  // what starts the bytes is settled
  bool afterCr_ = false;  // the last byte appended was a CR, already written as CR LF
};

}  // namespace liftconv
