// Arbitrary bytes as a rig's export read in columns. The oracle: the angles and lifts returned
// are those of the lines accepted, in order, each field read again here with the value reader of
// a one-column file; the header holds no line of two numbers and only blank lines follow the
// rows; every refusal names a line of the input after the first row, or else no line holds one.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Errors.h"
#include "core/PaneLines.h"
#include "core/ValueText.h"
#include "names/Names.h"
#include "rig/RigColumns.h"

namespace liftconv {
namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Reading {
  char decimalSymbol;
  DecimalCommas commas;
  LiftColumns columns;
};

// A field's number, its comma read as the decimal symbol only where commas are read beside a
// point; none where it is not a number.
std::optional<double> FieldValue(std::string_view field, const Reading& reading, bool& readComma) {
  readComma = reading.decimalSymbol == '.' && reading.commas == DecimalCommas::Read &&
              field.find(',') != std::string_view::npos;
  try {
    return ParseLiftValue(field, readComma ? ',' : reading.decimalSymbol);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// Both fields of a line read as numbers.
bool IsRow(std::string_view line, const Reading& reading) {
  const std::vector<std::string_view> fields = SplitFields(line, reading.decimalSymbol);
  const std::size_t needed = std::max(reading.columns.angle, reading.columns.lift);
  bool comma = false;
  return fields.size() >= needed && FieldValue(fields[reading.columns.angle - 1], reading, comma) &&
         FieldValue(fields[reading.columns.lift - 1], reading, comma);
}

bool Same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void CheckAccepted(const LineList& lines, const ColumnValues& values, const Reading& reading) {
  const std::size_t n = values.angles.size();
  Check(n >= 1 && values.lifts.size() == n);
  Check(values.headerLines + n <= lines.size());
  for (std::size_t i = 0; i < values.headerLines; ++i) Check(!IsRow(lines[i], reading));
  for (std::size_t i = values.headerLines + n; i < lines.size(); ++i)
    Check(SplitFields(lines[i], reading.decimalSymbol).empty());
  const std::size_t needed = std::max(reading.columns.angle, reading.columns.lift);
  std::optional<std::size_t> commaLine;
  for (std::size_t row = 0; row < n; ++row) {
    // In the file's order, whichever way its angles run.
    const std::size_t i = values.falling ? n - 1 - row : row;
    const std::size_t line = values.LineOf(i);
    Check(line == values.headerLines + 1 + row);
    const std::vector<std::string_view> fields =
        SplitFields(lines[line - 1], reading.decimalSymbol);
    Check(fields.size() >= needed);
    bool angleComma = false;
    bool liftComma = false;
    const std::optional<double> angle =
        FieldValue(fields[reading.columns.angle - 1], reading, angleComma);
    const std::optional<double> lift =
        FieldValue(fields[reading.columns.lift - 1], reading, liftComma);
    Check(angle && lift);
    Check(Same(*angle, values.angles[i]) && Same(*lift, values.lifts[i]));
    if ((angleComma || liftComma) && !commaLine) commaLine = line;
  }
  Check(values.decimalCommaLine == commaLine);
  for (std::size_t i = 1; i < n; ++i) Check(values.angles[i] > values.angles[i - 1]);
}

}  // namespace
}  // namespace liftconv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace liftconv;
  if (size == 0) return 0;
  // The first byte picks the decimal symbol, whether commas are read beside a point, and the two
  // columns (1 to 3, never the same); the rest is the file.
  const unsigned pick = data[0];
  const std::size_t angle = 1 + (pick >> 2) % 3;
  const std::size_t lift = 1 + (angle + (pick >> 4) % 2) % 3;
  const Reading reading{(pick & 1) != 0 ? ',' : '.',
                        (pick & 2) != 0 ? DecimalCommas::Read : DecimalCommas::Refused,
                        LiftColumns{angle, lift}};
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string text;
  try {
    text = MakePaneText(bytes);
  } catch (const EEncodingError&) {
    return 0;
  }
  const LineList lines = PaneLines(text);
  try {
    const ColumnValues values =
        ReadLiftColumns(text, reading.decimalSymbol, reading.columns, reading.commas);
    CheckAccepted(lines, values, reading);
  } catch (const RigFileError& e) {
    std::size_t firstRow = 0;
    while (firstRow < lines.size() && !IsRow(lines[firstRow], reading)) ++firstRow;
    if (e.LineIndex() == Exception::NoLine) {
      Check(firstRow == lines.size());
      Check(e.Message() == "no line holds an angle and a lift in columns " + std::to_string(angle) +
                               " and " + std::to_string(lift));
    } else {
      // Its line, from 1, within the file and after the first row.
      const std::ptrdiff_t line = e.LineIndex() + 1;
      Check(line >= 1 && line <= static_cast<std::ptrdiff_t>(lines.size()));
      Check(static_cast<std::size_t>(e.LineIndex()) > firstRow);
      Check(!e.Message().empty());
    }
  }
  return 0;
}
