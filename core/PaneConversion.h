#pragma once
// ConvertLift on a whole pane text, with its tables as the bytes of their files.

#include <cstddef>
#include <string_view>

#include "core/LiftTexts.h"
#include "core/RunBoth.h"

namespace liftconv {

struct PaneConversion {
  std::size_t valueCount = 0;
  std::size_t peakIndex = 0;
  LiftTexts texts;
  LiftProfile profile;  // the values the tables were built from, for the figures and the plot
};

// The pane's lines (PaneLines) converted as ConvertLift converts them, the tables built by
// BuildLiftTexts. Fails as ConvertLift does: the first bad line's parse error with its line
// index, or RequirePeak's error.
//   "0\r\n1\r\n3\r\n2\r\n0\r\n" -> 5 values, peak index 2, texts of 360, 2 and 3 lines
PaneConversion ConvertPaneText(std::string_view paneText, char decimalSymbol);

// ConvertPaneText with its work halved through `runBoth`: the lines read in two chunks split at a
// line break, then the tables built as BuildLiftTexts does with `runBoth`. The same tables byte
// for byte, and the same failure: a bad line in the first chunk wins over one in the second, and
// a line's index counts from the text's start.
PaneConversion ConvertPaneText(std::string_view paneText, char decimalSymbol,
                               const RunBoth& runBoth);

// ConvertPaneText (through `runBoth` when it is given) without the texts, which stay empty: the
// values and the peak, for a caller that writes the tables itself (WriteLiftText).
PaneConversion ConvertPaneValues(std::string_view paneText, char decimalSymbol,
                                 const RunBoth& runBoth = {});

}  // namespace liftconv
