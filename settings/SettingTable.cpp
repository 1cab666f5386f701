#include "settings/SettingTable.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace liftconv {
namespace {

using enum Setting;

// The rows, in the order of --help. A row's needs and conflicts are told in its own name: the
// setting refused is the one that asks too much.
const std::vector<SettingRow>& Rows() {
  static const std::vector<SettingRow> rows = {
      {.key = Output,
       .option = "output",
       .letter = 'o',
       .argument = "BASE",
       .help = "name the outputs BASE.OPN, .CLS and .S96 (one FILE only)",
       .rule = ValueRule::Name,
       .conflicts = {{OutputDir}},
       .completion = CompletionKind::File},
      {.key = OutputDir,
       .option = "output-dir",
       .argument = "DIR",
       .help = "write each FILE's outputs into DIR, under FILE's own base name",
       .rule = ValueRule::Name,
       .completion = CompletionKind::Folder},
      {.key = DecimalSymbol,
       .option = "decimal-symbol",
       .argument = "C",
       .help = "decimal symbol of the input values (default: the locale's, from LC_ALL, "
               "LC_NUMERIC or LANG; \".\" when none is set or it is not one byte)",
       .rule = ValueRule::Symbol,
       .choices = ". ,",
       .completion = CompletionKind::Choice},
      {.key = Quiet,
       .option = "quiet",
       .letter = 'q',
       .help = "print nothing for files that convert, no tally and no warnings"},
      {.key = Check,
       .option = "check",
       .help = "read and convert in memory, write nothing; print the figures and warnings (exit "
               "1 on any)",
       .conflicts = {{Card}}},
      {.key = Json,
       .option = "json",
       .help = "print one JSON object per FILE on standard output (JSON Lines)"},
      {.key = Plot,
       .option = "plot",
       .help = "write the curve as BASE.svg beside the tables",
       .conflicts = {{Check, "it writes no file"}}},
      {.key = Report,
       .option = "report",
       .argument = "FILE",
       .help = "write one HTML page for the whole batch to FILE",
       .rule = ValueRule::Name,
       .completion = CompletionKind::File,
       .fileEndings = "html|htm"},
      {.key = CheckingHeight,
       .option = "checking-height",
       .argument = "H",
       .label = "Checking heights",
       .section = PageSection::Rig,
       .help = "also measure the duration at lift H, in the file's unit (repeatable)",
       .rule = ValueRule::Number,
       .repeatable = true,
       .jsonKey = "checkingHeights"},
      {.key = DegreesPerLine,
       .option = "degrees-per-line",
       .argument = "D",
       .label = "Degrees per line",
       .section = PageSection::Rig,
       .help = "give the durations in degrees too, D per line",
       .rule = ValueRule::AboveZero,
       .conflicts = {{Columns, "the angles give the step"}},
       .jsonKey = "degreesPerLine"},
      {.key = Tolerance,
       .option = "tolerance",
       .argument = "P",
       .help = "percent of the peak that a rise after it or a fall before it may reach "
               "(default: 1)",
       .rule = ValueRule::NotBelowZero},
      {.key = Columns,
       .option = "columns",
       .argument = "ANGLE,LIFT",
       .label = "Columns",
       .section = PageSection::Rig,
       .help = "read an angle and a lift on each line, in these columns (from 1; tabs, "
               "semicolons, blanks, and commas with a decimal point between them); header lines "
               "before the first two numbers are skipped; with --card, one export may hold both "
               "lobes: ANGLE,INTAKE,EXHAUST",
       .rule = ValueRule::Columns,
       .jsonKey = "columns"},
      {.key = Turn,
       .option = "turn",
       .label = "Whole turn",
       .section = PageSection::Rig,
       .help = "the file is one whole turn: taken as periodic and rotated so that the peak is on "
               "row 180 (needs one value a degree, or --resample 1)",
       .jsonKey = "turn"},
      {.key = Scale,
       .option = "scale",
       .argument = "F",
       .label = "Scale",
       .section = PageSection::Rig,
       .help = "multiply every lift by F before the tables are built (25.4: inches to "
               "millimetres)",
       .rule = ValueRule::AboveZero,
       .jsonKey = "scale"},
      {.key = ZeroBase,
       .option = "zero-base",
       .label = "Base circle to zero",
       .section = PageSection::Rig,
       .help = "take the base circle's level off every lift: the median of the values outside "
               "the duration at 5% of the peak",
       .jsonKey = "zeroBase"},
      {.key = Resample,
       .option = "resample",
       .argument = "STEP",
       .label = "Resample every",
       .section = PageSection::Rig,
       .help = "build the tables from one value every STEP degrees (a shape-preserving cubic "
               "through the lines; needs --degrees-per-line or --columns)",
       .rule = ValueRule::AboveZero,
       .needs = {DegreesPerLine, Columns},
       .needsReason = "the step is in degrees",
       .jsonKey = "resampleStep"},
      {.key = Motion,
       .option = "motion",
       .label = "Motion curves",
       .section = PageSection::Rig,
       .help = "also give the largest velocity and acceleration, the lift area and the "
               "intensity",
       .conflicts = {{Card}},
       .jsonKey = "motion"},
      {.key = Smooth,
       .option = "smooth",
       .argument = "N",
       .label = "Smoothed over",
       .section = PageSection::Rig,
       .help = "as --motion, with velocity and acceleration from the lift smoothed over N "
               "points (Savitzky-Golay, quadratic; N odd); the tables stay as they are",
       .rule = ValueRule::OddWindow,
       .conflicts = {{Card}},
       .jsonKey = "smoothWindow"},
      {.key = Reference,
       .option = "reference",
       .argument = "FILE",
       .label = "Master lobe",
       .section = PageSection::Rig,
       .help = "hold every FILE against the master lobe in FILE, aligned at the peak (or at the "
               "centre of the first checking height's duration)",
       .rule = ValueRule::Name,
       .conflicts = {{Card}},
       .jsonKey = "master",
       .completion = CompletionKind::File,
       .fileEndings = LiftFileEndings},
      {.key = MaxDeviation,
       .option = "max-deviation",
       .argument = "X",
       .label = "Largest deviation allowed",
       .section = PageSection::Rig,
       .help = "warn when a FILE deviates from the master by more than X (with --check: exit 1)",
       .rule = ValueRule::AboveZero,
       .needs = {Reference},
       .needsReason = "a master to deviate from",
       .conflicts = {{Card}},
       .jsonKey = "maxDeviation"},
      {.key = CamBaseCircle,
       .option = "base-circle",
       .argument = "R",
       .label = "Base circle radius",
       .section = PageSection::Rig,
       .help = "the cam's base circle radius R, in the lift's unit after --scale, for --follower "
               "(needs --degrees-per-line, --columns or --turn)",
       .rule = ValueRule::AboveZero,
       .needs = {DegreesPerLine, Columns, Turn},
       .needsReason = "the cam's angles are in degrees",
       .jsonKey = "baseCircle"},
      {.key = CamFollower,
       .option = "follower",
       .argument = "KIND",
       .label = "Follower of the lift",
       .section = PageSection::Rig,
       .help = "the follower the lift belongs to: flat (a flat face), knife (a knife edge) or "
               "roller:R (a roller of radius R), inline on the cam's axis; gives the cam's "
               "figures and warns of what cannot be made (needs --base-circle)",
       .rule = ValueRule::Follower,
       .choices = "flat knife roller:",
       .needs = {CamBaseCircle},
       .needsReason = "the cam is made about its base circle",
       .conflicts = {{Card}},
       .jsonKey = "follower",
       .completion = CompletionKind::Choice},
      {.key = ToFollower,
       .option = "to-follower",
       .argument = "KIND",
       .label = "Convert to follower",
       .section = PageSection::Rig,
       .help = "build the tables from the lift that follower KIND has on the same cam, at the "
               "same cam angles and on the same rows",
       .rule = ValueRule::Follower,
       .choices = "flat knife roller:",
       .needs = {CamFollower},
       .needsReason = "the lift's own follower makes the cam",
       .jsonKey = "toFollower",
       .completion = CompletionKind::Choice},
      {.key = Contour,
       .option = "contour",
       .label = "Cam contour",
       .section = PageSection::Rig,
       .help = "also write the cam's contour as BASE-contour.csv (angle, x, y, radius) and "
               "BASE.dxf (the contour and the base circle); with --plot, draw it beside the curve",
       .needs = {CamFollower},
       .needsReason = "the lift's follower makes the cam",
       .conflicts = {{Check, "it writes files"}},
       .jsonKey = "contour"},
      {.key = WheelRadius,
       .option = "wheel-radius",
       .argument = "W",
       .label = "Grinding wheel radius",
       .section = PageSection::Rig,
       .help = "warn of a concave flank whose radius is below the grinding wheel's W",
       .rule = ValueRule::AboveZero,
       .needs = {CamFollower},
       .needsReason = "the lift's follower makes the cam",
       .jsonKey = "wheelRadius"},
      {.key = Card,
       .option = "card",
       .label = "Cam card",
       .help = "print the cam card of an intake and an exhaust FILE instead of their tables: "
               "lifts, durations, centres, valve events, overlap, separation (needs "
               "--degrees-per-line, --columns or --turn)",
       .needs = {DegreesPerLine, Columns, Turn},
       .needsReason = "its angles are in degrees"},
      {.key = RockerRatio,
       .option = "rocker-ratio",
       .argument = "R",
       .label = "Rocker ratio",
       .section = PageSection::Card,
       .help = "the card's valve lift over lobe lift (default: 1)",
       .rule = ValueRule::AboveZero,
       .needs = {Card},
       .jsonKey = "rockerRatio"},
      {.key = Lash,
       .option = "lash",
       .argument = "X",
       .label = "Lash",
       .section = PageSection::Card,
       .help = "the card's lash, taken off the valve lift (default: 0)",
       .rule = ValueRule::NotBelowZero,
       .needs = {Card},
       .jsonKey = "lash"},
      {.key = IntakeCentreline,
       .option = "intake-centreline",
       .argument = "ICL",
       .label = "Intake centreline",
       .section = PageSection::Card,
       .help = "the card's intake centreline, crank degrees after TDC (default: the lobe "
               "separation, straight up)",
       .rule = ValueRule::Number,
       .needs = {Card},
       .jsonKey = "intakeCentreline"},
      {.key = Completion,
       .option = "completion",
       .argument = "SHELL",
       .help = "print the completion of these options for SHELL (bash) and exit",
       .rule = ValueRule::Choice,
       .choices = "bash",
       .completion = CompletionKind::Choice},
      {.key = Help, .option = "help", .letter = 'h', .help = "show this help and exit"},
      {.key = Version, .option = "version", .help = "show the version and exit"},
  };
  return rows;
}

}  // namespace

std::span<const SettingRow> SettingRows() {
  return Rows();
}

const SettingRow& RowOf(Setting setting) {
  for (const SettingRow& row : Rows())
    if (row.key == setting) return row;
  throw std::logic_error("a setting without a row");
}

std::string LongOption(Setting setting) {
  return "--" + std::string(RowOf(setting).option);
}

std::string OptionName(Setting setting) {
  const SettingRow& row = RowOf(setting);
  const std::string name = LongOption(setting);
  return row.letter != 0 ? "-" + std::string(1, row.letter) + "/" + name : name;
}

std::vector<std::string> ChoicesOf(const SettingRow& row) {
  std::vector<std::string> choices;
  std::istringstream words(row.choices != nullptr ? row.choices : "");
  for (std::string word; words >> word;) choices.push_back(word);
  return choices;
}

}  // namespace liftconv
