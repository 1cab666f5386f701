#pragma once
// The lift profile: the values of the input lines, in order, and the peak that every derived
// table is laid out from.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace liftconv {

// An ordered list of 8-bit text lines without line breaks: a pane's content or a derived table.
using LineList = std::vector<std::string>;

// The values of the input lines, element i from line i. Holds any number of values.
using LiftProfile = std::vector<double>;

// Every line through ParseLiftValue, in order; nothing is skipped or trimmed. The first line
// that does not parse ends the build: its error passes on with LineIndex() set to that line.
//   {"0", "1.5", "3"} -> {0.0, 1.5, 3.0}      {"0", "", "3"} -> EConvertError, line 1
LiftProfile BuildLiftProfile(const LineList& lines, char decimalSymbol = '.');

// BuildLiftProfile a line at a time, for lines that are never held as a list (the lines of a
// pane text of a million lines).
//   LiftProfileBuilder b(','); b.Add("0"); b.Add("1,5"); b.Take() -> {0.0, 1.5}
//   LiftProfileBuilder b('.'); b.Add("0"); b.Add("1,5") -> EConvertError, line 1
class LiftProfileBuilder {
 public:
  explicit LiftProfileBuilder(char decimalSymbol) : decimalSymbol_(decimalSymbol) {}

  void Reserve(std::size_t lines) { profile_.reserve(lines); }
  // The value of the next line; a failure passes on with LineIndex() set to that line.
  void Add(std::string_view line);
  LiftProfile Take() { return std::move(profile_); }

 private:
  char decimalSymbol_;
  LiftProfile profile_;
};

// The last index of the profile's maximum, the maximum starting at 0.0 and raised only by a
// strictly greater value. None when no value equals that maximum (empty, or all below zero).
//   {0, 2, 5, 5, 1} -> 3     {-2, 0, -1, 0, -3} -> 3     {-1, -0.0, -2} -> 1     {-1, -2} -> none
std::optional<std::ptrdiff_t> FindPeak(const LiftProfile& profile);

}  // namespace liftconv
