#pragma once
// Checks of XML texts for the markup suites: xmllint's verdict on a document, and how often a
// part occurs in a text.

#include <cstddef>
#include <cstdlib>
#include <string>

#include "tests/support/TempFolder.h"

namespace liftconv::testing {

// How many times `part` occurs in `text`, overlapping occurrences counted.
inline std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// True when xmllint reads the text as well-formed XML and says nothing about it.
inline bool XmllintAccepts(const std::string& text) {
  TempFolder folder;
  WriteBytes(folder / "doc", text);
  const std::string command =
      "xmllint --noout '" + (folder / "doc") + "' 2>'" + (folder / "err") + "'";
  const bool accepted = std::system(command.c_str()) == 0;
  return accepted && ReadBytes(folder / "err").empty();
}

}  // namespace liftconv::testing
