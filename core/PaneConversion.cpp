#include "core/PaneConversion.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/Errors.h"
#include "core/LiftTables.h"
#include "core/PaneLines.h"

namespace liftconv {
namespace {

std::size_t LineCount(std::string_view paneText) {
  return static_cast<std::size_t>(std::count(paneText.begin(), paneText.end(), '\n')) + 1;
}

// The values of the text's lines, with room for `room` values in all.
LiftProfile ReadValues(std::string_view paneText, char decimalSymbol, std::size_t room) {
  LiftProfileBuilder builder(decimalSymbol);
  builder.Reserve(room);
  ForEachPaneLine(paneText, [&builder](std::string_view line) { builder.Add(line); });
  return builder.Take();
}

// The tables of the values read, their work halved through `runBoth` when it is given; without
// texts when they are not wanted.
PaneConversion WithTables(LiftProfile profile, const RunBoth* runBoth, bool withTexts = true) {
  const std::ptrdiff_t peakIndex = RequirePeak(profile);
  if (!withTexts) {
    return PaneConversion{profile.size(), static_cast<std::size_t>(peakIndex), LiftTexts{},
                          std::move(profile)};
  }
  LiftTexts texts = runBoth != nullptr ? BuildLiftTexts(profile, peakIndex, *runBoth)
                                       : BuildLiftTexts(profile, peakIndex);
  return PaneConversion{profile.size(), static_cast<std::size_t>(peakIndex), std::move(texts),
                        std::move(profile)};
}

// The values of the text's lines, read in two chunks through `runBoth`.
LiftProfile ReadValuesOnBoth(std::string_view paneText, char decimalSymbol,
                             const RunBoth& runBoth) {
  // Every CR LF is a line break (two cannot overlap), so the lines of the two chunks are the
  // text's lines.
  const std::size_t middle = paneText.find(LineBreak, paneText.size() / 2);
  const std::size_t split =
      middle == std::string_view::npos ? paneText.size() : middle + LineBreak.size();
  const std::string_view head = paneText.substr(0, split);
  const std::string_view tail = paneText.substr(split);
  LiftProfile profile;
  LiftProfile tailValues;
  std::exception_ptr headFailure;
  std::exception_ptr tailFailure;
  runBoth(
      [&] {
        try {
          profile = ReadValues(head, decimalSymbol, LineCount(paneText));
        } catch (...) {
          headFailure = std::current_exception();
        }
      },
      [&] {
        try {
          tailValues = ReadValues(tail, decimalSymbol, LineCount(tail));
        } catch (...) {
          tailFailure = std::current_exception();
        }
      });
  if (headFailure) std::rethrow_exception(headFailure);
  if (tailFailure) {
    try {
      std::rethrow_exception(tailFailure);
    } catch (Exception& failure) {
      // The head read whole, so its lines come before the tail's.
      if (failure.LineIndex() != Exception::NoLine)
        failure.SetLineIndex(failure.LineIndex() + static_cast<std::ptrdiff_t>(profile.size()));
      throw;
    }
  }
  profile.insert(profile.end(), tailValues.begin(), tailValues.end());
  return profile;
}

}  // namespace

PaneConversion ConvertPaneText(std::string_view paneText, char decimalSymbol) {
  return WithTables(ReadValues(paneText, decimalSymbol, LineCount(paneText)), nullptr);
}

PaneConversion ConvertPaneText(std::string_view paneText, char decimalSymbol,
                               const RunBoth& runBoth) {
  return WithTables(ReadValuesOnBoth(paneText, decimalSymbol, runBoth), &runBoth);
}

PaneConversion ConvertPaneValues(std::string_view paneText, char decimalSymbol,
                                 const RunBoth& runBoth) {
  LiftProfile profile = runBoth ? ReadValuesOnBoth(paneText, decimalSymbol, runBoth)
                                : ReadValues(paneText, decimalSymbol, LineCount(paneText));
  return WithTables(std::move(profile), nullptr, false);
}

}  // namespace liftconv
