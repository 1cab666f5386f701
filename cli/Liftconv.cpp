#include "cli/Liftconv.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "cli/CardCommand.h"
#include "cli/CliOptions.h"
#include "cli/ConvertFile.h"
#include "cli/CurveOutput.h"
#include "cli/Interrupts.h"
#include "cli/OutputPlan.h"
#include "core/Errors.h"
#include "files/DecimalSymbol.h"
#include "files/LiftFile.h"
#include "liftconv/Version.h"
#include "names/Names.h"
#include "text/FailureLine.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

// Files whose outputs are staged, synced with one syncfs and renamed together. Each keeps a
// descriptor per output (three, four with a plot) open until its rename, as an unnamed staged file
// is reached only through it, so a group stays well within the usual limit of 1024.
constexpr std::size_t GroupFiles = 64;

// Figures are made whenever they are printed, checked or shown; with -q alone they would only
// be thrown away.
CurveRequest MakeCurveRequest(const CliOptions& options) {
  CurveRequest request;
  request.writeTables = !options.check;
  request.summarize = !options.quiet || options.check || options.json || options.report;
  request.writePlot = options.plot;
  request.layOutPlot = options.report.has_value();
  request.keepValues = options.report.has_value() && options.reference.has_value();
  request.summary.checkingHeights = options.checkingHeights;
  request.summary.degreesPerLine = options.degreesPerLine;
  if (options.tolerancePercent) request.summary.monotonyTolerance = *options.tolerancePercent / 100;
  request.rig.columns = options.columns;
  request.rig.turn = options.turn;
  request.rig.crankDegrees = options.crankDegrees;
  request.rig.scale = options.scale;
  request.rig.zeroBase = options.zeroBase;
  request.rig.resampleStep = options.resampleStep;
  request.rig.motion = options.motion;
  request.rig.smoothWindow = options.smoothWindow.value_or(1);
  request.rig.maxDeviation = options.maxDeviation;
  return request;
}

// What happened to each file of a call, counted for the exit status and the tally.
struct Tally {
  std::size_t converted = 0;
  std::size_t failed = 0;
  std::size_t warned = 0;   // converted files with a warning
  std::size_t refused = 0;  // failed files that the command line asked too much of
};

class Batch {
 public:
  Batch(const CliOptions& options, std::vector<std::string> bases, CurveRequest request,
        std::ostream& out, std::ostream& err)
      : options_(options),
        bases_(std::move(bases)),
        out_(out),
        err_(err),
        request_(std::move(request)),
        reportFiles_(options.files.size()) {}

  Tally Run(char decimalSymbol) {
    for (std::size_t first = 0; first < options_.files.size(); first += GroupFiles) {
      const std::size_t end = std::min(first + GroupFiles, options_.files.size());
      std::vector<Member> group(end - first);
      for (std::size_t i = first; i < end; ++i) {
        Member& member = group[i - first];
        member.file = i;
        try {
          member.staged = StageLiftFile(options_.files[i], bases_[i], decimalSymbol,
                                        StagedSync::Later, request_);
        } catch (const std::exception&) {
          member.failure = std::current_exception();
        }
      }
      CommitGroup(group);
      for (const Member& member : group) Tell(member);
    }
    return tally_;
  }

  // The --report page's entries, in the order of the files given.
  std::vector<ReportFile> ReportFiles() {
    std::vector<ReportFile> files;
    for (std::optional<ReportFile>& entry : reportFiles_)
      if (entry) files.push_back(std::move(*entry));
    return files;
  }

 private:
  // One file of a group: staged, or failed with the exception that is told once the group is done,
  // so that every file's lines come in the order of the files given.
  struct Member {
    std::size_t file = 0;
    std::optional<StagedConversion> staged;
    std::exception_ptr failure;
  };

  void Tell(const Member& member) {
    if (!member.failure) {
      Converted(member.file, member.staged->conversion);
      return;
    }
    try {
      std::rethrow_exception(member.failure);
    } catch (const std::exception& failure) {
      Fail(member.file, failure);
    }
  }

  void Fail(std::size_t file, const std::exception& failure) {
    const std::string& name = options_.files[file];
    const std::string line = FailureLine(name, failure);
    err_ << line << '\n';
    if (options_.json) out_ << JsonFailed(name, failure) << '\n';
    if (options_.report) reportFiles_[file] = ReportFailed(name, line);
    ++tally_.failed;
    if (dynamic_cast<const RigUsageError*>(&failure) != nullptr) ++tally_.refused;
  }

  // What is told of a file once its outputs have their names (or, checked only, at once).
  void Converted(std::size_t file, const FileConversion& conversion) {
    const std::string& name = options_.files[file];
    ++tally_.converted;
    if (options_.json) {
      out_ << JsonConverted(name, conversion) << '\n';
    } else if (!options_.quiet) {
      if (options_.check) {
        for (const std::string& line : FigureLines(name, *conversion.summary)) out_ << line << '\n';
      } else {
        out_ << SummaryLine(name, conversion) << '\n';
      }
    }
    if (conversion.summary) {
      if (!options_.quiet)
        for (const std::string& line : WarningLines(name, *conversion.summary))
          err_ << line << '\n';
      if (!conversion.summary->warnings.empty()) ++tally_.warned;
    }
    if (options_.report) {
      reportFiles_[file] =
          ReportConverted(name, conversion.summary, conversion.plot, conversion.values,
                          conversion.outputs, file, *options_.report);
    }
  }

  // Every staged byte to disk, then the renames, then each folder that got a name synced once;
  // the signals that end the program wait until the group is all done. A member that fails here
  // gets its failure.
  static void CommitGroup(std::vector<Member>& group) {
    const InterruptsHeld held;
    std::vector<StagedFile*> files;
    for (Member& member : group)
      if (member.staged)
        for (StagedFile& file : member.staged->files) files.push_back(&file);
    if (files.empty()) return;  // all failed, or only checked
    try {
      SyncStagedFiles(files);
    } catch (const std::exception&) {
      for (Member& member : group)
        if (member.staged) member.failure = std::current_exception();
      return;
    }
    std::map<std::string, std::vector<Member*>> byFolder;
    for (Member& member : group) {
      if (!member.staged || member.staged->files.empty()) continue;
      try {
        CommitLiftFile(*member.staged);
        const std::string& target = member.staged->files.back().Target();
        byFolder[SplitPath(target).folder].push_back(&member);
      } catch (const std::exception&) {
        member.failure = std::current_exception();
      }
    }
    for (const auto& [folder, members] : byFolder) {
      try {
        SyncFolderOf(members.front()->staged->files.back().Target());
      } catch (const std::exception&) {
        for (Member* member : members) member->failure = std::current_exception();
      }
    }
  }

  const CliOptions& options_;
  const std::vector<std::string> bases_;
  std::ostream& out_;
  std::ostream& err_;
  const CurveRequest request_;
  std::vector<std::optional<ReportFile>> reportFiles_;  // by the file's place in the call
  Tally tally_;
};

}  // namespace

int RunLiftconv(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  CliOptions options;
  std::vector<std::string> bases;
  CurveRequest request;
  char decimalSymbol = '.';
  try {
    options = ParseArguments(arguments);
    bases = OutputBases(options);
    // --check writes nothing; the card writes no table
    if (!options.check && !options.card) RefuseClashingOutputs(options.files, bases);
    request = MakeCurveRequest(options);
    if (!options.help && !options.version) {
      decimalSymbol = options.decimalSymbol.value_or(UserDecimalSymbol());
      if (options.reference) {
        request.rig.master =
            ReadMaster(*options.reference, decimalSymbol, options.degreesPerLine, request.rig);
        request.rig.masterName = *options.reference;
      }
    }
  } catch (const UsageError& failure) {
    err << "liftconv: " << TerminalText(failure.what())
        << "\nTry 'liftconv --help' for more information.\n";
    err.flush();
    return ExitUsage;
  }

  int status = ExitConverted;
  if (options.help) {
    out << HelpText();
  } else if (options.version) {
    out << "liftconv " << ProgramVersion << '\n';
  } else if (options.card) {
    status = RunCard(options, decimalSymbol, out, err);
  } else {
    // The master as the files were held against it: resampled with them, at their step.
    std::optional<ReportMaster> reportMaster;
    if (options.report && request.rig.master) {
      reportMaster = ReportMaster{
          *options.reference, *request.rig.master, options.maxDeviation,
          request.rig.resampleStep ? request.rig.resampleStep : options.degreesPerLine};
    }
    Batch batch(options, bases, std::move(request), out, err);
    const Tally tally = batch.Run(decimalSymbol);
    if (tally.failed > 0 || (options.check && tally.warned > 0)) status = ExitFailed;
    if (tally.refused > 0) status = ExitUsage;
    if (options.report) {
      try {
        SavePaneText(*options.report,
                     BatchReportHtml(batch.ReportFiles(), options.checkingHeights, reportMaster));
      } catch (const std::exception& failure) {
        err << FailureLine(*options.report, failure) << '\n';
        status = ExitFailed;
      }
    }
    if (options.files.size() > 1 && !options.quiet)
      err << tally.converted << " converted, " << tally.failed << " failed\n";
  }
  // Output that could not be written is a failure too, told where it still can be.
  if (!out.flush()) {
    status = ExitFailed;
    err << "liftconv: standard output could not be written\n";
  }
  if (!err.flush()) status = ExitFailed;
  return status;
}

}  // namespace liftconv
