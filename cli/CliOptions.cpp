/*
 * Turns the command line into a CliOptions, or throws UsageError with a message in the user's
 * words, and writes the help text. One table, Options, drives it: ParseArguments builds
 * getopt_long's tables from it and calls the matching row's apply, and HelpText prints its rows.
 * Each value is checked as it is read, while rules between options wait until the whole line is
 * read, because options may come in any order. Refusals of the rig's rules arrive as
 * RigSettingError and are reworded by RigOptionError.
 */
#include "cli/CliOptions.h"

#include <getopt.h>

#include <string_view>

#include "settings/RigSettings.h"

namespace liftconv {
namespace {

// Long options that have no short one get codes above any character.
constexpr int OutputDirCode = 256;
// Each code must be its own: RowOf returns the first row with a given code, so a shared one would
// run the wrong option. Staying at 256 or above also marks the option as having no short name,
// which the code tests with `< 256`.
constexpr int DecimalSymbolCode = 257;
constexpr int VersionCode = 258;
constexpr int CheckCode = 259;
constexpr int JsonCode = 260;
constexpr int PlotCode = 261;
constexpr int ReportCode = 262;
constexpr int CheckingHeightCode = 263;
constexpr int DegreesPerLineCode = 264;
constexpr int ToleranceCode = 265;
constexpr int ResampleCode = 266;
constexpr int MotionCode = 267;
constexpr int SmoothCode = 268;
constexpr int ReferenceCode = 269;
constexpr int MaxDeviationCode = 270;
constexpr int ScaleCode = 271;
constexpr int ZeroBaseCode = 272;
constexpr int ColumnsCode = 273;
constexpr int TurnCode = 274;
constexpr int CardCode = 275;
constexpr int RockerRatioCode = 276;
constexpr int LashCode = 277;
constexpr int IntakeCentrelineCode = 278;
constexpr int CrankDegreesCode = 279;

// Column where an option's help text starts.
constexpr std::size_t HelpColumn = 28;

// Only a character that cannot be part of a number otherwise: no digit, sign, exponent letter,
// blank or control character.
char DecimalSymbolOption(const std::string& value) {
  // Compared as unsigned, since a byte above 0x7F is negative where char is signed and would fail
  // the test against the blank. Such a byte is accepted.
  const auto isFit = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > ' ' && byte != 0x7F && !(c >= '0' && c <= '9') && c != '+' && c != '-' &&
           c != 'e' && c != 'E';
  };
  // One byte, not one letter: a symbol that takes two bytes in UTF-8 is refused, as is an empty
  // value.
  if (value.size() != 1 || !isFit(value[0])) {
    throw UsageError(
        "the decimal symbol must be one character that is not a digit, sign, 'e', "
        "'E', blank or control character, not '" +
        value + "'");
  }
  return value[0];
}

// A rig setting's refusal in the command line's words, with the option's name.
//   "option '--degrees-per-line' needs a number above zero, not '0'"
UsageError RigOptionError(std::string_view option, const RigSettingError& refusal) {
  const std::string name = "option '" + std::string(option) + "' ";
  // Added where the value itself is at fault. The rules that concern another option, such as
  // NeedsDegrees, leave it out.
  const std::string given = ", not '" + refusal.Text() + "'";
  // There is no default case, so a compiler that checks enum switches can point out a new rule
  // without its words here; until then the line after the switch falls back on the refusal's own
  // text.
  switch (refusal.Rule()) {
    case RigRule::Number:
      return UsageError(name + "needs a number" + given);
    case RigRule::AboveZero:
      return UsageError(name + "needs a number above zero" + given);
    case RigRule::NotBelowZero:
      return UsageError(name + "needs a number not below zero" + given);
    case RigRule::OddWindow:
      return UsageError(name + "needs an odd number of points (1, 3, 5, ...)" + given);
    case RigRule::NeedsDegrees:
      return UsageError(name + "needs --degrees-per-line: the step is in degrees");
    case RigRule::NeedsMaster:
      return UsageError(name + "needs --reference: a master to deviate from");
    case RigRule::ColumnPair:
      return UsageError(name + "needs two different column numbers from 1, as in 1,2" + given);
    case RigRule::ColumnTriple:
      return UsageError(name + "needs three different column numbers from 1, as in 1,2,3" + given);
    case RigRule::NotWithColumns:
      return UsageError(name + "cannot be used with --columns: the angles give the step");
  }
  return UsageError(name + refusal.what());
}

// The option's value read by the rig's rule for it.
template <typename Rule>
auto RigOption(std::string_view option, Rule rule) {
  // The rule is passed as a callable so that it runs inside this try. The return type follows the
  // rule's, so one helper serves numbers, the smoothing window and columns. Exceptions other than
  // RigSettingError pass through unchanged.
  try {
    return rule();
  } catch (const RigSettingError& refusal) {
    throw RigOptionError(option, refusal);
  }
}

// One option, told once for parsing and for help. A non-null argument makes getopt_long demand a
// value; with nullptr, apply receives an empty string. As apply is a plain function pointer, the
// lambdas in the table cannot capture anything and work on the options passed in.
struct OptionRow {
  const char* name;      // the long name
  int code;              // the short name, or a code of its own above any character
  const char* argument;  // the value's name in --help; nullptr for an option without value
  const char* help;      // lines after the first start with a newline
  void (*apply)(CliOptions& options, const std::string& value);
};

// The order of the rows is the order in --help. When an option is repeated the last value wins,
// except for --checking-height, which collects its values.
const OptionRow Options[] = {
    {"output", 'o', "BASE", "name the outputs BASE.OPN, .CLS and .S96 (one FILE\nonly)",
     [](CliOptions& o, const std::string& v) {
       // getopt_long accepts an empty value, as in `--output=`, so it has to be refused here. The
       // other options that take a file or folder name do the same.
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
    {"quiet", 'q', nullptr, "print nothing for files that convert, no tally\nand no warnings",
     [](CliOptions& o, const std::string&) { o.quiet = true; }},
    {"check", CheckCode, nullptr,
     "read and convert in memory, write nothing; print\nthe figures and warnings (exit 1 on any)",
     [](CliOptions& o, const std::string&) { o.check = true; }},
    {"json", JsonCode, nullptr, "print one JSON object per FILE on standard\noutput (JSON Lines)",
     [](CliOptions& o, const std::string&) { o.json = true; }},
    {"plot", PlotCode, nullptr, "write the curve as BASE.svg beside the tables",
     [](CliOptions& o, const std::string&) { o.plot = true; }},
    {"report", ReportCode, "FILE", "write one HTML page for the whole batch to FILE",
     [](CliOptions& o, const std::string& v) {
       if (v.empty()) throw UsageError("--report is empty");
       o.report = v;
     }},
    {"checking-height", CheckingHeightCode, "H",
     "also measure the duration at lift H, in the\nfile's unit (repeatable)",
     [](CliOptions& o, const std::string& v) {
       // Appended in the order given: `--checking-height 1 --checking-height 2` yields 1, then 2.
       o.checkingHeights.push_back(
           RigOption("--checking-height", [&] { return RigNumber(RigField::CheckingHeight, v); }));
     }},
    {"degrees-per-line", DegreesPerLineCode, "D", "give the durations in degrees too, D per line",
     [](CliOptions& o, const std::string& v) {
       o.degreesPerLine = RigOption("--degrees-per-line",
                                    [&] { return RigPositive(RigField::DegreesPerLine, v); });
     }},
    {"tolerance", ToleranceCode, "P",
     "percent of the peak that a rise after it or a fall\nbefore it may reach (default: 1)",
     [](CliOptions& o, const std::string& v) {
       o.tolerancePercent =
           RigOption("--tolerance", [&] { return RigPositive(RigField::Tolerance, v); });
     }},
    {"columns", ColumnsCode, "ANGLE,LIFT",
     "read an angle and a lift on each line, in these\ncolumns (from 1; tabs, semicolons, blanks, "
     "and\ncommas with a decimal point between them); header\nlines before the first two "
     "numbers are skipped; with --card, one export may\nhold both lobes: ANGLE,INTAKE,EXHAUST",
     [](CliOptions& o, const std::string& v) {
       // Both fields are set each time, so a later `--columns 1,2` also clears the exhaust's
       // columns left by an earlier `--columns 1,2,3`. Whether three columns are allowed is
       // decided after the loop, since --card may follow this option.
       const CardColumns columns = RigOption("--columns", [&] { return RigCardColumns(v); });
       o.columns = columns.intake;
       o.exhaustColumns = columns.exhaust;
     }},
    {"turn", TurnCode, nullptr,
     "the file is one whole turn: taken as periodic and\nrotated so that the peak is on row "
     "180 (needs\none value a degree, or --resample 1)",
     [](CliOptions& o, const std::string&) { o.turn = true; }},
    {"crank-degrees", CrankDegreesCode, nullptr,
     "the angles (the column's, or --degrees-per-line)\nare crank degrees, halved to cam "
     "degrees: a\nwhole turn is 720; with --card, angle 0 is the\nTDC at overlap",
     [](CliOptions& o, const std::string&) { o.crankDegrees = true; }},
    {"scale", ScaleCode, "F",
     "multiply every lift by F before the tables are\nbuilt (25.4: inches to millimetres)",
     [](CliOptions& o, const std::string& v) {
       o.scale = RigOption("--scale", [&] { return RigPositive(RigField::Scale, v); });
     }},
    {"zero-base", ZeroBaseCode, nullptr,
     "take the base circle's level off every lift: the\nmedian of the values outside the "
     "duration at 5%\nof the peak",
     [](CliOptions& o, const std::string&) { o.zeroBase = true; }},
    {"resample", ResampleCode, "STEP",
     "build the tables from one value every STEP degrees\n(a shape-preserving cubic through "
     "the lines;\nneeds --degrees-per-line)",
     [](CliOptions& o, const std::string& v) {
       // The step's need for --degrees-per-line is not tested here, because that option may still
       // come; CheckRigNeeds is called once the line is read.
       o.resampleStep =
           RigOption("--resample", [&] { return RigPositive(RigField::ResampleStep, v); });
     }},
    {"motion", MotionCode, nullptr,
     "also give the largest velocity and acceleration,\nthe lift area and the intensity",
     [](CliOptions& o, const std::string&) { o.motion = true; }},
    {"smooth", SmoothCode, "N",
     "--motion, with velocity and acceleration from the\nlift smoothed over N points "
     "(Savitzky-Golay,\nquadratic; N odd); the tables stay as they are",
     [](CliOptions& o, const std::string& v) {
       // Smoothing implies --motion, so RefuseForCard turns --smooth away as well. The window is
       // read first: a refused value throws before motion is set.
       o.smoothWindow = RigOption("--smooth", [&] { return RigSmoothWindow(v); });
       o.motion = true;
     }},
    {"reference", ReferenceCode, "FILE",
     "hold every FILE against the master lobe in FILE,\naligned at the peak (or at the centre "
     "of the\nfirst checking height's duration)",
     [](CliOptions& o, const std::string& v) {
       if (v.empty()) throw UsageError("--reference is empty");
       o.reference = v;
     }},
    {"max-deviation", MaxDeviationCode, "X",
     "warn when a FILE deviates from the master by more\nthan X (with --check: exit 1)",
     [](CliOptions& o, const std::string& v) {
       o.maxDeviation =
           RigOption("--max-deviation", [&] { return RigPositive(RigField::MaxDeviation, v); });
     }},
    {"card", CardCode, nullptr,
     "print the cam card of an intake and an exhaust\nFILE instead of their tables: lifts, "
     "durations,\ncentres, valve events, overlap, separation\n(needs --degrees-per-line, "
     "--columns or --turn)",
     [](CliOptions& o, const std::string&) { o.card = true; }},
    {"rocker-ratio", RockerRatioCode, "R", "the card's valve lift over lobe lift (default: 1)",
     [](CliOptions& o, const std::string& v) {
       o.rockerRatio =
           RigOption("--rocker-ratio", [&] { return RigPositive(RigField::RockerRatio, v); });
     }},
    {"lash", LashCode, "X", "the card's lash, taken off the valve lift\n(default: 0)",
     [](CliOptions& o, const std::string& v) {
       o.lash = RigOption("--lash", [&] { return RigPositive(RigField::Lash, v); });
     }},
    {"intake-centreline", IntakeCentrelineCode, "ICL",
     "the card's intake centreline, crank degrees after\nTDC (default: the lobe separation, "
     "straight up)",
     [](CliOptions& o, const std::string& v) {
       o.intakeCentreline = RigOption("--intake-centreline",
                                      [&] { return RigNumber(RigField::IntakeCentreline, v); });
     }},
    {"help", 'h', nullptr, "show this help and exit",
     [](CliOptions& o, const std::string&) { o.help = true; }},
    {"version", VersionCode, nullptr, "show the version and exit",
     [](CliOptions& o, const std::string&) { o.version = true; }},
};

// Finds the row for a code from getopt_long or optopt, or nullptr if there is none. The table is
// static, so the pointer stays valid.
const OptionRow* RowOf(int code) {
  for (const OptionRow& row : Options)
    if (row.code == code) return &row;
  return nullptr;
}

// The name as messages give it: "-o/--output" for a row with a short name, "--output-dir" for one
// without. The cast to char is made only for codes below 256.
std::string OptionName(const OptionRow& row) {
  return row.code < 256 ? "-" + std::string(1, static_cast<char>(row.code)) + "/--" + row.name
                        : "--" + std::string(row.name);
}

// The card's own options are refused without it, by name.
void RefuseCardOptions(const CliOptions& options) {
  if (options.exhaustColumns)
    throw UsageError(
        "option '--columns' takes three columns (ANGLE,INTAKE,EXHAUST) only with --card");
  // Names one option per refusal, the first in this order: with both --lash and --rocker-ratio
  // given, the message is about --rocker-ratio.
  const char* given = options.rockerRatio        ? "--rocker-ratio"
                      : options.lash             ? "--lash"
                      : options.intakeCentreline ? "--intake-centreline"
                                                 : nullptr;
  if (given != nullptr) throw UsageError("option '" + std::string(given) + "' is for --card");
}

// A card reads its pair in degrees and writes no table.
void RefuseForCard(const CliOptions& options) {
  // The number of files depends on the columns: with ANGLE,INTAKE,EXHAUST both lobes come from one
  // export, otherwise each lobe has its own file. So `--card a.txt` is refused with "not 1", and
  // `--card --columns 1,2,3 a.csv b.csv` with "not 2 files".
  const std::size_t files = options.files.size();
  if (options.exhaustColumns && files != 1)
    throw UsageError("--card with --columns ANGLE,INTAKE,EXHAUST reads one export, not " +
                     std::to_string(files) + " files");
  if (!options.exhaustColumns && files != 2)
    throw UsageError("--card needs two files, the intake's and the exhaust's, not " +
                     std::to_string(files));
  // The first of these that is set is the one named. motion is also set by --smooth.
  const char* tableOnly = options.check          ? "--check"
                          : options.reference    ? "--reference"
                          : options.maxDeviation ? "--max-deviation"
                          : options.motion       ? "--motion"
                                                 : nullptr;
  if (tableOnly != nullptr)
    throw UsageError("--card cannot be used with " + std::string(tableOnly));
  // Any one of the three is enough to place the lift values in degrees.
  if (!options.degreesPerLine && !options.columns && !options.turn)
    throw UsageError(
        "--card needs --degrees-per-line, --columns or --turn: its angles are in degrees");
  // Without --plot, standard input needs no -o here, as the card is printed and the report has a
  // name of its own.
  if (options.plot && !options.outputBase && options.files.front() == StandardInputName)
    throw UsageError(
        "standard input ('-') has no name to name the card's plot after: give -o BASE");
}

}  // namespace

// The arguments come without the program's name. getopt_long keeps its place in process-wide
// variables (optind, optopt, optarg), so two calls must not run at the same time.
CliOptions ParseArguments(std::span<const std::string> arguments) {
  std::string shortOptions = ":";  // ':' first: a missing value is told apart from a bad option
  std::vector<option> longOptions;
  for (const OptionRow& row : Options) {
    if (row.code < 256) {
      // A row such as 'o' with a value adds "o:", and 'q' without one adds "q". Rows with codes
      // from 256 up are reachable by their long name alone.
      shortOptions += static_cast<char>(row.code);
      if (row.argument != nullptr) shortOptions += ':';
    }
    // A null flag makes getopt_long return the last member, the row's code, so short and long
    // spellings arrive as the same number.
    longOptions.push_back(option{
        row.name, row.argument != nullptr ? required_argument : no_argument, nullptr, row.code});
  }
  // getopt_long has no count of long options; this zeroed entry is what ends the list.
  longOptions.push_back(option{nullptr, 0, nullptr, 0});

  // getopt_long wants argv as it comes to main: mutable, with a program name first.
  std::vector<std::string> copies = {"liftconv"};
  copies.insert(copies.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These point into the strings in copies, which must stay unchanged in number from here on:
  // growing the vector could move them and leave argv dangling.
  for (std::string& copy : copies) argv.push_back(copy.data());
  // argc is taken from copies, so this closing null is not counted, as with main's own argv.
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  CliOptions options;
  optind = 0;  // glibc: start afresh, also on a second call in the same process
  opterr = 0;  // the messages are ours
  for (;;) {
    const int code =
        getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    if (code == -1) break;
    // The argument getopt_long has just moved past, kept as typed for messages that have no row or
    // character to name.
    const std::string given = argv[static_cast<std::size_t>(optind - 1)];
    if (code == ':') {
      // On a missing value optopt holds the option's code, so `-o` at the end of the line is
      // reported as "-o/--output", however it was spelled.
      const OptionRow* row = RowOf(optopt);
      throw UsageError("option '" + (row != nullptr ? OptionName(*row) : given) +
                       "' needs a value");
    }
    if (code == '?') {
      // For an unknown short option optopt is its character. glibc leaves 0 for an unknown or
      // ambiguous long one, which is then quoted as typed. The upper bound keeps long codes away
      // from the cast to char: `--check=x` leaves 259 and takes the second message.
      if (optopt > 0 && optopt < 256)
        throw UsageError("unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'");
      throw UsageError("unknown, ambiguous or misused option '" + given + "'");
    }
    // Codes other than ':' and '?' come from the rows themselves, so RowOf finds one. optarg is
    // null for an option without a value and must not become a std::string as it is.
    RowOf(code)->apply(options, optarg != nullptr ? optarg : "");
  }
  // GNU getopt_long moves file names behind the options as it goes, so by default files and
  // options may be mixed and the files start at optind. After `--` everything counts as a file,
  // even with a leading dash.
  for (int i = optind; i < argc; ++i) options.files.emplace_back(argv[static_cast<std::size_t>(i)]);

  // Returned before the checks below, so --help works without a file. A bad option anywhere on the
  // line has already thrown by now.
  if (options.help || options.version) return options;
  if (options.files.empty()) throw UsageError("no lift file given");
  if (options.outputBase && options.outputDir)
    throw UsageError("-o/--output and --output-dir cannot be used together");
  // The two modes have opposite rules: a card wants a fixed number of files and no table options,
  // while a run for tables takes many files and refuses the card's settings.
  if (options.card) {
    RefuseForCard(options);
  } else {
    RefuseCardOptions(options);
    // With several files, one base would give them all the same output names. A card is exempt,
    // because its two files share one plot.
    if (options.outputBase && options.files.size() > 1)
      throw UsageError("-o/--output names the outputs of one lift file only");
    // Each file is looked at, since "-" may stand anywhere among them. As -o and --output-dir
    // exclude each other, standard input cannot be combined with --output-dir.
    for (const std::string& file : options.files) {
      if (file == StandardInputName && !options.outputBase)
        throw UsageError(
            "standard input ('-') has no name to name the outputs after: give -o BASE");
    }
  }
  if (options.check && options.plot) throw UsageError("--check writes no file, so no --plot");
  // Just the presence of the five options is passed on, as their values were checked when read.
  try {
    CheckRigNeeds(options.resampleStep.has_value(), options.degreesPerLine.has_value(),
                  options.maxDeviation.has_value(), options.reference.has_value(),
                  options.columns.has_value());
  } catch (const RigSettingError& refusal) {
    // The refusal carries a field, not an option's name, so it is mapped here; a field other than
    // the first two is told as --max-deviation. A ResampleStep refusal under NeedsDegrees reads
    // "option '--resample' needs --degrees-per-line: the step is in degrees".
    throw RigOptionError(refusal.Field() == RigField::DegreesPerLine ? "--degrees-per-line"
                         : refusal.Field() == RigField::ResampleStep ? "--resample"
                                                                     : "--max-deviation",
                         refusal);
  }
  return options;
}

// The options' part is built from the table, so a new row shows up by itself. The text before and
// after it is fixed and has to be kept in step with the behaviour by hand.
std::string HelpText() {
  std::string text =
      "Usage: liftconv [OPTIONS] FILE...\n"
      "Convert cam lift files (one lift value per line) into their three tables:\n"
      "BASE.OPN (opening side, peak back to the second value), BASE.CLS (closing side,\n"
      "peak to the last value) and BASE.S96 (the whole curve, peak on line 180).\n"
      "BASE is FILE without a final \".txt\" (any letter case). Every output line ends in\n"
      "CR LF. A file that fails writes none of its outputs; the other files go on. FILE\n"
      "\"-\" reads standard input and needs -o. Files that would write the same outputs\n"
      "are refused before anything is written. Text after a file's first NUL byte is\n"
      "ignored; there is no size limit (the window takes at most 16 MiB).\n"
      "Suspect data (several peak lines, a curve that falls before or rises after its\n"
      "peak, values below zero, ends off zero, an S96 table over 360 lines, specks: a\n"
      "line or two standing off their neighbours, and with --max-deviation a deviation\n"
      "from the master beyond it) is reported as FILE:LINE: warning: message on\n"
      "standard error; warnings never stop a file.\n"
      "\n"
      "Options:\n";
  for (const OptionRow& row : Options) {
    // "  -o, " is six characters wide, and rows without a short name get six blanks, so the long
    // names line up.
    std::string names = row.code < 256 ? "  -" + std::string(1, static_cast<char>(row.code)) + ", "
                                       : std::string(6, ' ');
    names += "--" + std::string(row.name);
    if (row.argument != nullptr) names += " " + std::string(row.argument);
    // Pads to the help column but keeps at least one blank after a long name. "
    // --degrees-per-line D" has 26 characters and is padded to 28; "      --intake-centreline ICL"
    // has 29 and becomes 30, so its first help line starts two places further right.
    names.resize(std::max(names.size() + 1, HelpColumn), ' ');
    std::string help = row.help;
    // Indents each line of help after the first. The search goes on just behind the newline found,
    // through the blanks inserted there, so the same newline is not met twice.
    for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
      help.insert(at + 1, HelpColumn, ' ');
    text += names + help + "\n";
  }
  text +=
      "\n"
      "Exit status:\n"
      "  0  every file was converted\n"
      "  1  at least one file failed (reported on standard error as FILE:LINE: msg),\n"
      "     or standard output or standard error could not be written, or, with\n"
      "     --check, a file has a warning\n"
      "  2  bad usage; nothing was written\n"
      "  128+N  ended by signal N (SIGINT, SIGTERM, SIGHUP): outputs not yet in place\n"
      "         are removed, those already converted stay\n"
      "\n"
      "With more than one FILE, a closing tally \"N converted, M failed\" goes to\n"
      "standard error (not with -q).\n"
      "\n"
      "Examples:\n"
      "  liftconv cam1.txt                 writes cam1.OPN, cam1.CLS and cam1.S96\n"
      "  liftconv -o out/intake cam1.txt   writes out/intake.OPN, .CLS and .S96\n"
      "  liftconv --output-dir out *.txt   writes out/NAME.OPN, .CLS and .S96 each\n"
      "  liftconv --decimal-symbol , -q *.txt\n"
      "  produce | liftconv -o cam -       reads standard input\n"
      "  liftconv --check --report batch.html *.txt\n"
      "  liftconv --check --reference master.txt --max-deviation 0.01 lobe*.txt\n";
  return text;
}

}  // namespace liftconv
