/*
 * Turns the wide command line into UTF-8 arguments, then replaces wildcard arguments by the files
 * they match. The two steps are separate calls, the second taking a list such as the first
 * returns. A pattern costs one search of its folder, and the names found are matched again in
 * UTF-8. An empty list from that search, whatever the cause, leaves the argument as typed, so no
 * error is reported from here.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>

#include "cli/CommandLine.h"
#include "files/WideNames.h"
#include "names/Names.h"

namespace liftconv {
namespace {

bool IsWildcard(std::string_view argument) {
  return argument.find_first_of("*?") != std::string_view::npos;
}

char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// One UTF-8 character's length from its first byte (a stray byte counts as one).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // A first byte of 0xC3 gives 2 and 0xE2 gives 3; the cap below keeps a character cut short by
  // the end of the text from leading past it.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::min(length, text.size() - at);
}

std::vector<std::string> Matches(const std::string& pattern) {
  const std::size_t separator = LastSeparator(pattern);
  const std::string folder = separator == std::string::npos ? "" : pattern.substr(0, separator + 1);
  const std::string namePattern = pattern.substr(folder.size());
  std::vector<std::string> names;
  if (IsWildcard(folder)) return names;  // wildcards in folders are not expanded
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileExW(SystemName(pattern).c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    // The system also matches the short 8.3 names ("*.txt" finds "notes.txtx"): match again.
    std::string name = Utf8FromWide(found.cFileName);
    if (MatchesWildcard(namePattern, name)) names.push_back(std::move(name));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  // Sorted by byte value, so capitals come first: "B.TXT" (0x42) before "a.txt" (0x61).
  std::sort(names.begin(), names.end());
  for (std::string& name : names) {
    if (folder.empty() && name.starts_with('-')) name = ".\\" + name;
    name = folder + name;
  }
  return names;
}

}  // namespace

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (wide == nullptr) return arguments;
  // Starts at 1 to leave out the program name; each string is converted before the block holding
  // them all is freed.
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

std::vector<std::string> ExpandWildcards(std::span<const std::string> arguments) {
  std::vector<std::string> expanded;
  bool filesOnly = false;  // after "--"
  for (const std::string& argument : arguments) {
    const bool isFile = filesOnly || !argument.starts_with('-');
    // Set after isFile is worked out, so "--" itself passes through as it is and the change counts
    // from the next argument on.
    if (!filesOnly && argument == "--") filesOnly = true;
    std::vector<std::string> matches;
    if (isFile && IsWildcard(argument)) matches = Matches(argument);
    if (matches.empty()) {
      expanded.push_back(argument);
    } else {
      expanded.insert(expanded.end(), matches.begin(), matches.end());
    }
  }
  return expanded;
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  // The usual greedy match with one backtrack point: the last '*' seen.
  std::size_t p = 0, n = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = ++p;
      resumeAt = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n += CharacterLength(name, n);
    } else if (p < pattern.size() && Folded(pattern[p]) == Folded(name[n])) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // Lets the last '*' take one more character and tries again: "*.txt" on "a.txt.txt" fits the
      // ".txt" at 1, runs out of pattern at 5, and comes back here until the ".txt" at 5 ends the
      // name. Whole characters are skipped, so that a later '?' starts on a first byte.
      p = starAt;
      resumeAt += CharacterLength(name, resumeAt);
      n = resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace liftconv
