/*
 * Turns the rig's and the cam card's settings from text into checked numbers, columns and options,
 * or throws a RigSettingError that carries the field, the rule and the text. CheckRig and
 * CheckCard pass each setting that is present to a reader for its kind. The number readers all go
 * through RigNumber, so one grammar holds for them, and the column readers share ColumnNumbers.
 * CheckRigNeeds comes after the single values, since it looks only at which settings are there. No
 * state is kept between calls.
 */
#include "settings/RigSettings.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace liftconv {
namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new field. The return after it serves a value outside the enumeration.
const char* FieldText(RigField field) {
  switch (field) {
    case RigField::CheckingHeight:
      return "checking height";
    case RigField::DegreesPerLine:
      return "degrees per line";
    case RigField::Tolerance:
      return "tolerance";
    case RigField::ResampleStep:
      return "resampling step";
    case RigField::SmoothWindow:
      return "smoothing window";
    case RigField::MaxDeviation:
      return "largest deviation";
    case RigField::Scale:
      return "scale";
    case RigField::Columns:
      return "columns";
    case RigField::RockerRatio:
      return "rocker ratio";
    case RigField::Lash:
      return "lash";
    case RigField::IntakeCentreline:
      return "intake centreline";
  }
  return "setting";
}

// Each text has to read well after "field: " and before ": 'text'", because Plainly joins them in
// that order.
const char* RuleText(RigRule rule) {
  switch (rule) {
    case RigRule::Number:
      return "not a number";
    case RigRule::AboveZero:
      return "not a number above zero";
    case RigRule::NotBelowZero:
      return "a number below zero";
    case RigRule::OddWindow:
      return "not an odd number of points";
    case RigRule::NeedsDegrees:
      return "needs the degrees per line";
    case RigRule::NeedsMaster:
      return "needs a master";
    case RigRule::ColumnPair:
      return "not two different column numbers from 1, as in 1,2";
    case RigRule::ColumnTriple:
      return "not three different column numbers from 1, as in 1,2,3";
    case RigRule::NotWithColumns:
      return "comes from the columns' angles";
  }
  return "refused";
}

// An empty text is left out, quotes and all. That suits the rules between fields, which have no
// text to show, and it also means an empty number reads just "scale: not a number".
std::string Plainly(RigField field, RigRule rule, const std::string& text) {
  std::string message = std::string(FieldText(field)) + ": " + RuleText(rule);
  if (!text.empty()) message += ": '" + text + "'";
  return message;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the digits from `at` end.
std::size_t DigitsEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  // Returns `at` itself when no digit stands there, which is how IsPointNumber notices missing
  // digits.
  return at;
}

// "-1.5e-3": a sign only before, digits on at least one side of the point, an exponent with
// digits. No blank, no '+' before, no hex, no "inf": the shapes a locale could not change.
bool IsPointNumber(std::string_view text) {
  std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t whole = DigitsEnd(text, at);
  std::size_t fraction = whole;
  if (whole < text.size() && text[whole] == '.') fraction = DigitsEnd(text, whole + 1);
  // With no digits before the point, `fraction` is `whole` when there is no point and `whole` + 1
  // when nothing follows it, so "", "-" and "." are refused. ".5" gives 2 against 1 and passes,
  // and "1." passes through its whole part.
  if (whole == at && fraction <= whole + 1) return false;
  at = fraction;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent = DigitsEnd(text, at);
    // An 'e' must be followed by digits: "1e" and "1e-" end here.
    if (exponent == at) return false;
    at = exponent;
  }
  // Whatever is left over, as the "mm" of "1.5mm", makes the text no number.
  return at == text.size();
}

// The nearest double, read in the classic locale whatever the user's; none for a shape that is
// not a number's, or a number beyond a double's range either way (1e999, 1e-999).
std::optional<double> PointNumber(std::string_view text) {
  if (!IsPointNumber(text)) return std::nullopt;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double number = 0;
  in >> number;
  // Only the digits before the exponent tell whether the number is meant to be zero; the 5 of
  // "0e5" must not count.
  const auto mantissa = text.substr(0, text.find_first_of("eE"));
  const bool nonzero = mantissa.find_first_of("123456789") != std::string_view::npos;
  // A zero read from a mantissa with a nonzero digit is an underflow, so "1e-999" is refused while
  // "0.0" stays a plain zero.
  if (in.fail() || !std::isfinite(number) || (number == 0 && nonzero)) return std::nullopt;
  return number;
}

}  // namespace

// The base class is initialised before the members, so Plainly reads `text` before it is moved
// into text_.
RigSettingError::RigSettingError(RigField field, RigRule rule, std::string text)
    : std::invalid_argument(Plainly(field, rule, text)),
      field_(field),
      rule_(rule),
      text_(std::move(text)) {}

double RigNumber(RigField field, std::string_view text) {
  const std::optional<double> number = PointNumber(text);
  if (!number) throw RigSettingError(field, RigRule::Number, std::string(text));
  return *number;
}

double RigPositive(RigField field, std::string_view text) {
  const double number = RigNumber(field, text);
  // A text that is no number has already been refused by RigNumber with its own rule. Zero means
  // something for these two fields alone; a new field that may be zero has to be added here.
  const bool zeroAllowed = field == RigField::Tolerance || field == RigField::Lash;
  if (number < 0 || (!zeroAllowed && number == 0)) {
    throw RigSettingError(field, zeroAllowed ? RigRule::NotBelowZero : RigRule::AboveZero,
                          std::string(text));
  }
  return number;
}

std::size_t RigSmoothWindow(std::string_view text) {
  const double number = RigNumber(RigField::SmoothWindow, text);
  // The range is tested first because && stops at the first failure, so the cast to long sees only
  // whole numbers from 1 to 1e6. "1.5" fails on floor, "4" on the remainder, and as 1e6 is even
  // the largest window accepted is 999999.
  if (!(number >= 1 && number <= 1e6 && std::floor(number) == number &&
        static_cast<long>(number) % 2 == 1)) {
    throw RigSettingError(RigField::SmoothWindow, RigRule::OddWindow, std::string(text));
  }
  return static_cast<std::size_t>(number);
}

namespace {

// Different column numbers from 1, `count` of them with commas between; none otherwise.
std::optional<std::vector<std::size_t>> ColumnNumbers(std::string_view text, std::size_t count) {
  std::vector<std::size_t> numbers;
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::string_view digits = text.substr(0, comma);
    // An empty piece catches "1,,2" and a comma at the end. Six digits at most keep std::stoul
    // from overflowing, and testing for digits first keeps it from throwing.
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    const auto number = static_cast<std::size_t>(std::stoul(std::string(digits)));
    // Numbers are compared, not texts, so "1,01" counts as a repeat.
    if (number == 0 || std::find(numbers.begin(), numbers.end(), number) != numbers.end())
      return std::nullopt;
    numbers.push_back(number);
    if (comma == std::string_view::npos) break;
    // After a comma at the end this leaves an empty text, which the next round refuses.
    text.remove_prefix(comma + 1);
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

}  // namespace

LiftColumns RigColumnPair(std::string_view text) {
  const auto numbers = ColumnNumbers(text, 2);
  if (!numbers) throw RigSettingError(RigField::Columns, RigRule::ColumnPair, std::string(text));
  return {(*numbers)[0], (*numbers)[1]};
}

CardColumns RigCardColumns(std::string_view text) {
  // The commas choose the rule that a refusal names: "1" is judged as a pair, "1,2,3,4" as a
  // triple.
  if (std::count(text.begin(), text.end(), ',') < 2) return {RigColumnPair(text), std::nullopt};
  const auto numbers = ColumnNumbers(text, 3);
  if (!numbers) throw RigSettingError(RigField::Columns, RigRule::ColumnTriple, std::string(text));
  // Both lobes share the angle column: "1,2,3" gives {1, 2} and {1, 3}.
  return {{(*numbers)[0], (*numbers)[1]}, LiftColumns{(*numbers)[0], (*numbers)[2]}};
}

// These refusals carry an empty text, as no single value is at fault. `columns` stands in for the
// degrees per line, so a step with columns alone passes, while columns and degrees together do
// not.
void CheckRigNeeds(bool resampleStep, bool degreesPerLine, bool maxDeviation, bool master,
                   bool columns) {
  if (columns && degreesPerLine)
    throw RigSettingError(RigField::DegreesPerLine, RigRule::NotWithColumns, "");
  if (resampleStep && !degreesPerLine && !columns)
    throw RigSettingError(RigField::ResampleStep, RigRule::NeedsDegrees, "");
  if (maxDeviation && !master)
    throw RigSettingError(RigField::MaxDeviation, RigRule::NeedsMaster, "");
}

// The first refusal ends the check, so the order of the statements decides which of several
// mistakes is reported. The result is a local, and a caller gets a complete one or none.
CheckedRig CheckRig(const RigSettings& settings) {
  CheckedRig checked;
  if (settings.degreesPerLine)
    checked.summary.degreesPerLine =
        RigPositive(RigField::DegreesPerLine, *settings.degreesPerLine);
  for (const std::string& height : settings.checkingHeights)
    checked.summary.checkingHeights.push_back(RigNumber(RigField::CheckingHeight, height));
  // Three columns are accepted for a card only; otherwise RigColumnPair refuses "1,2,3" as no
  // pair.
  if (settings.columns && settings.card) {
    const CardColumns columns = RigCardColumns(*settings.columns);
    checked.rig.columns = columns.intake;
    checked.exhaustColumns = columns.exhaust;
  } else if (settings.columns) {
    checked.rig.columns = RigColumnPair(*settings.columns);
  }
  checked.rig.turn = settings.turn;
  checked.rig.crankDegrees = settings.crankDegrees;
  if (settings.scale) checked.rig.scale = RigPositive(RigField::Scale, *settings.scale);
  checked.rig.zeroBase = settings.zeroBase;
  if (settings.resampleStep)
    checked.rig.resampleStep = RigPositive(RigField::ResampleStep, *settings.resampleStep);
  checked.rig.motion = settings.motion || settings.smoothWindow.has_value();
  if (settings.smoothWindow) checked.rig.smoothWindow = RigSmoothWindow(*settings.smoothWindow);
  if (settings.maxDeviation)
    checked.rig.maxDeviation = RigPositive(RigField::MaxDeviation, *settings.maxDeviation);
  // Kept last so that a bad value is reported before a setting that is missing: a step of "x"
  // without degrees is refused as no number.
  CheckRigNeeds(settings.resampleStep.has_value(), settings.degreesPerLine.has_value(),
                settings.maxDeviation.has_value(), settings.master, settings.columns.has_value());
  return checked;
}

// The heights are copied from `summary` without another check, so it should come from CheckRig.
// Settings that are absent leave the defaults of CardOptions untouched.
CardOptions CheckCard(const CardSettings& settings, const SummaryOptions& summary) {
  CardOptions options;
  options.checkingHeights = summary.checkingHeights;
  if (settings.rockerRatio)
    options.rockerRatio = RigPositive(RigField::RockerRatio, *settings.rockerRatio);
  if (settings.lash) options.lash = RigPositive(RigField::Lash, *settings.lash);
  if (settings.intakeCentreline)
    options.intakeCentreline = RigNumber(RigField::IntakeCentreline, *settings.intakeCentreline);
  return options;
}

}  // namespace liftconv
