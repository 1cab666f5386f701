/*
 * Runs one correction from parsed options to exit status. The output names are settled first and
 * held against every input, then MakeCorrection reads and computes, warnings go to `err`, and the
 * files are saved. The result is printed to `out` last, as JSON or as text, so a failed save
 * reports no next table. With --check the same path runs without the name check and the save.
 */
#include "cli/CorrectCommand.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/ConvertFile.h"
#include "cli/CurveOutput.h"
#include "cli/ExitStatus.h"
#include "cli/MasterFile.h"
#include "cli/OutputPlan.h"
#include "core/ValueText.h"
#include "files/LiftFile.h"
#include "names/Names.h"
#include "plot/PlotSvg.h"
#include "run/CorrectionRun.h"
#include "settings/SettingWords.h"
#include "text/FailureLine.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

using Json = nlohmann::ordered_json;

// The outputs of BASE: the three tables, and the plot with --plot.
std::vector<WrittenOutput> Outputs(const CliOptions& options) {
  // The tables take places 0 to 2 and the plot place 3. SaveOutputs relies on this: it pairs the
  // first three with the table texts and takes a fourth entry for the plot.
  std::vector<WrittenOutput> outputs;
  if (!options.outputBase) return outputs;  // only checked
  const std::array<std::string, 3> names = OutputNames(*options.outputBase);
  for (std::size_t i = 0; i < names.size(); ++i) outputs.push_back({TableSuffixes[i], names[i]});
  if (options.plot) outputs.push_back({PlotSuffix, OutputName(*options.outputBase, PlotSuffix)});
  return outputs;
}

// The next table's files, staged, then named back to back: all or nothing.
void SaveOutputs(const CliOptions& options, const CorrectionRun& run,
                 const std::vector<WrittenOutput>& outputs) {
  // Needs a base name and at least the three table entries; the text order here matches the suffix
  // order in Outputs.
  const LiftTexts& texts = run.next.texts;
  const std::string* tables[] = {&texts.OpeningSide, &texts.ClosingSide, &texts.S96Table};
  std::vector<StagedFile> files;
  files.reserve(outputs.size());
  for (std::size_t i = 0; i < 3; ++i) files.emplace_back(outputs[i].name, *tables[i]);
  if (outputs.size() > 3)
    files.emplace_back(outputs[3].name,
                       PlotSvgDocument(run.Drawing(*options.outputBase +
                                                   ": the correction toward " + run.files.master)));
  // Two loops, so that a failure in any NameTemporary comes before the first Commit.
  for (StagedFile& file : files) file.NameTemporary();
  for (StagedFile& file : files) file.Commit();
  // All outputs share one BASE and so one folder; a single sync covers them.
  SyncFolderOf(outputs.front().name);
}

// "next table: 360 values, peak 9.9612345678 on line 181 -> next.OPN, next.CLS, next.S96"
std::string NextLine(const CorrectionRun& run, const std::vector<WrittenOutput>& outputs,
                     bool written) {
  const PaneConversion& next = run.next;
  std::string line = "next table: " + std::to_string(next.valueCount) + " values, peak " +
                     FormatLiftValue(next.profile[next.peakIndex]) + " on line " +
                     std::to_string(next.peakIndex + 1);
  if (!written) return line + " (not written)";
  for (std::size_t i = 0; i < outputs.size(); ++i)
    line += (i == 0 ? " -> " : ", ") + QuotedName(outputs[i].name);
  return line;
}

Json RunJson(const CorrectionRun& run, const std::vector<WrittenOutput>& outputs, bool written) {
  // A missing ground file becomes null, so the key is present in each object.
  Json j = {{"master", JsonText(run.files.master)},
            {"ground", run.files.ground ? Json(JsonText(*run.files.ground)) : Json()},
            {"outcome", written ? "corrected" : "checked"}};
  // Merges the correction's members into the top level, where a key of the same name would replace
  // the one above.
  j.update(CorrectionJson(run.correction, run.files.lobes));
  const PaneConversion& next = run.next;
  j["next"] = {{"values", next.valueCount},
               {"peak_line", next.peakIndex + 1},
               {"peak_text", FormatLiftValue(next.profile[next.peakIndex])}};
  // The warnings of all lobes go into one flat list, each naming its file. `run.lobes` and
  // `run.files.lobes` must run in step, as one index reads both.
  Json warnings = Json::array();
  for (std::size_t k = 0; k < run.lobes.size(); ++k)
    for (const LiftWarning& w : run.lobes[k].warnings)
      warnings.push_back(
          {{"file", JsonText(run.files.lobes[k])}, {"line", w.line}, {"message", w.message}});
  j["warnings"] = std::move(warnings);
  // Stays an empty array, not null, after a check.
  Json names = Json::array();
  if (written)
    for (const WrittenOutput& output : outputs) names.push_back(JsonText(output.name));
  j["outputs"] = std::move(names);
  return j;
}

}  // namespace

int RunCorrect(const CliOptions& options, char decimalSymbol, std::ostream& out,
               std::ostream& err) {
  // `reference` must hold a value by now, and so must `outputBase` unless --check is given.
  const CorrectionFiles files{*options.reference, options.ground, options.files};
  const std::vector<WrittenOutput> outputs = Outputs(options);
  const bool write = !options.check;
  // Done before anything is read or written, so that a clash of names costs no work and leaves the
  // inputs as they are.
  if (write) {
    std::vector<std::string> read = {files.master};
    if (files.ground) read.push_back(*files.ground);
    read.insert(read.end(), files.lobes.begin(), files.lobes.end());
    std::vector<std::string> written;
    for (const WrittenOutput& output : outputs) written.push_back(output.name);
    try {
      RefuseOutputsOverInputs(written, read);
    } catch (const UsageError& failure) {
      err << "liftconv: " << TerminalText(failure.what()) << '\n';
      return ExitUsage;
    }
  }

  CorrectionRun run;
  try {
    // Reading goes through ReadLiftText, so "-" stands for standard input here as in a plain
    // conversion.
    run = MakeCorrection(files, ReadLiftText, decimalSymbol, options);
  } catch (const LobeFileFailure& failure) {
    return TellLobeFileFailure(failure, err);
  } catch (const CorrectionError& refusal) {
    // A refusal that can be tied to one file is reported under that file's name, otherwise under
    // the program's.
    const std::optional<std::string> file = CorrectionFile(refusal, files);
    if (file)
      err << FailureLine(*file, refusal) << '\n';
    else
      err << "liftconv: " << TerminalText(refusal.what()) << '\n';
    return ExitFailed;
  }

  // Counted even with --quiet, which hides the lines but must not change the exit status of a
  // check.
  bool warned = false;
  for (std::size_t k = 0; k < run.lobes.size(); ++k) {
    warned = warned || !run.lobes[k].warnings.empty();
    if (!options.quiet)
      for (const std::string& line : WarningLines(files.lobes[k], run.lobes[k]))
        err << line << '\n';
  }
  if (write) {
    try {
      SaveOutputs(options, run, outputs);
    } catch (const std::exception& failure) {
      err << FailureLine(*options.outputBase, failure) << '\n';
      return ExitFailed;
    }
  }
  // JSON is printed with --quiet too; only the text form is silenced. The dump is one line, and
  // bytes that are not valid UTF-8 are replaced where the default handler would throw.
  if (options.json) {
    out << RunJson(run, outputs, write).dump(-1, ' ', false, Json::error_handler_t::replace)
        << '\n';
  } else if (!options.quiet) {
    for (const std::string& line : run.Lines()) out << line << '\n';
    out << NextLine(run, outputs, write) << '\n';
  }
  // Warnings fail a check only. A run that wrote its files returns ExitConverted with or without
  // them.
  return options.check && warned ? ExitFailed : ExitConverted;
}

}  // namespace liftconv
