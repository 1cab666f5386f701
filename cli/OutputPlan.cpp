#include "cli/OutputPlan.h"

#include <map>
#include <utility>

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

void RefuseContourOverInputs(const std::vector<std::string>& files,
                             const std::vector<std::string>& bases) {
  // Each name as its folder's real path and its last component, as the clash check takes them.
  std::map<std::string, std::string> realFolders;
  const auto key = [&](const std::string& path) {
    const auto [folder, name] = SplitFolder(path);
    auto [real, added] = realFolders.try_emplace(folder);
    if (added) real->second = RealFolderPath(folder);
    return SameFileKey(real->second + "/" + name);
  };
  std::map<std::string, std::size_t> inputs;
  for (std::size_t i = 0; i < files.size(); ++i) inputs.emplace(key(files[i]), i);
  for (std::size_t i = 0; i < bases.size(); ++i) {
    for (const auto& [suffix, what] : {std::pair{ContourTableSuffix, "contour table"},
                                       std::pair{ContourDrawingSuffix, "contour drawing"}}) {
      const std::string output = OutputName(bases[i], suffix);
      const auto input = inputs.find(key(output));
      if (input == inputs.end()) continue;
      throw UsageError(QuotedName(files[input->second]) + " would be written over by " +
                       (input->second == i ? "its own " : QuotedName(files[i]) + "'s ") + what +
                       " (" + QuotedName(output) + ")");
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
