#pragma once
// The one layout of the three derived tables: which lines each table holds, in which order. The
// panes' line lists (ConvertLift) and the files' texts (BuildLiftTexts) are both built from it,
// each through a sink of its own, so the two can never lay a table out differently.

#include <concepts>
#include <cstddef>
#include <span>

#include "core/LiftProfile.h"

namespace liftconv {

// Row index of the peak in the S96 table, and the table's length when everything fits.
inline constexpr std::ptrdiff_t S96PeakRow = 179;
inline constexpr std::ptrdiff_t S96LineCount = 360;

// The text of a fill line: FormatLiftValue(0.0).
inline constexpr const char* FillLine = "0.0000000000";

// The fill lines before and after the values of the S96 table: 179 - peak before (none when that
// is not above zero), and as many after as bring the table to 360 lines counting a negative
// leading count, so that a peak beyond row 179 lengthens the trailing fill.
//   5 values, peak 2 -> {177, 178}    300 values, peak 200 -> {0, 81}    400, 100 -> {79, 0}
struct S96Fill {
  std::size_t leading = 0;
  std::size_t trailing = 0;
};
S96Fill S96FillCounts(std::size_t valueCount, std::ptrdiff_t peakIndex);

// What receives one table's lines, in order: Reserve once with the number of lines to come, then
// FillLines(count) for a run of fill lines, ValueLines(values) for the value lines of a run of the
// profile in profile order, and ValueLine(value) for the value line of one value.
template <class Sink>
concept TableSink = requires(Sink& sink, std::size_t count, std::span<const double> values,
                             double value) {
  sink.Reserve(count);
  sink.FillLines(count);
  sink.ValueLines(values);
  sink.ValueLine(value);
};

// Each needs 0 <= peakIndex < profile.size().
// {0, 1, 3, 2, 0}, peak 2 -> 177 fill lines, the 5 values, 178 fill lines (360 lines).
// A peak beyond row 179 gets no leading fill; more than 180 values after the peak, no trailing
// fill.
template <TableSink Sink>
void LayOutS96Table(const LiftProfile& profile, std::ptrdiff_t peakIndex, Sink& sink) {
  const S96Fill fill = S96FillCounts(profile.size(), peakIndex);
  const std::span<const double> values(profile);
  const auto peak = static_cast<std::size_t>(peakIndex);
  sink.Reserve(fill.leading + profile.size() + fill.trailing);
  sink.FillLines(fill.leading);
  // Every value in profile order, as two runs: the values from the peak on are also the closing
  // side, and a sink may write a run that two tables share only once.
  sink.ValueLines(values.first(peak));
  sink.ValueLines(values.subspan(peak));
  sink.FillLines(fill.trailing);
}

// {0, 1, 3, 2, 0}, peak 2 -> 3, 1: from the peak back to index 1; index 0 is never part of it.
template <TableSink Sink>
void LayOutOpeningSide(const LiftProfile& profile, std::ptrdiff_t peakIndex, Sink& sink) {
  const auto peak = static_cast<std::size_t>(peakIndex);
  sink.Reserve(peak);
  for (std::size_t k = peak; k >= 1; --k) sink.ValueLine(profile[k]);
}

// {0, 1, 3, 2, 0}, peak 2 -> 3, 2, 0: from the peak to the last value.
template <TableSink Sink>
void LayOutClosingSide(const LiftProfile& profile, std::ptrdiff_t peakIndex, Sink& sink) {
  const auto peak = static_cast<std::size_t>(peakIndex);
  sink.Reserve(profile.size() - peak);
  sink.ValueLines(std::span<const double>(profile).subspan(peak));
}

}  // namespace liftconv
