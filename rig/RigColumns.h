#pragma once
// A rig's export as it comes: an angle and a lift on each line, in columns, often after a few
// header lines. Read into the angles and lifts of a curve; each lift field read exactly as a
// one-column file's line is (ParseLiftValue), so the tables are the same.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Errors.h"
#include "core/LiftProfile.h"

namespace liftconv {

// The columns of the angle and the lift, from 1.
struct LiftColumns {
  std::size_t angle = 1;
  std::size_t lift = 2;
};

// A rig file that cannot be read as columns, on its line (LineIndex): a field that is not a
// number, a line with too few fields, an angle that does not rise or fall on.
class RigFileError : public Exception {
 public:
  using Exception::Exception;
};

struct ColumnValues {
  LiftProfile angles;  // rising strictly
  LiftProfile lifts;
  std::size_t headerLines = 0;
  bool falling = false;  // the file's angles fall: read from its last line to its first
  // The file's line (from 1) of the first number read with a decimal comma (DecimalCommas).
  std::optional<std::size_t> decimalCommaLine;
  // The file's line (from 1) of value i.
  std::size_t LineOf(std::size_t i) const {
    return headerLines + 1 + (falling ? angles.size() - 1 - i : i);
  }
};

// The fields of a line: separated by tabs, semicolons and runs of blanks; by commas too when the
// decimal symbol is a point and the line holds no tab and no semicolon, so that a decimal comma
// in a field split by those stays in its field. Blanks around a field do not count.
//   "10\t0.5" -> {"10", "0.5"}    "10 ;0,5" (',') -> {"10", "0,5"}    "1,2" ('.') -> {"1", "2"}
//   "0;8,99" ('.') -> {"0", "8,99"}    "0\t8,99" ('.') -> {"0", "8,99"}    "a;;b" -> {"a", "", "b"}
std::vector<std::string_view> SplitFields(std::string_view line, char decimalSymbol);

// How a field that holds a comma is read beside a decimal point: as the number it is not (the
// decimal symbol was given), or with the comma as its decimal symbol (the point was only a
// locale's, and a European export writes decimal commas between semicolons or tabs).
enum class DecimalCommas { Refused, Read };

// The pane text's columns. Lines before the first whose two fields both read as numbers are
// the header; blank lines before it and after the last row are skipped too. Between the first
// row and the last every line needs both fields, and the angles must rise or fall strictly.
// Fails with RigFileError on its line:
//   "column 2: 'x' is not a valid floating point value"   (as ParseLiftValue words it)
//   "the angle 10.25 does not follow 10.25"
//   "1 field, not 2"    "0 fields, not 2" (a blank line between rows)
// and, for a file with no line of two numbers, "no line holds an angle and a lift in columns 1
// and 2" (no line).
ColumnValues ReadLiftColumns(std::string_view paneText, char decimalSymbol, LiftColumns columns,
                             DecimalCommas commas = DecimalCommas::Refused);

// The columns a file seems to hold, for a form to offer: {1, 2} when, within its first
// OfferLines lines, a line whose first two fields read as numbers comes before any line of one
// number alone; none otherwise (a one-column file, or no numbers at all). The fields' numbers
// are read as ReadLiftColumns reads them.
//   "Angle;Lift\r\n0;0\r\n" -> {1, 2}      "0\r\n1;2\r\n" -> none      "a\r\nb\r\n" -> none
inline constexpr std::size_t OfferLines = 1000;
std::optional<LiftColumns> OfferedColumns(std::string_view paneText, char decimalSymbol,
                                          DecimalCommas commas = DecimalCommas::Refused);

// The smallest and largest step between neighbouring angles.
struct AngleSteps {
  double smallest = 0;
  double largest = 0;
};
AngleSteps StepsOf(const LiftProfile& angles);

// The degrees per line of angles evenly spaced: (last - first) / (lines - 1) when every step
// lies within 1% of it; none otherwise, or for fewer than two angles.
//   {0, 0.25, 0.5, 0.75} -> 0.25     {0, 0.24, 0.51} -> none
std::optional<double> EvenStep(const LiftProfile& angles);

}  // namespace liftconv
