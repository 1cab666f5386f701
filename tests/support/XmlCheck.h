#pragma once
// Checks of written markup that the suites share: how often a piece occurs, and whether xmllint
// (Debian's libxml2-utils) reads a document as well-formed XML.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/TempFolder.h"

namespace liftconv::testing {

// How many times `part` occurs in `text`, overlapping ones included.
//   Count("<svg><svg>", "<svg") -> 2     Count("aaa", "aa") -> 2
inline std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Success when xmllint reads the file as well-formed XML without a word of complaint; else what
// it said.
inline ::testing::AssertionResult XmllintAcceptsFile(const std::filesystem::path& file) {
#ifdef _WIN32
  // No xmllint, nor a shell to start it, on Windows: the test says so by skipping (its other
  // checks still run), and the Linux run checks the same bytes.
  [] { GTEST_SKIP() << "no xmllint on Windows; the Linux suite checks this markup"; }();
  static_cast<void>(file);
  return ::testing::AssertionSuccess();
#endif
  const TempFolder folder;
  const std::string said = folder / "said";
  const std::string command = "xmllint --noout '" + file.string() + "' 2>'" + said + "'";
  const int status = std::system(command.c_str());
  const std::string complaint = ReadBytes(said);
  if (status == 0 && complaint.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "xmllint (status " << status << "): " << complaint;
}

// The same for a document in memory.
inline ::testing::AssertionResult XmllintAccepts(std::string_view document) {
  const TempFolder folder;
  WriteBytes(folder / "document.xml", document);
  return XmllintAcceptsFile(folder / "document.xml");
}

}  // namespace liftconv::testing
