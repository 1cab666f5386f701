#pragma once
// The one layout of the three derived tables: which lines each table holds, in which order. The
// panes' line lists (ConvertLift) and the files' texts (BuildLiftTexts) are both built from it,
// each through a sink of its own, so the two can never lay a table out differently.

#include <concepts>
#include <cstddef>
#include <span>

#include "core/LiftProfile.h"

namespace liftconv {

// Where the peak goes in the S96 table, counted from 0 (row 180, counted from 1 as
// S96Placement::peakRow is), and the table's length when everything fits.
inline constexpr std::ptrdiff_t S96PeakIndex = 179;
inline constexpr std::ptrdiff_t S96LineCount = 360;

// The text of a fill line: FormatLiftValue(0.0).
inline constexpr const char* FillLine = "0.0000000000";

// Where a curve sits in its S96 table, worked out once for the tables, the figures and the plot.
// The peak goes on row 180 with fill lines before it (none when the peak is beyond row 180);
// fill lines after the values bring the table to 360 rows counting a negative leading count, so
// that a peak beyond row 180 lengthens the trailing fill. Rows and lines count from 1.
//   5 values, peak index 2 -> 177 fill, values on rows 178 to 182, 178 fill: 360 rows; rows 1
//     to 360 hold input lines -176 to 183 (those outside 1..5 are fill)
//   300 values, peak 200 -> 0 fill, rows 1 to 300, 81 fill: 381 rows; lines 22 to 381
//   400 values, peak 100 -> 79 fill, rows 80 to 479, none after: 479 rows; lines -78 to 281
struct S96Placement {
  std::size_t leading = 0;        // fill lines before the values
  std::size_t trailing = 0;       // fill lines after them
  std::size_t lines = 0;          // the table's length: 360 unless the curve does not fit
  std::size_t firstValueRow = 0;  // the rows of input lines 1 and valueCount
  std::size_t lastValueRow = 0;
  std::size_t peakRow = 0;  // 180 unless the peak is beyond it
  // The S96 window: the input lines of the 360 rows from 179 before the peak's row to 180 after
  // it (rows 1 to 360 when the peak is on row 180), counted on past the curve's ends as if the
  // fill were lines: from peak line - 179 to peak line + 180.
  std::ptrdiff_t firstWindowLine = 0;
  std::ptrdiff_t lastWindowLine = 0;
  // The two reasons for a table longer than 360 rows: the peak beyond row 180, and more values
  // after the peak than the 180 rows below row 180.
  bool PeakBeyondRow180() const { return peakRow > static_cast<std::size_t>(S96PeakIndex) + 1; }
  std::size_t ValuesAfterPeak() const { return lastValueRow - peakRow; }
};

// Needs peakIndex < valueCount.
S96Placement PlaceInS96(std::size_t valueCount, std::ptrdiff_t peakIndex);

// What receives one table's lines, in order: Reserve once with the number of lines to come, then
// FillLines(count) for a run of fill lines, ValueLines(values) for the value lines of a run of the
// profile in profile order, and ValueLinesBackward(values) for those of a run from its last value
// to its first.
template <class Sink>
concept TableSink = requires(Sink& sink, std::size_t count, std::span<const double> values) {
  sink.Reserve(count);
  sink.FillLines(count);
  sink.ValueLines(values);
  sink.ValueLinesBackward(values);
};

// Each needs 0 <= peakIndex < profile.size().
// {0, 1, 3, 2, 0}, peak 2 -> 177 fill lines, the 5 values, 178 fill lines (360 lines).
// A peak on row 180 or beyond gets no leading fill; more than 180 values after the peak, no
// trailing fill.
template <TableSink Sink>
void LayOutS96Table(const LiftProfile& profile, std::ptrdiff_t peakIndex, Sink& sink) {
  const S96Placement fill = PlaceInS96(profile.size(), peakIndex);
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
  sink.ValueLinesBackward(std::span<const double>(profile).subspan(1, peak));
}

// {0, 1, 3, 2, 0}, peak 2 -> 3, 2, 0: from the peak to the last value.
template <TableSink Sink>
void LayOutClosingSide(const LiftProfile& profile, std::ptrdiff_t peakIndex, Sink& sink) {
  const auto peak = static_cast<std::size_t>(peakIndex);
  sink.Reserve(profile.size() - peak);
  sink.ValueLines(std::span<const double>(profile).subspan(peak));
}

}  // namespace liftconv
