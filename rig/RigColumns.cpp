#include "rig/RigColumns.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/PaneLines.h"
#include "core/ValueText.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

// How far a step may lie from the mean step and still count as even.
constexpr double EvenSlack = 0.01;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view field) {
  while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
  return field;
}

// SplitFields into `fields`, cleared first: a reader of a million lines keeps one vector.
void SplitFieldsInto(std::string_view line, char decimalSymbol,
                     std::vector<std::string_view>& fields) {
  const auto isSeparator = [decimalSymbol](char c) {
    return c == ';' || (c == ',' && decimalSymbol == '.');
  };
  fields.clear();
  std::size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at == line.size()) return;
  for (;;) {
    const std::size_t start = at;
    while (at < line.size() && !IsBlank(line[at]) && !isSeparator(line[at])) ++at;
    fields.push_back(Trimmed(line.substr(start, at - start)));
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) return;
    if (isSeparator(line[at])) {
      ++at;
      while (at < line.size() && IsBlank(line[at])) ++at;
      if (at == line.size()) {
        fields.emplace_back();  // "1;" ends in an empty field
        return;
      }
    }
  }
}

// The lifts and angles read so far, and the line they come from.
class ColumnReader {
 public:
  ColumnReader(char decimalSymbol, LiftColumns columns)
      : decimalSymbol_(decimalSymbol), columns_(columns) {}

  void Reserve(std::size_t lines) {
    values_.angles.reserve(lines);
    values_.lifts.reserve(lines);
  }

  void Add(std::string_view line) {
    std::vector<std::string_view>& fields = fields_;
    SplitFieldsInto(line, decimalSymbol_, fields);
    const std::size_t needed = std::max(columns_.angle, columns_.lift);
    if (values_.angles.empty()) {
      // Still in the header: a line counts as the first value only when both fields read.
      if (fields.size() >= needed && Reads(fields[columns_.angle - 1]) &&
          Reads(fields[columns_.lift - 1])) {
        Take(fields);
      } else {
        ++values_.headerLines;
      }
      ++index_;
      return;
    }
    if (fields.size() < needed) {
      Fail(std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") + ", not " +
           std::to_string(needed));
    }
    Take(fields);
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
  bool Reads(std::string_view field) const {
    try {
      ParseLiftValue(field, decimalSymbol_);
      return true;
    } catch (const Exception&) {
      return false;
    }
  }

  double Field(std::string_view field, std::size_t column) const {
    try {
      return ParseLiftValue(field, decimalSymbol_);
    } catch (const Exception& failure) {
      Fail("column " + std::to_string(column) + ": " + failure.what());
    }
  }

  void Take(const std::vector<std::string_view>& fields) {
    const double angle = Field(fields[columns_.angle - 1], columns_.angle);
    const double lift = Field(fields[columns_.lift - 1], columns_.lift);
    LiftProfile& angles = values_.angles;
    if (angles.size() == 1) values_.falling = angle < angles.back();
    if (!angles.empty() && !(values_.falling ? angle < angles.back() : angle > angles.back())) {
      Fail("the angle " + ShortNumber(angle) + " does not follow " + ShortNumber(angles.back()));
    }
    angles.push_back(angle);
    values_.lifts.push_back(lift);
  }

  [[noreturn]] void Fail(const std::string& message) const {
    RigFileError failure(message);
    failure.SetLineIndex(static_cast<std::ptrdiff_t>(index_));
    throw failure;
  }

  char decimalSymbol_;
  LiftColumns columns_;
  ColumnValues values_;
  std::vector<std::string_view> fields_;  // of the line being read
  std::size_t index_ = 0;                 // of the line being read
};

}  // namespace

std::vector<std::string_view> SplitFields(std::string_view line, char decimalSymbol) {
  std::vector<std::string_view> fields;
  SplitFieldsInto(line, decimalSymbol, fields);
  return fields;
}

ColumnValues ReadLiftColumns(std::string_view paneText, char decimalSymbol, LiftColumns columns) {
  ColumnReader reader(decimalSymbol, columns);
  reader.Reserve(static_cast<std::size_t>(std::count(paneText.begin(), paneText.end(), '\n')) + 1);
  ForEachPaneLine(paneText, [&reader](std::string_view line) { reader.Add(line); });
  return reader.Finish(columns);
}

std::optional<LiftColumns> OfferedColumns(std::string_view paneText, char decimalSymbol) {
  const auto reads = [decimalSymbol](std::string_view field) {
    try {
      ParseLiftValue(field, decimalSymbol);
      return true;
    } catch (const Exception&) {
      return false;
    }
  };
  std::optional<LiftColumns> offered;
  bool decided = false;
  std::size_t lines = 0;
  ForEachPaneLine(paneText, [&](std::string_view line) {
    if (decided || ++lines > OfferLines) return;
    const std::vector<std::string_view> fields = SplitFields(line, decimalSymbol);
    if (fields.size() >= 2 && reads(fields[0]) && reads(fields[1])) {
      offered = LiftColumns{1, 2};
      decided = true;
    } else if (fields.size() == 1 && reads(fields[0])) {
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
