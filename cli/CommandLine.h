#pragma once
// Windows: the program's arguments as the user typed them, in UTF-8, with wildcards expanded by
// the program itself (cmd and PowerShell hand "*.txt" over as it stands; a Linux shell has
// already expanded it, so the Linux program has no use for these).

#include <span>
#include <string>
#include <vector>

namespace liftconv {

// The arguments after the program name, from the wide command line, each converted to UTF-8.
std::vector<std::string> CommandLineArguments();

// Each argument that holds '*' or '?' and is a FILE (after "--", or not starting with "-"),
// replaced by the files it matches in its folder, sorted by name, with the folder as written;
// a match that starts with "-" gets ".\" before it, so that it is not read as an option. A
// pattern that matches no file stays as given and fails later as a missing file would. Folders
// are not matched, and case is ignored as Windows ignores it.
//   {"-q", "*.txt"} with a.txt, B.TXT, c.OPN -> {"-q", "B.TXT", "a.txt"}
//   {"data\\*.txt"}                           -> {"data\\cam1.txt", "data\\cam2.txt"}
//   {"--decimal-symbol=*", "x*.txt"} with no match -> unchanged
std::vector<std::string> ExpandWildcards(std::span<const std::string> arguments);

// Whether `name` matches `pattern` ('*' any run, '?' one character, ASCII case ignored).
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace liftconv
