#pragma once
// The lines of a pane text: the one 8-bit text a pane holds, its lines separated by CR LF. Which
// lines a pane yields, and what a cleared pane holds after its lines are added one by one.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/LiftProfile.h"
#include "core/LineBreak.h"

namespace liftconv {

// The pane's lines: the stretches between CR LF breaks. An empty text has no lines and a break
// at the very end opens no line, but two breaks at the end leave one empty last line.
//   "" -> {}    "\r\n" -> {""}    "1.5\r\n2.5\r\n" -> {"1.5", "2.5"}    "a\r\n\r\n" -> {"a", ""}
LineList PaneLines(std::string_view paneText);

// Calls `visit` with each of the pane's lines, as PaneLines would list them, without keeping
// them: for texts of a million lines, where a list of strings costs more than the work on them.
template <typename Visit>
void ForEachPaneLine(std::string_view paneText, Visit&& visit) {
  std::size_t start = 0;
  while (start < paneText.size()) {
    const std::size_t end = paneText.find(LineBreak, start);
    if (end == std::string_view::npos) {
      visit(paneText.substr(start));
      return;
    }
    visit(paneText.substr(start, end - start));
    start = end + LineBreak.size();
  }
}

// What a cleared pane holds after one Add for each line: every line followed by CR LF.
//   {"a", "b"} -> "a\r\nb\r\n"      {} -> ""
std::string JoinPaneLines(const LineList& lines);

}  // namespace liftconv
