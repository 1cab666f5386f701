/*
 * Keeps the settings as one constant vector of rows and answers questions about them: which row a
 * setting has, how its option is spelt, whether a number fits its range and how that range reads
 * in words. The rows are data only: needs, conflicts and value rules are stated here and applied
 * by the callers. LongOption and OptionName find their row through RowOf, while InRange,
 * RangeWords and ChoicesOf work on a row the caller already holds. InRange and RangeWords read the
 * same rule, least and most, so a change to one must be matched in the other.
 */
#include "settings/SettingTable.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "rig/Resample.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

using enum Setting;

// The rows, in the order of --help. A row's needs and conflicts are told in its own name: the
// setting refused is the one that asks too much.
const std::vector<SettingRow>& Rows() {
  // Built once, on the first call, and constant from then on. The initializers must follow the
  // order in which SettingRow declares its fields, and a field left out keeps its default: a row
  // without a rule is a Switch, one without a label has none. The entries of needs are
  // alternatives, so Lash is content with Card or Camshaft, while each entry of conflicts refuses
  // by itself. Needs also chain: WheelRadius needs CamFollower, which needs CamBaseCircle, which
  // needs one of DegreesPerLine, Columns or Turn. A conflicting pair stands on one row only, as
  // Check names Card but Card does not name Check.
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
       .help = "also measure the duration at lift H, in the file's unit, H 0 or more "
               "(repeatable)",
       .rule = ValueRule::NotBelowZero,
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
       .help = "percent of the peak, 0 or more, that a rise after it or a fall before it may "
               "reach (default: 1)",
       .rule = ValueRule::NotBelowZero},
      {.key = Columns,
       .option = "columns",
       .argument = "ANGLE,LIFT",
       .label = "Columns",
       .section = PageSection::Rig,
       .help = "read an angle and a lift on each line, in these columns (from 1; tabs, "
               "semicolons, blanks, and commas with a decimal point between them); header lines "
               "before the first two numbers are skipped; with --card, one export may hold both "
               "lobes: ANGLE,INTAKE,EXHAUST, and with --camshaft all of them: ANGLE,L1,L2,...",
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
       .help = "build the tables from one value every STEP degrees, STEP 0.001 or more and at "
               "most 10 million values (a shape-preserving cubic through the lines; needs "
               "--degrees-per-line or --columns)",
       .rule = ValueRule::Number,
       .least = SmallestResampleStep,
       .needs = {DegreesPerLine, Columns},
       .needsReason = "the step is in degrees",
       .jsonKey = "resampleStep"},
      {.key = Motion,
       .option = "motion",
       .label = "Motion curves",
       .section = PageSection::Rig,
       .help = "also give the largest velocity and acceleration, the lift area and the "
               "intensity",
       .conflicts = {{Card}, {Camshaft}},
       .jsonKey = "motion"},
      {.key = Smooth,
       .option = "smooth",
       .argument = "N",
       .label = "Smoothed over",
       .section = PageSection::Rig,
       .help = "as --motion, with velocity and acceleration from the lift smoothed over N "
               "points (Savitzky-Golay, quadratic; N odd); the tables stay as they are",
       .rule = ValueRule::OddWindow,
       .conflicts = {{Card}, {Camshaft}},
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
       .help = "warn when a FILE deviates from the master by more than X, X above 0 (with "
               "--check: exit 1)",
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
      {.key = Correct,
       .option = "correct",
       .help = "write the next table to grind from (BASE.OPN, .CLS and .S96 of -o BASE): the "
               "ground table less the error of the FILEs, lobes ground from it and measured, each "
               "aligned with the master of --reference at its best phase",
       .needs = {Reference},
       .needsReason = "the master to correct toward",
       .conflicts = {{OutputDir, "it writes one table, named by -o"},
                     {Motion},
                     {Smooth},
                     {MaxDeviation, "it holds the lobes' mean against the master"},
                     {Report, "the batch page tells no correction yet"}}},
      {.key = Ground,
       .option = "ground",
       .argument = "TABLE",
       .help = "the table the lobes were ground from, read as they are (default: the master, "
               "for a first grind)",
       .rule = ValueRule::Name,
       .needs = {Correct},
       .completion = CompletionKind::File,
       .fileEndings = LiftFileEndings},
      {.key = Gain,
       .option = "gain",
       .argument = "G",
       .help = "take G times the error off the table, above 0 and at most 1 (default: 1)",
       .rule = ValueRule::Share,
       .needs = {Correct}},
      {.key = MaxCorrection,
       .option = "max-correction",
       .argument = "M",
       .help = "refuse a correction whose largest step is over M: nothing is written",
       .rule = ValueRule::AboveZero,
       .needs = {Correct}},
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
       .help = "the card's valve lift over lobe lift, above 0 and up to 10 (default: 1)",
       .rule = ValueRule::AboveZero,
       .most = 10,
       .needs = {Card, Camshaft},
       .jsonKey = "rockerRatio"},
      {.key = Lash,
       .option = "lash",
       .argument = "X",
       .label = "Lash",
       .section = PageSection::Card,
       .help = "the card's lash, taken off the valve lift, from 0 to below the valve lift "
               "(default: 0)",
       .rule = ValueRule::NotBelowZero,
       .needs = {Card, Camshaft},
       .jsonKey = "lash"},
      {.key = IntakeCentreline,
       .option = "intake-centreline",
       .argument = "ICL",
       .label = "Intake centreline",
       .section = PageSection::Card,
       .help = "the card's intake centreline, crank degrees after TDC, -360 to 360 (default: "
               "the lobe separation, straight up)",
       .rule = ValueRule::Number,
       .least = -360,
       .most = 360,
       .needs = {Card, Camshaft},
       .jsonKey = "intakeCentreline"},
      {.key = Camshaft,
       .option = "camshaft",
       .label = "Camshaft",
       .help = "print a whole camshaft instead of the tables: each FILE one lobe, or one export "
               "of them all (--columns ANGLE,L1,L2,...), in their order along the shaft and "
               "measured from one index mark; each lobe's centre, its phase against lobe one, "
               "lift, durations and base-circle runout, the spreads, and each cylinder's card "
               "(needs --degrees-per-line, --columns or --turn)",
       .needs = {DegreesPerLine, Columns, Turn},
       .needsReason = "its angles are in degrees",
       .conflicts = {{Card}}},
      {.key = Lobes,
       .option = "lobes",
       .argument = "NAMES",
       .help = "name each lobe's cylinder and valve in their order, as 1i,1e,2i,2e (i intake, e "
               "exhaust); lobes not named are told by number; a cylinder's intake and exhaust "
               "give its card",
       .rule = ValueRule::LobeNames,
       .needs = {Camshaft}},
      {.key = FiringOrder,
       .option = "firing-order",
       .argument = "ORDER",
       .help = "expect the phases of an inline four-stroke engine of this firing order, as "
               "1,3,4,2: each cylinder's lobes 360/N cam degrees on from those of the one "
               "before it, each exhaust from its intake as cylinder 1's (without --lobes, 2N "
               "lobes are 1i,1e,2i,2e,... in their order)",
       .rule = ValueRule::FiringOrder,
       .needs = {Camshaft},
       .conflicts = {{Phases, "both give the expected phases"}}},
      {.key = Phases,
       .option = "phases",
       .argument = "P1,P2,...",
       .help = "expect these phases, one for each lobe, in cam degrees against the first",
       .rule = ValueRule::NumberList,
       .needs = {Camshaft}},
      {.key = PhaseTolerance,
       .option = "phase-tolerance",
       .argument = "D",
       .help = "warn of every lobe whose phase is more than D cam degrees off the phase "
               "expected (with --check: exit 1)",
       .rule = ValueRule::NotBelowZero,
       .needs = {FiringOrder, Phases},
       .needsReason = "the phases expected"},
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
  // Returning a reference is sound because the vector is static: it outlives the call, and as
  // nothing can add to it, its rows never move.
  return rows;
}

}  // namespace

// A view of the static vector, not a copy, so a caller may keep the span or the address of a row
// in it. The order is that of the initializer list, which makes moving a row a visible change
// wherever the rows are walked in turn.
std::span<const SettingRow> SettingRows() {
  return Rows();
}

// Searches by key instead of using the enum's value as an index, so the rows can stand in the
// order of --help whatever order Setting declares. With two rows of the same key the first would
// be found and the second never reached, so a key must appear once.
const SettingRow& RowOf(Setting setting) {
  // The loop variable has to be a reference: the function returns it, and a copy made by the loop
  // would be gone by the time the caller read it.
  for (const SettingRow& row : Rows())
    if (row.key == setting) return row;
  // Reached only when a Setting value has no row in the table, which is a mistake in the program
  // and not in what the user typed, hence a logic_error. A new enumerator therefore needs its row
  // before anything looks it up.
  throw std::logic_error("a setting without a row");
}

// Throws as RowOf does for a setting without a row. The table stores the name bare, so the dashes
// are added here and must not be written into a row's option.
std::string LongOption(Setting setting) {
  // One operand has to be a std::string, since two C strings cannot be joined with +.
  return "--" + std::string(RowOf(setting).option);
}

// Gives both spellings where the row has a short letter and the long one alone otherwise: Quiet,
// with letter 'q', becomes "-q/--quiet", and Plot, whose letter is left at 0, becomes "--plot".
std::string OptionName(Setting setting) {
  const SettingRow& row = RowOf(setting);
  const std::string name = LongOption(setting);
  // The letter is made a one-character string first; adding a char to the literal "-" would move a
  // pointer instead of joining text. The + signs bind tighter than the conditional, so the whole
  // joined text is its first branch.
  return row.letter != 0 ? "-" + std::string(1, row.letter) + "/" + name : name;
}

// Tests the lower end by the row's rule, then the upper end in one place for all rules. It is
// meant for Number, AboveZero and NotBelowZero: a Share or OddWindow row here sets neither least
// nor most, so its limits are not in the row and any ordinary number would pass, such as 2 for
// Gain.
bool InRange(const SettingRow& row, double number) {
  // The cases break instead of returning true so that the test against most still runs. A rocker
  // ratio of 12 passes the first test, 12 > 0, and is refused by the last, 12 <= 10.
  switch (row.rule) {
    case ValueRule::AboveZero:
      // Written as a negation so that NaN, which compares false with everything, is refused along
      // with zero and the negatives.
      if (!(number > 0)) return false;
      break;
    case ValueRule::NotBelowZero:
      // Zero itself passes, as a lash of 0 must.
      if (number < 0) return false;
      break;
    default:
      // Only this branch reads least; a least set on an AboveZero or NotBelowZero row would have
      // no effect. The bound itself is allowed, so -360 passes for the intake centreline, and the
      // default of minus infinity refuses no number.
      if (number < row.least) return false;
      break;
  }
  // The upper bound is allowed too. NaN that got past a "less than" test above fails here, even
  // where most is infinity.
  return number <= row.most;
}

// Words the range that InRange tests, with the same split by rule. The help texts in the rows
// spell out their bounds by hand, as "up to 10" beside a most of 10, so a changed bound must be
// changed there as well.
std::string RangeWords(const SettingRow& row) {
  // An infinite most is the default and means no upper bound, so it is never turned into text; the
  // string stays empty and the branches below use it only when bounded.
  const bool bounded = std::isfinite(row.most);
  const std::string most = bounded ? ShortNumber(row.most) : "";
  switch (row.rule) {
    case ValueRule::AboveZero:
      // The parentheses are needed: + binds tighter than ?:, so without them the literal plus the
      // bool would become the condition and the opening words would be lost.
      return "a number above zero" + (bounded ? " and up to " + most : "");
    case ValueRule::NotBelowZero:
      return bounded ? "a number from 0 to " + most : "a number not below zero";
    default:
      break;
  }
  // From here on the rule has no lower end of its own, so the row's least decides. Four wordings
  // follow from which of the two bounds are finite: Resample has only a least and reads "a number
  // not below 0.001", the intake centreline has both and reads "a number from -360 to 360".
  if (!std::isfinite(row.least)) return bounded ? "a number up to " + most : "a number";
  const std::string least = ShortNumber(row.least);
  return bounded ? "a number from " + least + " to " + most : "a number not below " + least;
}

// Works for any row with choices, not only those of rule Choice: DecimalSymbol's ". ," gives {".",
// ","}, and CamFollower's "flat knife roller:" gives three entries, the last a beginning that
// still wants its radius. A row without choices gives an empty vector.
std::vector<std::string> ChoicesOf(const SettingRow& row) {
  std::vector<std::string> choices;
  // The empty text stands in for nullptr, because building a std::string from a null pointer is
  // undefined behaviour.
  std::istringstream words(row.choices != nullptr ? row.choices : "");
  // Extraction skips blanks, so doubled or trailing ones add no empty choice, and the loop ends
  // when no word is left. A choice can therefore never contain a blank itself.
  for (std::string word; words >> word;) choices.push_back(word);
  return choices;
}

}  // namespace liftconv
