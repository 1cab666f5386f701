/*
 * Turns one lift file's text into tables, figures and a plot, then puts the outputs in place in
 * two steps. StageLiftFile reads and converts the text, takes the summary and the plot from that
 * one conversion, and stages the files; CommitLiftFile must come after it to give them their
 * names. ConvertLiftFile chains the two for a single file. SummaryLine then words the result,
 * which needs a request that had `summarize` set.
 */
#include "cli/ConvertFile.h"

#include <unistd.h>

#include <functional>
#include <system_error>
#include <thread>

#include "curve/RigSummary.h"
#include "names/Names.h"
#include "plot/PlotSvg.h"
#include "plot/RigPlot.h"
#include "rig/RigConversion.h"
#include "rig/RigTurn.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

// A text from which its conversion is worth two threads: a thread costs some tens of
// microseconds, a megabyte of lines some milliseconds.
constexpr std::size_t TwoThreadText = std::size_t{1} << 20;

// `second` on a thread of its own while `first` runs here; one after the other when no thread
// can be had.
void RunOnTwoThreads(const std::function<void()>& first, const std::function<void()>& second) {
  // Neither function may let an exception out while the helper runs: one leaving `second` on its
  // thread, or leaving `first` before the join, would end the program.
  std::thread helper;
  try {
    // The try holds the thread's start alone. When that throws, `second` has not begun, so running
    // both in the handler still runs each once.
    helper = std::thread(second);
  } catch (const std::system_error&) {
    first();
    second();
    return;
  }
  first();
  helper.join();
}

}  // namespace

std::string ReadLiftText(const std::string& fileName) {
  if (fileName == StandardInputName) return ReadPaneText(STDIN_FILENO);
  return ReadPaneText(fileName);
}

RigConversion ConvertLiftText(const std::string& text, char decimalSymbol,
                              const CurveRequest& request) {
  // The size is counted in bytes, and a text of exactly 1048576 already gets two threads.
  // Exceptions not caught below pass through unchanged, to be worded by the caller.
  try {
    return ConvertRigText(text, decimalSymbol, request.summary.degreesPerLine, request.rig,
                          text.size() >= TwoThreadText ? RunBoth(RunOnTwoThreads) : RunBoth());
  } catch (const ResampleStepError& failure) {
    throw RigUsageError(std::string("option '--resample': ") + failure.what());
  } catch (const CurveSpanError& failure) {
    throw RigUsageError(std::string("option '--degrees-per-line': ") + failure.what());
  } catch (const ScaleError& failure) {
    throw RigUsageError(std::string("option '--scale': ") + failure.what());
  } catch (const UnevenAnglesError& failure) {
    throw RigUsageError(std::string(failure.what()) + ": add --resample STEP");
  } catch (const TurnError& failure) {
    // What would mend it, and never what is already given.
    std::string mend;
    // At most one of the three hints applies. For NotEveryDegree, no step asks for --resample 1, a
    // step of 0.5 asks for 1 in its place, and a step of 1 adds nothing.
    if (failure.Reason() == TurnError::Why::NotEveryDegree && !request.rig.resampleStep)
      mend = ": add --resample 1 (with --degrees-per-line or --columns)";
    if (failure.Reason() == TurnError::Why::NotEveryDegree && request.rig.resampleStep &&
        *request.rig.resampleStep != 1)
      mend = ": resample with --resample 1";
    if (failure.Reason() == TurnError::Why::MoreThanATurn && !request.rig.crankDegrees)
      mend = ": if the angles are crank degrees, add --crank-degrees";
    throw RigUsageError(std::string("option '--turn': ") + failure.what() + mend);
  }
}

StagedConversion StageLiftFile(const std::string& fileName, const std::string& outputBase,
                               char decimalSymbol, StagedSync sync, const CurveRequest& request) {
  // The text goes as soon as its values are read; only the tables stay to be written. Resampled,
  // the tables are built from the new values, and the values read stay for the checks.
  const RigConversion conversion = ConvertLiftText(ReadLiftText(fileName), decimalSymbol, request);

  StagedConversion staged;
  FileConversion& result = staged.conversion;
  // The summary comes before the plot because the plot's options take the master from it; without
  // a summary the plot gets no master.
  if (request.summarize) result.summary = SummarizeRig(conversion, request.summary, request.rig);
  if (request.writePlot || request.layOutPlot) {
    result.plot = LayOutPlot(
        conversion.tables.profile, static_cast<std::ptrdiff_t>(conversion.tables.peakIndex),
        RigPlotOptions(fileName, conversion, request.summary, request.rig,
                       result.summary ? result.summary->master : std::nullopt));
  }
  if (request.keepValues) result.values = conversion.tables.profile;
  // For a file only checked, `outputs` and `files` stay empty, even if a plot was laid out above.
  if (!request.writeTables) return staged;

  result.tablesWritten = true;
  const LiftTexts& texts = conversion.tables.texts;
  // One index picks the text, the suffix and the name below, so this order must stay that of
  // TableSuffixes and OutputNames.
  const std::string* tableTexts[] = {&texts.OpeningSide, &texts.ClosingSide, &texts.S96Table};
  const std::array<std::string, 3> names = OutputNames(outputBase);
  // Room for the plot too, so that adding it does not move the files already staged.
  staged.files.reserve(names.size() + 1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    result.outputs.push_back({TableSuffixes[i], names[i]});
    staged.files.emplace_back(names[i], *tableTexts[i], sync);
  }
  // The layout is present here: writePlot also made the branch above fill `result.plot`.
  if (request.writePlot) {
    result.outputs.push_back({PlotSuffix, OutputName(outputBase, PlotSuffix)});
    staged.files.emplace_back(result.outputs.back().name, PlotSvgDocument(*result.plot), sync);
  }
  return staged;
}

void CommitLiftFile(StagedConversion& staged) {
  for (StagedFile& file : staged.files) file.Commit();
}

FileConversion ConvertLiftFile(const std::string& fileName, const std::string& outputBase,
                               char decimalSymbol, const CurveRequest& request) {
  StagedConversion staged =
      StageLiftFile(fileName, outputBase, decimalSymbol, StagedSync::Now, request);
  CommitLiftFile(staged);
  // A member of a local is not moved by itself on return; without the move the profile and plot
  // would be copied.
  return std::move(staged.conversion);
}

std::string SummaryLine(std::string_view fileName, const FileConversion& conversion) {
  const LiftSummary& s = *conversion.summary;
  std::string line = QuotedName(fileName) + ": " + std::to_string(s.valueCount) +
                     (s.valueCount == 1 ? " value" : " values") + ", peak " + s.peakText + " " +
                     OnPlaceText(s.peak) + " ->";
  for (std::size_t i = 0; i < conversion.outputs.size(); ++i)
    line += (i == 0 ? " " : ", ") + QuotedName(conversion.outputs[i].name);
  return line;
}

}  // namespace liftconv
