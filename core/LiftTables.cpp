/*
 * Builds the three tables as line lists from one profile and one peak index. The layout functions
 * decide which values and fill lines go where and drive a LineListSink, which only formats and
 * collects them. The whole conversion parses first, then requires a peak, then builds, so a
 * failure leaves no partial result.
 */
#include "core/LiftTables.h"

#include <span>

#include "core/Errors.h"
#include "core/ValueText.h"

namespace liftconv {
namespace {

// A table as a line list: one string per line.
class LineListSink {
 public:
  void Reserve(std::size_t lines) { lines_.reserve(lines); }
  void FillLines(std::size_t count) { lines_.insert(lines_.end(), count, FillLine); }
  void ValueLines(std::span<const double> values) {
    for (const double value : values) ValueLine(value);
  }
  void ValueLinesBackward(std::span<const double> values) {
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0 and
    // an empty span gives no lines.
    for (std::size_t i = values.size(); i-- > 0;) ValueLine(values[i]);
  }
  // Moves the lines out, so it comes after the layout has finished.
  LineList Take() { return std::move(lines_); }

 private:
  void ValueLine(double value) { lines_.push_back(FormatLiftValue(value)); }

  LineList lines_;
};

}  // namespace

std::ptrdiff_t RequirePeak(const LiftProfile& profile) {
  const std::optional<std::ptrdiff_t> peakIndex = FindPeak(profile);
  if (!peakIndex) {
    throw ELiftDataError(profile.empty() ? "The lift file holds no values"
                                         : "The lift curve has no value of zero or above");
  }
  return *peakIndex;
}

LineList BuildS96Table(const LiftProfile& profile, std::ptrdiff_t peakIndex) {
  LineListSink table;
  LayOutS96Table(profile, peakIndex, table);
  return table.Take();
}

LineList BuildOpeningSide(const LiftProfile& profile, std::ptrdiff_t peakIndex) {
  LineListSink side;
  LayOutOpeningSide(profile, peakIndex, side);
  return side.Take();
}

LineList BuildClosingSide(const LiftProfile& profile, std::ptrdiff_t peakIndex) {
  LineListSink side;
  LayOutClosingSide(profile, peakIndex, side);
  return side.Take();
}

LiftTables ConvertLift(const LineList& lines, char decimalSymbol) {
  return ConvertLiftLines(lines, decimalSymbol).tables;
}

LiftConversion ConvertLiftLines(const LineList& lines, char decimalSymbol) {
  LiftConversion conversion;
  conversion.profile = BuildLiftProfile(lines, decimalSymbol);
  const LiftProfile& profile = conversion.profile;
  // Throws before the builders run, which need an index inside the profile.
  conversion.peakIndex = RequirePeak(profile);
  const std::ptrdiff_t peakIndex = conversion.peakIndex;
  conversion.tables =
      LiftTables{BuildS96Table(profile, peakIndex), BuildOpeningSide(profile, peakIndex),
                 BuildClosingSide(profile, peakIndex)};
  return conversion;
}

}  // namespace liftconv
