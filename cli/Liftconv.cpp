#include "cli/Liftconv.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/ConvertFile.h"
#include "cli/Interrupts.h"
#include "cli/OutputPlan.h"
#include "core/Errors.h"
#include "files/DecimalSymbol.h"
#include "liftconv/Version.h"

namespace liftconv {
namespace {

// Files whose outputs are staged, synced with one syncfs and renamed together. Each keeps three
// descriptors open until the sync, so a group stays well within the usual limit of 1024.
constexpr std::size_t GroupFiles = 64;

// What happened to each file of a call, counted for the exit status and the tally.
struct Tally {
  std::size_t converted = 0;
  std::size_t failed = 0;
};

class Batch {
 public:
  Batch(const CliOptions& options, std::vector<std::string> bases, std::ostream& out,
        std::ostream& err)
      : options_(options), bases_(std::move(bases)), out_(out), err_(err) {}

  Tally Run(char decimalSymbol) {
    for (std::size_t first = 0; first < options_.files.size(); first += GroupFiles) {
      const std::size_t end = std::min(first + GroupFiles, options_.files.size());
      std::vector<std::pair<std::size_t, StagedConversion>> group;
      for (std::size_t i = first; i < end; ++i) {
        try {
          group.emplace_back(
              i, StageLiftFile(options_.files[i], bases_[i], decimalSymbol, StagedSync::Later));
        } catch (const std::exception& failure) {
          Fail(i, failure);
        }
      }
      CommitGroup(group);
    }
    return tally_;
  }

 private:
  void Fail(std::size_t file, const std::exception& failure) {
    err_ << FailureLine(options_.files[file], failure) << '\n';
    ++tally_.failed;
  }

  // Every staged byte to disk, then the renames, then each folder that got a name synced once;
  // the signals that end the program wait until the group is all done.
  void CommitGroup(std::vector<std::pair<std::size_t, StagedConversion>>& group) {
    if (group.empty()) return;
    const InterruptsHeld held;
    std::vector<StagedFile*> files;
    for (auto& [index, staged] : group)
      for (StagedFile& file : staged.files) files.push_back(&file);
    try {
      SyncStagedFiles(files);
    } catch (const std::exception& failure) {
      for (const auto& entry : group) Fail(entry.first, failure);
      return;
    }
    std::map<std::string, std::vector<std::size_t>> byFolder;  // folder -> places in the group
    std::vector<bool> committed(group.size(), false);
    for (std::size_t k = 0; k < group.size(); ++k) {
      try {
        CommitLiftFile(group[k].second);
        committed[k] = true;
        const std::string& target = group[k].second.files.back().Target();
        byFolder[target.substr(0, target.rfind('/') + 1)].push_back(k);
      } catch (const std::exception& failure) {
        Fail(group[k].first, failure);
      }
    }
    for (const auto& [folder, members] : byFolder) {
      try {
        SyncFolderOf(group[members.front()].second.files.back().Target());
      } catch (const std::exception& failure) {
        for (const std::size_t k : members) {
          committed[k] = false;
          Fail(group[k].first, failure);
        }
      }
    }
    for (std::size_t k = 0; k < group.size(); ++k) {
      if (!committed[k]) continue;
      ++tally_.converted;
      if (!options_.quiet)
        out_ << SummaryLine(options_.files[group[k].first], group[k].second.report) << '\n';
    }
  }

  const CliOptions& options_;
  const std::vector<std::string> bases_;
  std::ostream& out_;
  std::ostream& err_;
  Tally tally_;
};

}  // namespace

int RunLiftconv(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  CliOptions options;
  std::vector<std::string> bases;
  try {
    options = ParseArguments(arguments);
    bases = OutputBases(options);
    RefuseClashingOutputs(options.files, bases);
  } catch (const UsageError& failure) {
    err << "liftconv: " << EscapeControls(failure.what())
        << "\nTry 'liftconv --help' for more information.\n";
    err.flush();
    return ExitUsage;
  }

  int status = ExitConverted;
  if (options.help) {
    out << HelpText();
  } else if (options.version) {
    out << "liftconv " << ProgramVersion << '\n';
  } else {
    const char decimalSymbol = options.decimalSymbol.value_or(UserDecimalSymbol());
    const Tally tally = Batch(options, bases, out, err).Run(decimalSymbol);
    if (tally.failed > 0) status = ExitFailed;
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
