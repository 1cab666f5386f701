#pragma once
// The three derived tables as the bytes of their files: each line of ConvertLift's tables
// followed by CR LF, built straight into one buffer per table instead of a string per line.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/LiftProfile.h"
#include "core/RunBoth.h"

namespace liftconv {

struct LiftTexts {
  std::string S96Table;
  std::string OpeningSide;
  std::string ClosingSide;
};

// The tables of TableLayout, every line followed by CR LF: the bytes of JoinPaneLines on the
// lists of BuildS96Table, BuildOpeningSide and BuildClosingSide.
// Needs 0 <= peakIndex < profile.size().
//   {0, 1, 3, 2, 0}, peak 2 -> OpeningSide "3.0000000000\r\n1.0000000000\r\n",
//   ClosingSide "3.0000000000\r\n2.0000000000\r\n0.0000000000\r\n", S96Table 360 lines
LiftTexts BuildLiftTexts(const LiftProfile& profile, std::ptrdiff_t peakIndex);

// BuildLiftTexts with its work halved through `runBoth`: the same bytes. Each run of the S96
// table's values is formatted in two halves at once; then both sides, copied from it.
LiftTexts BuildLiftTexts(const LiftProfile& profile, std::ptrdiff_t peakIndex,
                         const RunBoth& runBoth);

// One of the three tables.
enum class LiftTable { S96Table, OpeningSide, ClosingSide };

// The most bytes of a table held at once by WriteLiftText: a few MiB, so that a large file's
// tables never stand in fresh memory whole (the first touch of fresh pages costs as much as the
// formatting).
inline constexpr std::size_t LiftTextPiece = std::size_t{2} << 20;

// The bytes of one table of BuildLiftTexts, handed to `write` in pieces of about `pieceBytes`
// (a line is never split) from one buffer that every piece reuses. Each table formats its own
// lines. Needs 0 <= peakIndex < profile.size().
//   {0, 1, 3, 2, 0}, peak 2, OpeningSide, 20 -> "3.0000000000\r\n", "1.0000000000\r\n"
void WriteLiftText(const LiftProfile& profile, std::ptrdiff_t peakIndex, LiftTable table,
                   const std::function<void(std::string_view)>& write,
                   std::size_t pieceBytes = LiftTextPiece);

// Where the closing side's bytes start in the S96 table's: the closing side is the table's run of
// the values from the peak on, which only the trailing fill lines follow. For texts that
// BuildLiftTexts made from valueCount values with that peak.
//   the example above -> 2506: the peak is on line 180, after 179 lines of 14 bytes
std::size_t ClosingSideInS96(const LiftTexts& texts, std::size_t valueCount,
                             std::ptrdiff_t peakIndex);

}  // namespace liftconv
