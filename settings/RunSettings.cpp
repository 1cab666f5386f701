/*
 * Composes a run's settings from a list of settings given as text, and checks them against each
 * other and against the files. ComposeSettings looks up each setting's table row, has Read turn
 * the text into a Value by the row's rule, and has Apply store it; the rules between settings
 * follow once all values are in. CheckFiles needs the composed result, because how many files are
 * allowed depends on the mode. AddFieldText makes list entries out of the text of one input field.
 * Every refusal is thrown as a SettingRefusal, whose words name settings by key.
 */
#include "settings/RunSettings.h"

#include <algorithm>
#include <array>

#include "settings/SettingTable.h"
#include "settings/SettingValues.h"
#include "settings/SettingWords.h"

namespace liftconv {
namespace {

// A value read by its row's rule.
struct Value {
  // Filled whatever the rule is, so names and choices are applied from here. The other fields keep
  // their defaults unless the row's rule fills them.
  std::string text;
  double number = 0;
  std::size_t points = 0;
  std::vector<std::size_t> columns = {};  // two, three for a card's one export, or more
  Follower follower = {};
  std::vector<LobeName> names = {};
  std::vector<std::size_t> order = {};
  std::vector<double> numbers = {};
};

// Being [[noreturn]] lets callers go on as if the check had passed: Read dereferences its
// optionals right after a refusal without an else or a return.
[[noreturn]] void Refuse(SettingWords words) {
  throw SettingRefusal(std::move(words));
}

// `wanted` is a noun phrase that completes "needs ..., not 'text'", as "a number" does.
[[noreturn]] void RefuseValue(const SettingRow& row, const std::string& text, const char* wanted) {
  Refuse(WordsAbout(row.key).Text("needs " + std::string(wanted) + ", not '" + text + "'"));
}

// "A", "A or B", "A, B or C".
SettingWords& AddNames(SettingWords& words, const std::vector<Setting>& settings) {
  // The word goes before each name but the first: " or " before the last, ", " before the others.
  // The names go in as settings, not as text, so the words still hold the key.
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (i > 0) words.Text(i + 1 == settings.size() ? " or " : ", ");
    words.Name(settings[i]);
  }
  return words;
}

// Checks one value by itself, knowing nothing of the other settings. A rule that needs two
// settings belongs in ComposeSettings.
Value Read(const SettingRow& row, const std::string& text) {
  Value value{text};
  switch (row.rule) {
    case ValueRule::Switch:
      break;
    case ValueRule::Name:
      if (text.empty()) Refuse(WordsAbout(row.key).Text("is empty"));
      break;
    case ValueRule::Symbol:
      if (!IsDecimalSymbol(text)) {
        RefuseValue(row, text,
                    "one character that is not a digit, sign, 'e', 'E', blank or control "
                    "character");
      }
      break;
    case ValueRule::Number:
    case ValueRule::AboveZero:
    case ValueRule::NotBelowZero:
    case ValueRule::Share: {
      // Not the PointNumber of RigSettings.cpp, which is local to that file; this one is declared
      // in an included header.
      const std::optional<double> number = PointNumber(text);
      if (!number) RefuseValue(row, text, "a number");
      // AboveZero and NotBelowZero have no test of their own here: their limits rest on InRange,
      // which is asked for each of the four number rules. A share is then held to its limits as
      // well.
      if (!InRange(row, *number)) RefuseValue(row, text, RangeWords(row).c_str());
      if (row.rule == ValueRule::Share && !(*number > 0 && *number <= 1))
        RefuseValue(row, text, "a number above 0 and at most 1");
      value.number = *number;
      break;
    }
    case ValueRule::OddWindow: {
      const std::optional<std::size_t> points = OddWindow(text);
      if (!points) RefuseValue(row, text, "an odd number of points (1, 3, 5, ...)");
      value.points = *points;
      break;
    }
    case ValueRule::Columns: {
      // A third column only where a comma says there is one: "1,2," is a pair gone wrong.
      const auto commas = static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
      // The count follows the commas but is never below two, so "1" is refused as a pair, "1,2,3"
      // is read as three and "1,2,3,4" as four. Apply may therefore index the first two columns
      // without a check.
      const std::size_t count = std::max<std::size_t>(commas + 1, 2);
      const auto numbers = ColumnNumbers(text, count);
      if (!numbers) {
        RefuseValue(row, text,
                    count == 2   ? "two different column numbers from 1, as in 1,2"
                    : count == 3 ? "three different column numbers from 1, as in 1,2,3"
                                 : "different column numbers from 1, as in 1,2,3,4");
      }
      value.columns = *numbers;
      break;
    }
    case ValueRule::Follower:
      try {
        value.follower = ParseFollower(text);
      } catch (const FollowerError& e) {
        // UnknownKind is the one problem that lists the kinds; any other is worded as a matter of
        // the roller's radius.
        RefuseValue(row, text,
                    e.Which() == FollowerError::Problem::UnknownKind
                        ? "flat, knife or roller:R"
                        : "a roller's radius above zero, as in roller:8");
      }
      break;
    case ValueRule::LobeNames:
    case ValueRule::FiringOrder:
      try {
        // The two rules share a case because both parsers throw CamshaftError, whose message is
        // passed on as it stands instead of the "needs ..., not ..." form.
        if (row.rule == ValueRule::LobeNames) {
          value.names = ParseLobeNames(text);
        } else {
          value.order = ParseFiringOrder(text);
        }
      } catch (const CamshaftError& e) {
        Refuse(StatementAbout(row.key, e.what()));
      }
      break;
    case ValueRule::NumberList:
      for (std::size_t at = 0;;) {
        // When no comma is left, find returns npos and min makes it the end of the text. For
        // "0,-110,90" the pieces start at 0, 2 and 7 and end at 1, 6 and 9, where the loop stops.
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::optional<double> number =
            PointNumber(std::string_view(text).substr(at, comma - at));
        if (!number) RefuseValue(row, text, "numbers with commas between them, as in 0,-110,90");
        value.numbers.push_back(*number);
        if (comma == text.size()) break;
        at = comma + 1;
      }
      break;
    case ValueRule::Choice: {
      const std::vector<std::string> choices = ChoicesOf(row);
      // The match is exact, letter case included.
      if (std::find(choices.begin(), choices.end(), text) == choices.end()) {
        std::string wanted;
        for (std::size_t i = 0; i < choices.size(); ++i)
          wanted += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
        RefuseValue(row, text, wanted.c_str());
      }
      break;
    }
  }
  return value;
}

// What each setting sets in the run's settings.
void Apply(RunSettings& run, Setting setting, const Value& value) {
  // There is no default: a setting without a case would be read and marked as given, yet change
  // nothing in the run. Most cases overwrite, so the last of several values counts.
  switch (setting) {
    case Setting::Output:
      run.outputBase = value.text;
      break;
    case Setting::OutputDir:
      run.outputDir = value.text;
      break;
    case Setting::DecimalSymbol:
      // Keeps the first character alone, and so counts on Read to have refused a longer text.
      run.decimalSymbol = value.text[0];
      break;
    case Setting::Quiet:
      run.quiet = true;
      break;
    case Setting::Check:
      run.check = true;
      break;
    case Setting::Json:
      run.json = true;
      break;
    case Setting::Plot:
      run.plot = true;
      break;
    case Setting::Report:
      run.report = value.text;
      break;
    case Setting::CheckingHeight:
      // Heights add up when the setting is repeated. Both lists get each one, so the summary and
      // the card work with the same heights.
      run.summary.checkingHeights.push_back(value.number);
      run.cardOptions.checkingHeights.push_back(value.number);
      break;
    case Setting::DegreesPerLine:
      run.summary.degreesPerLine = value.number;
      break;
    case Setting::Tolerance:
      // A tolerance of 0.5 percent is stored as 0.005.
      run.summary.monotonyTolerance = value.number / 100;  // given in percent of the peak
      break;
    case Setting::Columns:
      run.rig.columns = LiftColumns{value.columns[0], value.columns[1]};
      // Clears what an earlier value may have left: "1,2,3" followed by "1,2" must not keep an
      // exhaust column.
      run.exhaustColumns.reset();
      if (value.columns.size() == 3)
        run.exhaustColumns = LiftColumns{value.columns[0], value.columns[2]};
      // The lift columns without the angle's: "1,2" gives {2} and "1,2,3,4" gives {2, 3, 4}. The
      // size is thus one less than the columns given, which the checks below have to allow for.
      run.liftColumns.assign(value.columns.begin() + 1, value.columns.end());
      break;
    case Setting::Turn:
      run.rig.turn = true;
      break;
    case Setting::Scale:
      run.rig.scale = value.number;
      break;
    case Setting::ZeroBase:
      run.rig.zeroBase = true;
      break;
    case Setting::Resample:
      run.rig.resampleStep = value.number;
      break;
    case Setting::Motion:
      run.rig.motion = true;
      break;
    case Setting::Smooth:
      // Motion is switched on in the run, but ComposeSettings marks only Smooth as given, so a
      // table rule that asks for the Motion setting does not see it.
      run.rig.smoothWindow = value.points;
      run.rig.motion = true;  // smoothing is for the motion figures
      break;
    case Setting::Reference:
      run.reference = value.text;
      run.rig.masterName = value.text;
      break;
    case Setting::MaxDeviation:
      run.rig.maxDeviation = value.number;
      break;
    case Setting::CamBaseCircle:
      run.cam.baseCircle = value.number;
      break;
    case Setting::CamFollower:
      run.cam.from = value.follower;
      break;
    case Setting::ToFollower:
      run.cam.to = value.follower;
      break;
    case Setting::Contour:
      run.cam.contour = true;
      break;
    case Setting::WheelRadius:
      run.cam.wheelRadius = value.number;
      break;
    case Setting::Correct:
      run.correct = true;
      break;
    case Setting::Ground:
      run.ground = value.text;
      break;
    case Setting::Gain:
      run.gain = value.number;
      break;
    case Setting::MaxCorrection:
      run.maxCorrection = value.number;
      break;
    case Setting::Card:
      run.card = true;
      break;
    case Setting::RockerRatio:
      run.cardOptions.rockerRatio = value.number;
      break;
    case Setting::Lash:
      run.cardOptions.lash = value.number;
      break;
    case Setting::IntakeCentreline:
      run.cardOptions.intakeCentreline = value.number;
      break;
    case Setting::Camshaft:
      run.camshaft = true;
      break;
    case Setting::Lobes:
      run.lobeNames = value.names;
      break;
    case Setting::FiringOrder:
      run.firingOrder = value.order;
      break;
    case Setting::Phases:
      run.phases = value.numbers;
      break;
    case Setting::PhaseTolerance:
      run.phaseTolerance = value.number;
      break;
    case Setting::Completion:
      run.completion = value.text;
      break;
    case Setting::Help:
      run.help = true;
      break;
    case Setting::Version:
      run.version = true;
      break;
  }
}

// Line breaks are not blanks here, so AddFieldText keeps them as part of a value.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

RunSettings ComposeSettings(std::span<const GivenSetting> given) {
  RunSettings run;
  // Sized by Version, which has to stay the last enumerator: a setting placed after it would index
  // past the end of the array.
  std::array<bool, static_cast<std::size_t>(Setting::Version) + 1> isGiven{};
  for (const GivenSetting& setting : given) {
    const SettingRow& row = RowOf(setting.setting);
    // Values are read in the order given, and the first bad one ends the run of checks before any
    // rule between settings is looked at.
    Apply(run, row.key, Read(row, setting.text));
    isGiven[static_cast<std::size_t>(row.key)] = true;
  }
  // These requests skip the rules between settings, but not the reading above: a bad value is
  // refused even next to a request for help.
  if (run.help || run.version || run.completion) return run;

  const auto has = [&](Setting setting) { return isGiven[static_cast<std::size_t>(setting)]; };
  // Goes by the table's order, not by the order given, so the same set of settings gets the same
  // refusal however it was typed. As every given row is visited, a conflict needs to be listed in
  // just one of its two rows.
  for (const SettingRow& row : SettingRows()) {
    if (!has(row.key)) continue;
    for (const SettingConflict& conflict : row.conflicts) {
      if (!has(conflict.other)) continue;
      SettingWords words = WordsAbout(row.key).Text("cannot be used with ").Name(conflict.other);
      if (conflict.reason != nullptr) words.Text(": " + std::string(conflict.reason));
      Refuse(std::move(words));
    }
    // The needs are alternatives, and one of them is enough. The test for empty matters, since
    // none_of is true for an empty list and would refuse every row that needs nothing.
    if (!row.needs.empty() && std::none_of(row.needs.begin(), row.needs.end(), has)) {
      SettingWords words = WordsAbout(row.key).Text("needs ");
      AddNames(words, row.needs);
      if (row.needsReason != nullptr) words.Text(": " + std::string(row.needsReason));
      Refuse(std::move(words));
    }
  }
  // More than two lift columns means four or more columns in all. With exactly three,
  // exhaustColumns is set and the next check takes over.
  if (run.liftColumns.size() > 2 && !run.camshaft) {
    Refuse(WordsAbout(Setting::Columns)
               .Text("takes more than three columns (ANGLE,L1,L2,...) only with ")
               .Name(Setting::Camshaft));
  }
  // A camshaft may have three columns too, as two lobes of one export, so it is let through
  // although the message speaks of the card.
  if (run.exhaustColumns && !run.card && !run.camshaft) {
    Refuse(WordsAbout(Setting::Columns)
               .Text("takes three columns (ANGLE,INTAKE,EXHAUST) only with ")
               .Name(Setting::Card));
  }
  return run;
}

// The modes are tried in the order card, correct, camshaft, and each returns after its own checks.
// The rules at the end are therefore for plain conversion alone; the limit of one file for an
// output base, for example, does not hold for a card of two files.
void CheckFiles(const RunSettings& settings, std::span<const std::string> files,
                bool standardInput) {
  if (files.empty()) Refuse(SettingWords().Text("no lift file given"));
  // True only for standard input that still lacks a name: an output base supplies one. Without
  // `standardInput`, "-" is a file name like another.
  const auto isStandardInput = [&](const std::string& file) {
    return standardInput && file == StandardInputName && !settings.outputBase;
  };
  const std::string count = std::to_string(files.size());
  if (settings.card) {
    if (settings.exhaustColumns && files.size() != 1) {
      Refuse(WordsAbout(Setting::Card)
                 .Text("with ")
                 .Name(Setting::Columns)
                 .Text(" ANGLE,INTAKE,EXHAUST reads one export, not " + count + " files"));
    }
    if (!settings.exhaustColumns && files.size() != 2) {
      Refuse(WordsAbout(Setting::Card)
                 .Text("needs two files, the intake's and the exhaust's, not " + count));
    }
    // Only the first file is asked about, so "-" as the second of two passes.
    if (settings.plot && isStandardInput(files.front())) {
      Refuse(SettingWords()
                 .Text("standard input ('-') has no name to name the card's plot after: give ")
                 .Name(Setting::Output)
                 .Argument(Setting::Output));
    }
    return;
  }
  if (settings.correct) {
    // A check alone needs no name for the next table, so either setting satisfies this.
    if (!settings.outputBase && !settings.check) {
      Refuse(WordsAbout(Setting::Correct)
                 .Text("needs ")
                 .Name(Setting::Output)
                 .Argument(Setting::Output)
                 .Text(": the next table's name"));
    }
    // Counts the names directly, because isStandardInput is false as soon as an output base is
    // set, and here one usually is.
    if (std::count(files.begin(), files.end(), std::string(StandardInputName)) > 1)
      Refuse(SettingWords().Text("standard input ('-') can be read once only"));
    return;
  }
  if (settings.camshaft) {
    // A plain pair such as "1,2" leaves one lift column and any number of files; from three
    // columns on, the lobes come from a single export.
    if (settings.liftColumns.size() > 1 && files.size() != 1) {
      Refuse(WordsAbout(Setting::Camshaft)
                 .Text("with ")
                 .Name(Setting::Columns)
                 .Text(" ANGLE,L1,L2,... reads one export, not " + count + " files"));
    }
    if (settings.plot && std::any_of(files.begin(), files.end(), isStandardInput)) {
      Refuse(SettingWords()
                 .Text("standard input ('-') has no name to name the camshaft's plot after: give ")
                 .Name(Setting::Output)
                 .Argument(Setting::Output));
    }
    return;
  }
  if (settings.outputBase && files.size() > 1)
    Refuse(WordsAbout(Setting::Output).Text("names the outputs of one lift file only"));
  // With an output base the lambda is false for every file, so "-" passes here once it has a name
  // to write under.
  if (std::any_of(files.begin(), files.end(), isStandardInput)) {
    Refuse(SettingWords()
               .Text("standard input ('-') has no name to name the outputs after: give ")
               .Name(Setting::Output)
               .Argument(Setting::Output));
  }
}

// A repeatable setting gives one entry per word, so "1 2.5" becomes two entries; any other gives
// its whole text with the outer blanks removed, and "my cam.txt" stays one value.
void AddFieldText(std::vector<GivenSetting>& given, Setting setting, std::string_view text) {
  const bool repeatable = RowOf(setting).repeatable;
  std::size_t at = 0;
  for (;;) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    // An empty or blank field adds nothing and so counts as not given. This is also the loop's
    // only way out.
    if (at == text.size()) return;
    std::size_t end = text.size();
    while (end > at && IsBlank(text[end - 1])) --end;
    if (repeatable) {
      // Drops the end found above and stops at the first blank instead.
      end = at;
      while (end < text.size() && !IsBlank(text[end])) ++end;
    }
    given.push_back({setting, std::string(text.substr(at, end - at))});
    // For a setting that is not repeatable only blanks can be left, so the next round skips them
    // and returns.
    at = end;
  }
}

}  // namespace liftconv
