#include "cli/CliOptions.h"

#include <getopt.h>

#include <vector>

#include "settings/SettingTable.h"
#include "settings/SettingWords.h"

namespace liftconv {
namespace {

// A row without a short option is known to getopt_long by a code above any character.
constexpr int FirstLongCode = 256;

int CodeOf(const SettingRow& row, std::size_t index) {
  return row.letter != 0 ? row.letter : FirstLongCode + static_cast<int>(index);
}

const SettingRow* RowOfCode(int code) {
  const std::span<const SettingRow> rows = SettingRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (CodeOf(rows[i], i) == code) return &rows[i];
  return nullptr;
}

}  // namespace

CliOptions ParseArguments(std::span<const std::string> arguments) {
  std::string shortOptions = ":";  // ':' first: a missing value is told apart from a bad option
  std::vector<option> longOptions;
  const std::span<const SettingRow> rows = SettingRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SettingRow& row = rows[i];
    if (row.letter != 0) {
      shortOptions += row.letter;
      if (row.argument != nullptr) shortOptions += ':';
    }
    longOptions.push_back(option{row.option,
                                 row.argument != nullptr ? required_argument : no_argument, nullptr,
                                 CodeOf(row, i)});
  }
  longOptions.push_back(option{nullptr, 0, nullptr, 0});

  // getopt_long wants argv as it comes to main: mutable, with a program name first.
  std::vector<std::string> copies = {"liftconv"};
  copies.insert(copies.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& copy : copies) argv.push_back(copy.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  std::vector<GivenSetting> given;
  optind = 0;  // glibc: start afresh, also on a second call in the same process
  opterr = 0;  // the messages are ours
  for (;;) {
    const int code =
        getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    if (code == -1) break;
    const std::string used = argv[static_cast<std::size_t>(optind - 1)];
    if (code == ':') {
      const SettingRow* row = RowOfCode(optopt);
      throw UsageError("option '" + (row != nullptr ? OptionName(row->key) : used) +
                       "' needs a value");
    }
    if (code == '?') {
      if (optopt > 0 && optopt < FirstLongCode)
        throw UsageError("unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'");
      throw UsageError("unknown, ambiguous or misused option '" + used + "'");
    }
    given.push_back({RowOfCode(code)->key, optarg != nullptr ? optarg : ""});
  }

  try {
    CliOptions options = ComposeSettings(given);
    for (int i = optind; i < argc; ++i)
      options.files.emplace_back(argv[static_cast<std::size_t>(i)]);
    if (!options.help && !options.version && !options.completion)
      CheckFiles(options, options.files, true);
    return options;
  } catch (const SettingRefusal& refusal) {
    throw UsageError(OptionWords(refusal.Words()));
  }
}

}  // namespace liftconv
