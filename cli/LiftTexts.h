#pragma once
// The three tables of a conversion as the bytes of their files, built with every value formatted
// once: the same bytes as JoinPaneLines of ConvertLift's tables, without a string per line.

#include <cstddef>
#include <string>
#include <string_view>

#include "LiftProfile.h"

namespace liftconv {

struct LiftTexts {
  std::string s96;               // the S96 table: fill, every value in order, fill
  std::string opening;           // the opening side: the peak back to the second value
  std::size_t closingBegin = 0;  // the closing side, the peak to the last value, lies in s96
  std::size_t closingEnd = 0;
  std::size_t valueCount = 0;
  std::size_t peakIndex = 0;

  std::string_view Closing() const {
    return std::string_view(s96).substr(closingBegin, closingEnd - closingBegin);
  }
};

// ConvertLift on the pane's lines (PaneLines), with its tables as text: each line followed by
// CR LF. Fails as ConvertLift does (the first bad line's parse error with its line index; no peak).
//   "0\r\n1\r\n3\r\n2\r\n0\r\n" -> s96: 177 fill lines, the 5 values, 178 fill lines;
//   opening "3.0000000000\r\n1.0000000000\r\n"; Closing() "3.0…\r\n2.0…\r\n0.0…\r\n"
LiftTexts ConvertLiftTexts(std::string_view paneText, char decimalSymbol);

}  // namespace liftconv
