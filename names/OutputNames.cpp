/*
 * Makes output names by plain appending, and a default base by cutting a final text extension.
 */
#include "names/Names.h"

namespace liftconv {
namespace {

constexpr std::string_view TextExtension = ".txt";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

std::string OutputName(std::string_view chosenName, std::string_view suffix) {
  std::string name(chosenName);
  name += suffix;
  return name;
}

std::array<std::string, 3> OutputNames(std::string_view base) {
  return {OutputName(base, TableSuffixes[0]), OutputName(base, TableSuffixes[1]),
          OutputName(base, TableSuffixes[2])};
}

std::string DefaultOutputBase(std::string_view fileName) {
  // A name no longer than the extension has no stem to keep.
  if (fileName.size() <= TextExtension.size()) return std::string(fileName);
  const std::string_view stem = fileName.substr(0, fileName.size() - TextExtension.size());
  // A stem that is only a folder does not count: "dir/.txt" gives the stem "dir/", whose separator
  // is at 3 == 4 - 1, so the name stays whole.
  const bool folderOnly = !stem.empty() && LastSeparator(stem) == stem.size() - 1;
  if (folderOnly || !EqualsIgnoringCase(fileName.substr(stem.size()), TextExtension)) {
    return std::string(fileName);
  }
  return std::string(stem);
}

}  // namespace liftconv
