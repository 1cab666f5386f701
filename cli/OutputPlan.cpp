#include "cli/OutputPlan.h"

#include <map>
#include <optional>

#include "cam/ContourFiles.h"
#include "files/PathNames.h"
#include "names/Names.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

// "dir/name" -> {"dir/", "name"}, "name" -> {".", "name"}: a folder to resolve.
PathParts SplitFolder(const std::string& path) {
  PathParts parts = SplitPath(path);
  if (parts.folder.empty()) parts.folder = ".";
  return parts;
}

bool EndsInSeparator(const std::string& path) {
  return !path.empty() && LastSeparator(path) == path.size() - 1;
}

// A last component that names a folder, not a file: the outputs would be hidden files in it.
bool NamesAFolder(const std::string& path) {
  const std::string name = SplitPath(path).name;
  return name.empty() || name == "." || name == "..";
}

// Names compared as the file system sees them: each folder's real path (symbolic links and "."
// resolved, once per folder) and the last component; a folder that does not exist is taken as
// written.
class NameKeys {
 public:
  std::string operator()(const std::string& path) {
    const auto [folder, name] = SplitFolder(path);
    auto [real, added] = realFolders_.try_emplace(folder);
    if (added) real->second = RealFolderPath(folder);
    return SameFileKey(real->second + "/" + name);
  }

 private:
  std::map<std::string, std::string> realFolders_;
};

const char* const TableRoles[] = {"the opening side", "the closing side", "the S96 table"};
static_assert(std::size(TableRoles) == TableSuffixes.size());

std::string Named(const CallFile& file) {
  return file.role + " " + QuotedName(file.name);
}

// A path's key for comparing files: its folder's real path and its name as the system compares
// names.
std::string FileKey(const std::string& path) {
  const auto [folder, name] = SplitFolder(path);
  return SameFileKey(RealFolderPath(folder) + "/" + name);
}

}  // namespace

std::vector<std::string> OutputBases(const CliOptions& options) {
  if (options.outputBase && NamesAFolder(*options.outputBase)) {
    const std::string& base = *options.outputBase;
    throw UsageError("-o/--output " + QuotedName(base) +
                     " names a folder, not the outputs: give a name, as in " +
                     QuotedName(EndsInSeparator(base) ? base + "cam" : base + "/cam"));
  }
  std::vector<std::string> bases;
  bases.reserve(options.files.size());
  for (const std::string& file : options.files) {
    if (options.outputBase) {
      bases.push_back(*options.outputBase);
    } else if (options.outputDir) {
      const std::string own = SplitPath(DefaultOutputBase(file)).name;
      if (own.empty()) {
        throw UsageError("--output-dir: " + QuotedName(file) +
                         " has no name of its own to name its outputs after");
      }
      const std::string& dir = *options.outputDir;
      bases.push_back(EndsInSeparator(dir) ? dir + own : dir + "/" + own);
    } else {
      bases.push_back(DefaultOutputBase(file));
    }
  }
  return bases;
}

std::string CardPlotName(const CliOptions& options) {
  const std::string base =
      options.outputBase ? *options.outputBase : OutputBases(options).front() + "-card";
  return OutputName(base, PlotSuffix);
}

std::vector<CallFile> CallOutputs(const CliOptions& options,
                                  const std::vector<std::string>& bases) {
  std::vector<CallFile> outputs;
  if (options.help || options.version) return outputs;
  if (options.card) {
    if (options.plot) outputs.push_back({CardPlotName(options), "the card's plot"});
  } else if (options.camshaft) {
    // No tables: its plot is named and held against its files where it is written.
  } else if (options.correct) {
    // One next table from all the files: -o names it, and --check writes none.
    if (!options.check && options.outputBase) {
      const auto names = OutputNames(*options.outputBase);
      for (std::size_t t = 0; t < names.size(); ++t) outputs.push_back({names[t], TableRoles[t]});
      if (options.plot)
        outputs.push_back({OutputName(*options.outputBase, PlotSuffix), "the plot"});
    }
  } else if (!options.check) {
    for (const std::string& base : bases) {
      const auto names = OutputNames(base);
      for (std::size_t t = 0; t < names.size(); ++t) outputs.push_back({names[t], TableRoles[t]});
      if (options.plot) outputs.push_back({OutputName(base, PlotSuffix), "the plot"});
      if (options.cam.contour) {
        outputs.push_back({OutputName(base, ContourTableSuffix), "the contour table"});
        outputs.push_back({OutputName(base, ContourDrawingSuffix), "the contour drawing"});
      }
    }
  }
  if (options.report) outputs.push_back({*options.report, "the page --report"});
  return outputs;
}

std::vector<CallFile> CallInputs(const CliOptions& options) {
  std::vector<CallFile> inputs;
  for (const std::string& file : options.files)
    if (file != StandardInputName) inputs.push_back({file, "the lift file"});
  if (options.reference) inputs.push_back({*options.reference, "the master --reference"});
  if (options.ground) inputs.push_back({*options.ground, "the ground table --ground"});
  return inputs;
}

void RefuseOutputsOverInputs(const std::vector<std::string>& outputs,
                             const std::vector<std::string>& read) {
  for (const std::string& output : outputs) {
    const std::string key = FileKey(output);
    for (const std::string& input : read) {
      if (input != StandardInputName && FileKey(input) == key)
        throw UsageError(QuotedName(output) + " is read by this run: it would be written over");
    }
  }
}

void RefuseClashingOutputs(const std::vector<std::string>& files,
                           const std::vector<std::string>& bases) {
  NameKeys nameKey;
  std::vector<std::string> keys;
  keys.reserve(bases.size());
  for (const std::string& base : bases) keys.push_back(nameKey(base));
  if (const auto clash = FindOutputClash(keys)) {
    const auto names = OutputNames(bases[clash->second]);
    throw UsageError(QuotedName(files[clash->first]) + " and " + QuotedName(files[clash->second]) +
                     " would both write " + QuotedName(names[0]) + ", " + QuotedName(names[1]) +
                     " and " + QuotedName(names[2]));
  }
}

void RefuseOutputsOverFiles(const std::vector<CallFile>& outputs,
                            const std::vector<CallFile>& inputs) {
  NameKeys nameKey;
  // A file that exists is known by its identity, which no name key can equal (a name holds no
  // NUL); one still to be made, by its name.
  const auto key = [&](const std::string& path) {
    const std::optional<std::string> identity = ExistingFileIdentity(path);
    return identity ? std::string(1, '\0') + *identity : nameKey(path);
  };
  std::map<std::string, const CallFile*> read;
  for (const CallFile& input : inputs) read.try_emplace(key(input.name), &input);
  std::map<std::string, const CallFile*> written;
  for (const CallFile& output : outputs) {
    const std::string k = key(output.name);
    if (const auto input = read.find(k); input != read.end())
      throw UsageError(Named(output) + " would replace " + Named(*input->second));
    const auto [earlier, isNew] = written.try_emplace(k, &output);
    if (!isNew)
      throw UsageError(Named(*earlier->second) + " and " + Named(output) + " would be one file");
  }
}

void RefuseUnsafeOutputs(const CliOptions& options, const std::vector<std::string>& bases) {
  // --check writes no table; the card writes no table
  if (!options.check && !options.card && !options.correct && !options.camshaft)
    RefuseClashingOutputs(options.files, bases);
  RefuseOutputsOverFiles(CallOutputs(options, bases), CallInputs(options));
}

}  // namespace liftconv
