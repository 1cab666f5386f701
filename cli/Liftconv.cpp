#include "cli/Liftconv.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/CamshaftCommand.h"
#include "cli/CardCommand.h"
#include "cli/CliOptions.h"
#include "cli/ConvertFile.h"
#include "cli/CorrectCommand.h"
#include "cli/CurveOutput.h"
#include "cli/Interrupts.h"
#include "cli/OutputPlan.h"
#include "core/Errors.h"
#include "files/DecimalSymbol.h"
#include "files/LiftFile.h"
#include "liftconv/Version.h"
#include "names/Names.h"
#include "settings/BashCompletion.h"
#include "settings/OptionHelp.h"
#include "settings/SettingTable.h"
#include "text/FailureLine.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

// Files whose outputs are staged, synced and renamed together. Each keeps a descriptor per output
// (three, four with a plot) open until its rename, as an unnamed staged file is reached only
// through it, so the two groups open at once (one syncing, the next staging) stay well within the
// usual limit of 1024.
constexpr std::size_t GroupFiles = 64;

// Figures are made whenever they are printed, checked or shown; with -q alone they would only
// be thrown away.
CurveRequest MakeCurveRequest(const CliOptions& options) {
  CurveRequest request;
  request.writeTables = !options.check;
  request.writePlot = options.plot;
  request.writeContour = options.cam.contour;
  request.keepValues = options.report.has_value() && options.reference.has_value();
  request.lobe = {options.summary, options.rig,
                  !options.quiet || options.check || options.json || options.report,
                  options.plot || options.report, options.cam};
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

  // While one group's bytes go to disk, the next group is converted and staged: the wait for the
  // device overlaps the work of the files after it. The lines of each group are told once its
  // outputs have their names, in the order of the files given.
  Tally Run(char decimalSymbol) {
    std::unique_ptr<Group> previous;
    for (std::size_t first = 0; first < options_.files.size(); first += GroupFiles) {
      const std::size_t end = std::min(first + GroupFiles, options_.files.size());
      auto group = std::make_unique<Group>();
      group->members.resize(end - first);
      for (std::size_t i = first; i < end; ++i) {
        Member& member = group->members[i - first];
        member.file = i;
        try {
          member.staged = StageLiftFile(options_.files[i], bases_[i], decimalSymbol,
                                        StagedSync::Later, request_);
        } catch (const std::exception&) {
          member.failure = std::current_exception();
        }
      }
      group->StartSync();
      if (previous) Finish(*previous);
      previous = std::move(group);
    }
    if (previous) Finish(*previous);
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
        if (conversion.cam)
          for (const std::string& line : CamFigureLines(name, *conversion.cam))
            out_ << line << '\n';
      } else {
        out_ << SummaryLine(name, conversion) << '\n';
      }
    }
    if (conversion.decimalCommaLine && !options_.quiet)
      err_ << DecimalCommaNote(name, *conversion.decimalCommaLine) << '\n';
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

  // The outputs of a group of files, synced together on a thread of their own.
  struct Group {
    std::vector<Member> members;
    std::thread syncing;
    std::exception_ptr syncFailure;
    bool staged = false;  // some member has files to sync and name

    Group() = default;
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    ~Group() {
      if (syncing.joinable()) syncing.join();
    }

    // The sync's thread holds the interrupts back for good, so that a signal is always handled
    // on the thread that renames, which holds it back until its group has all its names.
    void StartSync() {
      std::vector<StagedFile*> files;
      for (Member& member : members)
        if (member.staged)
          for (StagedFile& file : member.staged->files) files.push_back(&file);
      if (files.empty()) return;  // all failed, or only checked
      staged = true;
      const auto sync = [this, files] {
        try {
          SyncStagedFiles(files);
        } catch (const std::exception&) {
          syncFailure = std::current_exception();
        }
      };
      try {
        const InterruptsHeld held;
        syncing = std::thread(sync);
      } catch (const std::system_error&) {
        sync();  // no thread to be had: the group waits for its sync here
      }
    }
  };

  // Once the group's bytes are on disk: the renames, each file's back to back, then each folder
  // that got a name synced once, and the group's lines. The signals that end the program wait
  // until the group has all its names. A member that fails here gets its failure.
  void Finish(Group& group) {
    if (group.syncing.joinable()) group.syncing.join();
    if (group.staged) Commit(group);
    for (const Member& member : group.members) Tell(member);
  }

  static void Commit(Group& group) {
    const InterruptsHeld held;
    if (group.syncFailure) {
      for (Member& member : group.members)
        if (member.staged) member.failure = group.syncFailure;
      return;
    }
    std::map<std::string, std::vector<Member*>> byFolder;
    for (Member& member : group.members) {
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
    // With no decimal symbol given, a comma inside a field between semicolons or tabs is one.
    if (!options.decimalSymbol) options.rig.decimalCommas = DecimalCommas::Read;
    bases = OutputBases(options);
    RefuseUnsafeOutputs(options, bases);
    request = MakeCurveRequest(options);
    if (!options.help && !options.version && !options.completion) {
      decimalSymbol = options.decimalSymbol.value_or(UserDecimalSymbol());
      // A correction reads its master with the rest of its files; a camshaft's master is a
      // shaft, read with it.
      if (options.reference && !options.correct && !options.camshaft)
        request.lobe.rig.master = ReadMaster(*options.reference, decimalSymbol, options);
    }
  } catch (const UsageError& failure) {
    err << "liftconv: " << TerminalText(failure.what()) << "\nTry 'liftconv "
        << LongOption(Setting::Help) << "' for more information.\n";
    err.flush();
    return ExitUsage;
  }

  int status = ExitConverted;
  if (options.help) {
    out << HelpText();
  } else if (options.version) {
    out << "liftconv " << ProgramVersion << '\n';
  } else if (options.completion) {
    out << BashCompletion();
  } else if (options.card) {
    status = RunCard(options, decimalSymbol, out, err);
  } else if (options.correct) {
    status = RunCorrect(options, decimalSymbol, out, err);
  } else if (options.camshaft) {
    status = RunCamshaft(options, decimalSymbol, out, err);
  } else {
    // The master as the files were held against it: resampled with them, at their step.
    std::optional<ReportMaster> reportMaster;
    const RigRequest& rig = request.lobe.rig;
    if (options.report && rig.master) {
      reportMaster =
          ReportMaster{*options.reference, *rig.master, rig.maxDeviation,
                       rig.resampleStep ? rig.resampleStep : options.summary.degreesPerLine};
    }
    Batch batch(options, bases, std::move(request), out, err);
    const Tally tally = batch.Run(decimalSymbol);
    if (tally.failed > 0 || (options.check && tally.warned > 0)) status = ExitFailed;
    if (tally.refused > 0) status = ExitUsage;
    if (options.report) {
      try {
        SavePaneText(
            *options.report,
            BatchReportHtml(batch.ReportFiles(), options.summary.checkingHeights, reportMaster));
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
