#include "cli/OutputPlan.h"

#include <map>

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

// A path's key for comparing files: its folder's real path and its name as the system compares
// names.
std::string FileKey(const std::string& path) {
  const auto [folder, name] = SplitFolder(path);
  return SameFileKey(RealFolderPath(folder) + "/" + name);
}

}  // namespace

std::vector<std::string> OutputBases(const CliOptions& options) {
  std::vector<std::string> bases;
  bases.reserve(options.files.size());
  for (const std::string& file : options.files) {
    if (options.outputBase) {
      bases.push_back(*options.outputBase);
    } else if (options.outputDir) {
      const std::string own = SplitPath(DefaultOutputBase(file)).name;
      const std::string& dir = *options.outputDir;
      const bool separated = !dir.empty() && LastSeparator(dir) == dir.size() - 1;
      bases.push_back(separated ? dir + own : dir + "/" + own);
    } else {
      bases.push_back(DefaultOutputBase(file));
    }
  }
  return bases;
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
  // Each base as its folder's real path (symbolic links and "." resolved, once per folder) and
  // its last component; a folder that does not exist is taken as written.
  std::map<std::string, std::string> realFolders;
  std::vector<std::string> keys;
  keys.reserve(bases.size());
  for (const std::string& base : bases) {
    const auto [folder, name] = SplitFolder(base);
    auto [real, added] = realFolders.try_emplace(folder);
    if (added) real->second = RealFolderPath(folder);
    keys.push_back(SameFileKey(real->second + "/" + name));
  }
  if (const auto clash = FindOutputClash(keys)) {
    const auto names = OutputNames(bases[clash->second]);
    throw UsageError(QuotedName(files[clash->first]) + " and " + QuotedName(files[clash->second]) +
                     " would both write " + QuotedName(names[0]) + ", " + QuotedName(names[1]) +
                     " and " + QuotedName(names[2]));
  }
}

}  // namespace liftconv
