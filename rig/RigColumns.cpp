#include "rig/RigColumns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "core/PaneLines.h"
#include "core/ValueText.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

// How far a step may lie from the mean step and still count as even.
constexpr double EvenSlack = 0.01;

// What a byte is to the fields of a line, looked up once per byte: a million lines are read
// byte by byte.
enum ByteKind : unsigned char { Plain, Blank, Semicolon, Comma };
constexpr std::array<ByteKind, 256> ByteKinds = [] {
  std::array<ByteKind, 256> kinds{};
  kinds[' '] = kinds['\t'] = Blank;
  kinds[';'] = Semicolon;
  kinds[','] = Comma;
  return kinds;
}();

ByteKind KindOf(char c) {
  return ByteKinds[static_cast<unsigned char>(c)];
}

bool HoldsTabOrSemicolon(std::string_view line) {
  return std::memchr(line.data(), '\t', line.size()) != nullptr ||
         std::memchr(line.data(), ';', line.size()) != nullptr;
}

// A line's fields as SplitFieldsInto finds them.
struct SplitLine {
  std::size_t count = 0;      // how many fields the line holds, counted up to those asked for
  bool commaInField = false;  // a field found holds a comma
};

// SplitFields into fields[0] to fields[most - 1]; the rest of the line is not looked at.
SplitLine SplitFieldsInto(std::string_view line, char decimalSymbol, std::string_view* fields,
                          std::size_t most) {
  const char* p = line.data();
  const char* const end = p + line.size();
  // Whether commas separate is settled at the line's first comma, which most lines never hold.
  enum class Commas { Unsettled, Separate, InField };
  Commas commas = decimalSymbol == '.' ? Commas::Unsettled : Commas::InField;
  const auto separates = [&](const char* at) {
    const ByteKind kind = KindOf(*at);
    if (kind == Semicolon) return true;
    if (kind != Comma) return false;
    if (commas == Commas::Unsettled)
      commas = HoldsTabOrSemicolon(line) ? Commas::InField : Commas::Separate;
    return commas == Commas::Separate;
  };
  const auto skipBlanks = [&] {
    while (p < end && KindOf(*p) == Blank) ++p;
  };
  SplitLine split;
  std::size_t& count = split.count;
  const auto add = [&](const char* from) {
    fields[count++] = std::string_view(from, static_cast<std::size_t>(p - from));
  };
  skipBlanks();
  if (p == end) return split;
  while (count < most) {
    const char* const start = p;
    for (;;) {
      while (p < end && KindOf(*p) == Plain) ++p;
      if (p == end || KindOf(*p) != Comma || separates(p)) break;
      ++p;  // a decimal comma
      split.commaInField = true;
    }
    add(start);
    skipBlanks();
    if (p == end) break;
    if (separates(p)) {
      ++p;
      skipBlanks();
      if (p == end) {
        if (count < most) add(p);  // "1;" ends in an empty field
        break;
      }
    }
  }
  return split;
}

// A field read as a number, its decimal comma read as one where that is asked for.
class FieldReader {
 public:
  FieldReader(char decimalSymbol, DecimalCommas commas)
      : decimalSymbol_(decimalSymbol),
        commaAsWell_(decimalSymbol == '.' && commas == DecimalCommas::Read) {}

  // The number of a field of `line`; `readComma` is set when its comma was read as the decimal
  // symbol.
  double Read(std::string_view field, const SplitLine& line, bool& readComma) const {
    readComma = commaAsWell_ && line.commaInField &&
                std::memchr(field.data(), ',', field.size()) != nullptr;
    return ParseLiftValue(field, readComma ? ',' : decimalSymbol_);
  }

  bool Reads(std::string_view field, const SplitLine& line) const {
    try {
      bool readComma = false;
      Read(field, line, readComma);
      return true;
    } catch (const Exception&) {
      return false;
    }
  }

 private:
  char decimalSymbol_;
  bool commaAsWell_;
};

std::string FieldCount(std::size_t count, std::size_t needed) {
  return std::to_string(count) + (count == 1 ? " field" : " fields") + ", not " +
         std::to_string(needed);
}

// The lifts and angles read so far, and the line they come from.
class ColumnReader {
 public:
  ColumnReader(char decimalSymbol, LiftColumns columns, DecimalCommas commas)
      : decimalSymbol_(decimalSymbol),
        numbers_(decimalSymbol, commas),
        columns_(columns),
        needed_(std::max(columns.angle, columns.lift)),
        fields_(needed_) {}

  void Reserve(std::size_t lines) {
    values_.angles.reserve(lines);
    values_.lifts.reserve(lines);
  }

  void Add(std::string_view line) {
    line_ = SplitFieldsInto(line, decimalSymbol_, fields_.data(), needed_);
    const std::size_t count = line_.count;
    if (values_.angles.empty()) {
      // Still in the header: a line counts as the first value only when both fields read.
      if (count == needed_ && numbers_.Reads(fields_[columns_.angle - 1], line_) &&
          numbers_.Reads(fields_[columns_.lift - 1], line_)) {
        Take();
      } else {
        ++values_.headerLines;
      }
      ++index_;
      return;
    }
    // Blank lines after the last row are skipped; one with a row after it is refused.
    if (count == 0) {
      if (!blankSince_) blankSince_ = index_;
      ++index_;
      return;
    }
    if (blankSince_) FailOn(*blankSince_, FieldCount(0, needed_));
    if (count < needed_) FailOn(index_, FieldCount(count, needed_));
    Take();
    ++index_;
  }

  ColumnValues Finish(LiftColumns columns) {
    if (values_.angles.empty()) {
      throw RigFileError("no line holds an angle and a lift in columns " +
                         std::to_string(columns.angle) + " and " + std::to_string(columns.lift));
    }
    if (values_.falling) {
      std::reverse(values_.angles.begin(), values_.angles.end());
      std::reverse(values_.lifts.begin(), values_.lifts.end());
    }
    return std::move(values_);
  }

 private:
  double Field(std::size_t column) {
    try {
      bool readComma = false;
      const double value = numbers_.Read(fields_[column - 1], line_, readComma);
      if (readComma && !values_.decimalCommaLine) values_.decimalCommaLine = index_ + 1;
      return value;
    } catch (const Exception& failure) {
      FailOn(index_, "column " + std::to_string(column) + ": " + failure.what());
    }
  }

  void Take() {
    const double angle = Field(columns_.angle);
    const double lift = Field(columns_.lift);
    LiftProfile& angles = values_.angles;
    if (angles.size() == 1) values_.falling = angle < angles.back();
    if (!angles.empty() && !(values_.falling ? angle < angles.back() : angle > angles.back())) {
      FailOn(index_,
             "the angle " + ShortNumber(angle) + " does not follow " + ShortNumber(angles.back()));
    }
    angles.push_back(angle);
    values_.lifts.push_back(lift);
  }

  [[noreturn]] static void FailOn(std::size_t index, const std::string& message) {
    RigFileError failure(message);
    failure.SetLineIndex(static_cast<std::ptrdiff_t>(index));
    throw failure;
  }

  char decimalSymbol_;
  FieldReader numbers_;
  LiftColumns columns_;
  std::size_t needed_;
  std::vector<std::string_view> fields_;  // of the line being read, as many as are needed
  SplitLine line_;                        // how they were found
  ColumnValues values_;
  std::size_t index_ = 0;                  // of the line being read
  std::optional<std::size_t> blankSince_;  // the first of the blank lines after the last row
};

// The lines of a pane text: one more than its line breaks, which is room enough for its rows.
// Counted a byte lane each, in stretches short enough for a byte to count them, which the
// compiler makes wide.
std::size_t LinesOf(std::string_view paneText) {
  constexpr std::size_t Stretch = 255;
  std::size_t lines = 1;
  for (std::size_t at = 0; at < paneText.size(); at += Stretch) {
    unsigned char breaks = 0;
    for (const char c : paneText.substr(at, Stretch))
      breaks = static_cast<unsigned char>(breaks + (c == '\n'));
    lines += breaks;
  }
  return lines;
}

}  // namespace

std::vector<std::string_view> SplitFields(std::string_view line, char decimalSymbol) {
  // A line holds at most one field more than it has bytes ("1;" holds two).
  std::vector<std::string_view> fields(line.size() + 1);
  fields.resize(SplitFieldsInto(line, decimalSymbol, fields.data(), fields.size()).count);
  return fields;
}

ColumnValues ReadLiftColumns(std::string_view paneText, char decimalSymbol, LiftColumns columns,
                             DecimalCommas commas) {
  ColumnReader reader(decimalSymbol, columns, commas);
  reader.Reserve(LinesOf(paneText));
  ForEachPaneLine(paneText, [&reader](std::string_view line) { reader.Add(line); });
  return reader.Finish(columns);
}

std::optional<LiftColumns> OfferedColumns(std::string_view paneText, char decimalSymbol,
                                          DecimalCommas commas) {
  const FieldReader numbers(decimalSymbol, commas);
  std::optional<LiftColumns> offered;
  bool decided = false;
  std::size_t lines = 0;
  ForEachPaneLine(paneText, [&](std::string_view line) {
    if (decided || ++lines > OfferLines) return;
    std::string_view fields[2];
    const SplitLine split = SplitFieldsInto(line, decimalSymbol, fields, 2);
    const std::size_t count = split.count;
    if (count == 2 && numbers.Reads(fields[0], split) && numbers.Reads(fields[1], split)) {
      offered = LiftColumns{1, 2};
      decided = true;
    } else if (count == 1 && numbers.Reads(fields[0], split)) {
      decided = true;
    }
  });
  return offered;
}

AngleSteps StepsOf(const LiftProfile& angles) {
  AngleSteps steps;
  for (std::size_t i = 1; i < angles.size(); ++i) {
    const double step = angles[i] - angles[i - 1];
    if (i == 1 || step < steps.smallest) steps.smallest = step;
    if (i == 1 || step > steps.largest) steps.largest = step;
  }
  return steps;
}

std::optional<double> EvenStep(const LiftProfile& angles) {
  if (angles.size() < 2) return std::nullopt;
  const double mean = (angles.back() - angles.front()) / static_cast<double>(angles.size() - 1);
  const AngleSteps steps = StepsOf(angles);
  if (!(std::isfinite(mean) && steps.smallest >= mean * (1 - EvenSlack) &&
        steps.largest <= mean * (1 + EvenSlack)))
    return std::nullopt;
  return mean;
}

}  // namespace liftconv
