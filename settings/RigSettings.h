#pragma once
// The measuring rig's settings as people give them, in text, and the rules that every program
// holds them to: the command line's options, the page's fields. A refusal names the field, the
// rule and the text, so that each program words it with its own name for the field.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "card/CamCard.h"
#include "curve/LiftSummary.h"
#include "rig/RigConversion.h"

namespace liftconv {

enum class RigField {
  CheckingHeight,
  DegreesPerLine,
  Tolerance,
  ResampleStep,
  SmoothWindow,
  MaxDeviation,
  Scale,
  Columns,
  RockerRatio,  // the cam card's (CamCard.h)
  Lash,
  IntakeCentreline
};

enum class RigRule {
  Number,          // a number written with a point, whole: "1.5", "-2", "1e-3"
  AboveZero,       // and above zero
  NotBelowZero,    // and not below zero
  OddWindow,       // an odd whole number of points: 1, 3, 5, ..., at most a million
  NeedsDegrees,    // the step is in degrees: it needs the degrees per line
  NeedsMaster,     // a largest deviation needs a master to deviate from
  ColumnPair,      // two different whole numbers from 1, with a comma between: "1,2"
  ColumnTriple,    // three of them, for a card's one export: "1,2,3"
  NotWithColumns,  // the degrees per line come from the columns' angles
};

// A setting refused; what() says it plainly ("degrees per line: not a number above zero: '0'"),
// and each program words it from the field, the rule and the text given.
class RigSettingError : public std::invalid_argument {
 public:
  RigSettingError(RigField field, RigRule rule, std::string text);
  RigField Field() const { return field_; }
  RigRule Rule() const { return rule_; }
  const std::string& Text() const { return text_; }  // empty for the rules between fields

 private:
  RigField field_;
  RigRule rule_;
  std::string text_;
};

// A number written with a point, whole and finite: "1.5", "-2", "1e-3", "1."; not "1,5",
// "1.5mm", "+1", "inf", "1e999", "". Fails with RigSettingError (Number).
double RigNumber(RigField field, std::string_view text);

// RigNumber above zero, or not below zero for the tolerance and the lash (AboveZero,
// NotBelowZero).
//   DegreesPerLine "0" -> AboveZero    Tolerance "0" -> 0    Tolerance "-1" -> NotBelowZero
double RigPositive(RigField field, std::string_view text);

// A smoothing window: RigNumber odd and whole, 1 (no smoothing) to 1e6 (OddWindow).
//   "5" -> 5    "5.0" -> 5    "4" -> OddWindow    "-1" -> OddWindow    "1e7" -> OddWindow
std::size_t RigSmoothWindow(std::string_view text);

// The angle's and the lift's column, from 1 (ColumnPair).
//   "1,2" -> {1, 2}    "3,1" -> {3, 1}    "1,1" -> ColumnPair    "0,2" -> ColumnPair
//   "1" -> ColumnPair  "1.5,2" -> ColumnPair
LiftColumns RigColumnPair(std::string_view text);

// A cam card's columns: "ANGLE,LIFT" for an intake file and an exhaust file alike, or
// "ANGLE,INTAKE,EXHAUST" for one export that holds both lobes (ColumnPair, ColumnTriple).
//   "1,2" -> {{1, 2}, none}    "1,2,3" -> {{1, 2}, {1, 3}}    "1,2,2" -> ColumnTriple
//   "1,2,3,4" -> ColumnTriple
struct CardColumns {
  LiftColumns intake;
  std::optional<LiftColumns> exhaust;  // one export: the exhaust's columns in it
};
CardColumns RigCardColumns(std::string_view text);

// The rules between fields: the degrees per line do not go with columns (NotWithColumns, on
// DegreesPerLine), a step needs the degrees per line or the columns' angles (NeedsDegrees, on
// ResampleStep), a largest deviation a master (NeedsMaster, on MaxDeviation); checked in that
// order.
void CheckRigNeeds(bool resampleStep, bool degreesPerLine, bool maxDeviation, bool master,
                   bool columns = false);

// The settings as given: absent fields are not set. The master is only said to be there; it is
// read later, as a lift file (MasterFromText), with the decimal symbol and the step.
struct RigSettings {
  std::optional<std::string> degreesPerLine;
  std::vector<std::string> checkingHeights;
  std::optional<std::string> columns;  // "ANGLE,LIFT"; for a card, also "ANGLE,INTAKE,EXHAUST"
  bool card = false;                   // a cam card's pair (CardColumns)
  bool turn = false;
  bool crankDegrees = false;
  std::optional<std::string> scale;
  bool zeroBase = false;
  std::optional<std::string> resampleStep;
  bool motion = false;
  std::optional<std::string> smoothWindow;  // smoothing implies the motion figures
  bool master = false;
  std::optional<std::string> maxDeviation;
};

struct CheckedRig {
  SummaryOptions summary;                     // the checking heights and degrees per line
  RigRequest rig;                             // without the master: the caller reads it
  std::optional<LiftColumns> exhaustColumns;  // a card's one export: the exhaust's columns
};

// Every rule above, field by field in the order of RigSettings, then the rules between fields.
//   {degreesPerLine "0.4", resampleStep "1"} -> degrees 0.4, step 1
//   {resampleStep "1"}                       -> RigSettingError (ResampleStep, NeedsDegrees)
//   {checkingHeights {"1", "x"}}             -> RigSettingError (CheckingHeight, Number, "x")
//   {degreesPerLine "0", checkingHeights {"x"}} -> RigSettingError (DegreesPerLine, AboveZero)
CheckedRig CheckRig(const RigSettings& settings);

// The cam card's own settings as given; absent fields take the card's defaults.
struct CardSettings {
  std::optional<std::string> rockerRatio;
  std::optional<std::string> lash;
  std::optional<std::string> intakeCentreline;
};

// The card's options: the checking heights of the rig's summary, a rocker ratio above zero, a
// lash not below zero, any intake centreline.
//   {rockerRatio "1.5", lash "0.3"} -> 1.5, 0.3, no ICL (installed straight up)
//   {rockerRatio "0"}               -> RigSettingError (RockerRatio, AboveZero, "0")
//   {lash "-0.1"}                   -> RigSettingError (Lash, NotBelowZero, "-0.1")
//   {intakeCentreline "106"}        -> ICL 106
CardOptions CheckCard(const CardSettings& settings, const SummaryOptions& summary);

}  // namespace liftconv
