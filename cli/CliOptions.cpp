#include "cli/CliOptions.h"

#include <getopt.h>

#include <string_view>

namespace liftconv {
namespace {

// Long options that have no short one get codes above any character.
constexpr int OutputDirCode = 256;
constexpr int DecimalSymbolCode = 257;
constexpr int VersionCode = 258;

// Column where an option's help text starts.
constexpr std::size_t HelpColumn = 28;

// Only a character that cannot be part of a number otherwise: no digit, sign, exponent letter,
// blank or control character.
char DecimalSymbolOption(const std::string& value) {
  const auto isFit = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > ' ' && byte != 0x7F && !(c >= '0' && c <= '9') && c != '+' && c != '-' &&
           c != 'e' && c != 'E';
  };
  if (value.size() != 1 || !isFit(value[0])) {
    throw UsageError(
        "the decimal symbol must be one character that is not a digit, sign, 'e', "
        "'E', blank or control character, not '" +
        value + "'");
  }
  return value[0];
}

struct OptionRow {
  const char* name;      // the long name
  int code;              // the short name, or a code of its own above any character
  const char* argument;  // the value's name in --help; nullptr for an option without value
  const char* help;      // lines after the first start with a newline
  void (*apply)(CliOptions& options, const std::string& value);
};

const OptionRow Options[] = {
    {"output", 'o', "BASE", "name the outputs BASE.OPN, .CLS and .S96 (one FILE\nonly)",
     [](CliOptions& o, const std::string& v) {
       if (v.empty()) throw UsageError("-o/--output is empty");
       o.outputBase = v;
     }},
    {"output-dir", OutputDirCode, "DIR",
     "write each FILE's outputs into DIR, under FILE's\nown base name",
     [](CliOptions& o, const std::string& v) {
       if (v.empty()) throw UsageError("--output-dir is empty");
       o.outputDir = v;
     }},
    {"decimal-symbol", DecimalSymbolCode, "C",
     "decimal symbol of the input values (default: the\nlocale's, from LC_ALL, LC_NUMERIC or "
     "LANG; \".\"\nwhen none is set or it is not one byte)",
     [](CliOptions& o, const std::string& v) { o.decimalSymbol = DecimalSymbolOption(v); }},
    {"quiet", 'q', nullptr, "print nothing for files that convert, and no tally",
     [](CliOptions& o, const std::string&) { o.quiet = true; }},
    {"help", 'h', nullptr, "show this help and exit",
     [](CliOptions& o, const std::string&) { o.help = true; }},
    {"version", VersionCode, nullptr, "show the version and exit",
     [](CliOptions& o, const std::string&) { o.version = true; }},
};

const OptionRow* RowOf(int code) {
  for (const OptionRow& row : Options)
    if (row.code == code) return &row;
  return nullptr;
}

std::string OptionName(const OptionRow& row) {
  return row.code < 256 ? "-" + std::string(1, static_cast<char>(row.code)) + "/--" + row.name
                        : "--" + std::string(row.name);
}

}  // namespace

CliOptions ParseArguments(std::span<const std::string> arguments) {
  std::string shortOptions = ":";  // ':' first: a missing value is told apart from a bad option
  std::vector<option> longOptions;
  for (const OptionRow& row : Options) {
    if (row.code < 256) {
      shortOptions += static_cast<char>(row.code);
      if (row.argument != nullptr) shortOptions += ':';
    }
    longOptions.push_back(option{
        row.name, row.argument != nullptr ? required_argument : no_argument, nullptr, row.code});
  }
  longOptions.push_back(option{nullptr, 0, nullptr, 0});

  // getopt_long wants argv as it comes to main: mutable, with a program name first.
  std::vector<std::string> copies = {"liftconv"};
  copies.insert(copies.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& copy : copies) argv.push_back(copy.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  CliOptions options;
  optind = 0;  // glibc: start afresh, also on a second call in the same process
  opterr = 0;  // the messages are ours
  for (;;) {
    const int code =
        getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    if (code == -1) break;
    const std::string given = argv[static_cast<std::size_t>(optind - 1)];
    if (code == ':') {
      const OptionRow* row = RowOf(optopt);
      throw UsageError("option '" + (row != nullptr ? OptionName(*row) : given) +
                       "' needs a value");
    }
    if (code == '?') {
      if (optopt > 0 && optopt < 256)
        throw UsageError("unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'");
      throw UsageError("unknown, ambiguous or misused option '" + given + "'");
    }
    RowOf(code)->apply(options, optarg != nullptr ? optarg : "");
  }
  for (int i = optind; i < argc; ++i) options.files.emplace_back(argv[static_cast<std::size_t>(i)]);

  if (options.help || options.version) return options;
  if (options.files.empty()) throw UsageError("no lift file given");
  if (options.outputBase && options.outputDir)
    throw UsageError("-o/--output and --output-dir cannot be used together");
  if (options.outputBase && options.files.size() > 1)
    throw UsageError("-o/--output names the outputs of one lift file only");
  for (const std::string& file : options.files) {
    if (file == StandardInputName && !options.outputBase)
      throw UsageError("standard input ('-') has no name to name the outputs after: give -o BASE");
  }
  return options;
}

std::string HelpText() {
  std::string text =
      "Usage: liftconv [OPTIONS] FILE...\n"
      "Convert cam lift files (one lift value per line) into their three tables:\n"
      "BASE.OPN (opening side, peak back to the second value), BASE.CLS (closing side,\n"
      "peak to the last value) and BASE.S96 (the whole curve with the peak on line 180).\n"
      "BASE is FILE without a final \".txt\" (any letter case). Every output line ends in\n"
      "CR LF. A file that fails writes none of its outputs; the other files go on. FILE\n"
      "\"-\" reads standard input and needs -o. Files that would write the same outputs\n"
      "are refused before anything is written. Text after a file's first NUL byte is\n"
      "ignored; there is no size limit (the window takes at most 16 MiB).\n"
      "\n"
      "Options:\n";
  for (const OptionRow& row : Options) {
    std::string names = row.code < 256 ? "  -" + std::string(1, static_cast<char>(row.code)) + ", "
                                       : std::string(6, ' ');
    names += "--" + std::string(row.name);
    if (row.argument != nullptr) names += " " + std::string(row.argument);
    names.resize(std::max(names.size() + 1, HelpColumn), ' ');
    std::string help = row.help;
    for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
      help.insert(at + 1, HelpColumn, ' ');
    text += names + help + "\n";
  }
  text +=
      "\n"
      "Exit status:\n"
      "  0  every file was converted\n"
      "  1  at least one file failed (reported on standard error as FILE:LINE: message),\n"
      "     or standard output or standard error could not be written\n"
      "  2  bad usage; nothing was written\n"
      "  128+N  ended by signal N (SIGINT, SIGTERM, SIGHUP): outputs not yet in place are\n"
      "         removed, those already converted stay\n"
      "\n"
      "With more than one FILE, a closing tally \"N converted, M failed\" goes to standard\n"
      "error (not with -q).\n"
      "\n"
      "Examples:\n"
      "  liftconv cam1.txt                 writes cam1.OPN, cam1.CLS and cam1.S96\n"
      "  liftconv -o out/intake cam1.txt   writes out/intake.OPN, .CLS and .S96\n"
      "  liftconv --output-dir out *.txt   writes out/NAME.OPN, .CLS, .S96 for each NAME.txt\n"
      "  liftconv --decimal-symbol , -q *.txt\n"
      "  produce | liftconv -o cam -       reads standard input\n";
  return text;
}

}  // namespace liftconv
