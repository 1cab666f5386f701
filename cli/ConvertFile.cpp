#include "cli/ConvertFile.h"

#include <unistd.h>

#include <functional>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "cam/ContourFiles.h"
#include "core/LiftTexts.h"
#include "names/Names.h"
#include "plot/PlotSvg.h"
#include "settings/SettingWords.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

// A text from which its conversion is worth two threads: a thread costs some tens of
// microseconds, a megabyte of lines some milliseconds.
constexpr std::size_t TwoThreadText = std::size_t{1} << 20;

// `second` on a thread of its own while `first` runs here; one after the other when no thread
// can be had.
void RunOnTwoThreads(const std::function<void()>& first, const std::function<void()>& second) {
  std::thread helper;
  try {
    helper = std::thread(second);
  } catch (const std::system_error&) {
    first();
    second();
    return;
  }
  first();
  helper.join();
}

// A text whose tables are written a piece at a time rather than held whole (WriteLiftText): from
// where the fresh memory of whole tables costs more than formatting the shared lines twice.
constexpr std::size_t StreamedText = std::size_t{1} << 20;

// The staged tables of a conversion made without texts, in the order of OutputNames: the S96
// table on a thread of its own while the two sides, which hold as many lines together, are staged
// here. Each table formats its own lines through its own reused buffer.
void StageStreamedTables(const PaneConversion& tables, const std::array<std::string, 3>& names,
                         StagedSync sync, std::vector<StagedFile>& files) {
  const auto peak = static_cast<std::ptrdiff_t>(tables.peakIndex);
  const auto stage = [&](std::size_t i, LiftTable table) {
    return StagedFile(
        names[i],
        [&](const std::function<void(std::string_view)>& write) {
          WriteLiftText(tables.profile, peak, table, write);
        },
        sync);
  };
  std::optional<StagedFile> opening;
  std::optional<StagedFile> closing;
  std::optional<StagedFile> s96;
  RunBothOrFail(
      RunOnTwoThreads,
      [&] {
        opening.emplace(stage(0, LiftTable::OpeningSide));
        closing.emplace(stage(1, LiftTable::ClosingSide));
      },
      [&] { s96.emplace(stage(2, LiftTable::S96Table)); });
  files.push_back(std::move(*opening));
  files.push_back(std::move(*closing));
  files.push_back(std::move(*s96));
}

}  // namespace

std::string ReadLiftText(const std::string& fileName) {
  if (fileName == StandardInputName) return ReadPaneText(STDIN_FILENO);
  return ReadPaneText(fileName);
}

StagedConversion StageLiftFile(const std::string& fileName, const std::string& outputBase,
                               char decimalSymbol, StagedSync sync, const CurveRequest& request) {
  // The text goes as soon as its values are read; only the tables stay to be written. Resampled,
  // the tables are built from the new values, and the values read stay for the checks. A large
  // file's tables go to their files a piece at a time, never held whole.
  bool streamed = false;
  LobeRun lobe = [&] {
    const std::string text = ReadLiftText(fileName);
    streamed = request.writeTables && text.size() >= StreamedText;
    LobeRequest lobeRequest = request.lobe;
    if (streamed) lobeRequest.rig.holdTexts = false;
    lobeRequest.plot =
        lobeRequest.plot || request.writePlot;  // the plot written is the one laid out
    try {
      return ConvertLobe(text, decimalSymbol, fileName, lobeRequest,
                         text.size() >= TwoThreadText ? RunBoth(RunOnTwoThreads) : RunBoth());
    } catch (const SettingFault& fault) {
      throw RigUsageError(OptionWords(WordsOf(fault)));
    }
  }();
  const RigConversion& conversion = lobe.conversion;

  StagedConversion staged;
  FileConversion& result = staged.conversion;
  result.summary = std::move(lobe.summary);
  result.plot = std::move(lobe.plot);
  result.cam = std::move(lobe.cam);
  if (request.keepValues) result.values = conversion.tables.profile;
  result.decimalCommaLine = conversion.decimalCommaLine;
  if (!request.writeTables) return staged;

  result.tablesWritten = true;
  const std::array<std::string, 3> names = OutputNames(outputBase);
  for (std::size_t i = 0; i < names.size(); ++i)
    result.outputs.push_back({TableSuffixes[i], names[i]});
  staged.files.reserve(names.size() + 1);
  if (streamed) {
    StageStreamedTables(conversion.tables, names, sync, staged.files);
  } else {
    const LiftTexts& texts = conversion.tables.texts;
    const std::string* tableTexts[] = {&texts.OpeningSide, &texts.ClosingSide, &texts.S96Table};
    for (std::size_t i = 0; i < names.size(); ++i)
      staged.files.emplace_back(names[i], *tableTexts[i], sync);
  }
  if (request.writeContour && result.cam) {
    result.outputs.push_back({ContourTableSuffix, OutputName(outputBase, ContourTableSuffix)});
    staged.files.emplace_back(result.outputs.back().name, ContourCsv(*result.cam), sync);
    result.outputs.push_back({ContourDrawingSuffix, OutputName(outputBase, ContourDrawingSuffix)});
    staged.files.emplace_back(result.outputs.back().name, ContourDxf(*result.cam), sync);
  }
  if (request.writePlot) {
    result.outputs.push_back({PlotSuffix, OutputName(outputBase, PlotSuffix)});
    staged.files.emplace_back(result.outputs.back().name, PlotSvgDocument(*result.plot), sync);
  }
  return staged;
}

void CommitLiftFile(StagedConversion& staged) {
  // Every output named first, so that nothing but the renames stands between the first table
  // taking its name and the last: a kill then finds the file's outputs all old or all new but in
  // that short stretch. A name that cannot be had leaves every output as it was.
  for (StagedFile& file : staged.files) file.NameTemporary();
  for (StagedFile& file : staged.files) file.Commit();
}

FileConversion ConvertLiftFile(const std::string& fileName, const std::string& outputBase,
                               char decimalSymbol, const CurveRequest& request) {
  StagedConversion staged =
      StageLiftFile(fileName, outputBase, decimalSymbol, StagedSync::Now, request);
  CommitLiftFile(staged);
  return std::move(staged.conversion);
}

std::string SummaryLine(std::string_view fileName, const FileConversion& conversion) {
  const LiftSummary& s = *conversion.summary;
  std::string line = QuotedName(fileName) + ": " + std::to_string(s.valueCount) +
                     (s.valueCount == 1 ? " value" : " values") + ", peak " + s.peakText +
                     " on line " + std::to_string(s.peakLine) + " ->";
  for (std::size_t i = 0; i < conversion.outputs.size(); ++i)
    line += (i == 0 ? " " : ", ") + QuotedName(conversion.outputs[i].name);
  return line;
}

}  // namespace liftconv
