// The rig settings' rules, which the command line and the page both word from the field, the
// rule and the text refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "settings/RigSettings.h"

namespace liftconv {
namespace {

// The rule that refuses `settings`, or none.
std::optional<RigRule> RefusedBy(const RigSettings& settings, RigField* field = nullptr,
                                 std::string* text = nullptr) {
  // CheckRig stands alone in the try, and just RigSettingError is turned into a rule. An exception
  // of another type leaves this helper and fails the test that called it.
  try {
    CheckRig(settings);
    // An empty result means the settings were taken. `field` and `text` are then left as they
    // were, so a caller that uses one variable for several calls may still see an earlier refusal
    // in it.
    return std::nullopt;
  } catch (const RigSettingError& refusal) {
    // Both out-parameters may be null, for callers that compare the rule alone.
    if (field != nullptr) *field = refusal.Field();
    if (text != nullptr) *text = refusal.Text();
    return refusal.Rule();
  }
}

// Either side of the point may be empty ("1.", "-.5") but not both ("."). A sign is taken as a
// minus in front or inside the exponent, so "+1" is refused while "00.1e+02" gives 0.1 x 100 = 10.
// Blanks at either end are refused, not trimmed.
TEST(RigNumber, WrittenWithAPointWholeAndFinite) {
  // text -> the number, or none when refused
  const std::vector<std::pair<std::string, std::optional<double>>> cases = {
      {"1.5", 1.5},   {"-2", -2.0},    {"1e-3", 1e-3},     {"1.", 1.0},  {"0", 0.0},
      {"1,5", {}},    {"1.5mm", {}},   {"+1", {}},         {"inf", {}},  {"nan", {}},
      {"1e999", {}},  {"", {}},        {" 1", {}},         {"0x10", {}}, {"-.5", -0.5},
      {".", {}},      {"-", {}},       {"1e", {}},         {"1e+", {}},  {"00.1e+02", 10.0},
      {"1e-400", {}}, {"0e-400", 0.0}, {"1e-310", 1e-310}, {"1.5 ", {}}, {"1..5", {}},
  };
  for (const auto& [text, number] : cases) {
    SCOPED_TRACE(text);
    // This asks whether a number is expected, not whether it differs from zero: the rows "0" and
    // "0e-400" hold 0.0 and take this branch, while a row written {} goes to the other.
    if (number) {
      // The comparison is exact. "1e-310" is below the normal range of a double and must still
      // come back as itself, whereas "1e-400" would vanish to zero and is refused; "0e-400" is a
      // true zero and is taken.
      EXPECT_EQ(RigNumber(RigField::CheckingHeight, text), *number);
    } else {
      try {
        RigNumber(RigField::CheckingHeight, text);
        // Reached just when nothing was thrown. ADD_FAILURE records the miss and lets the loop go
        // on to the remaining rows.
        ADD_FAILURE() << "taken";
      } catch (const RigSettingError& refusal) {
        EXPECT_EQ(refusal.Rule(), RigRule::Number);
        EXPECT_EQ(refusal.Field(), RigField::CheckingHeight);
        // The refused text comes back unchanged, blanks included, so that a message can quote what
        // was typed.
        EXPECT_EQ(refusal.Text(), text);
      }
    }
  }
}

// The field decides which bound holds and which rule is told: "-0.1" as a lash is NotBelowZero,
// "-1" as a deviation is AboveZero. "-0" reads as a zero and fails AboveZero like "0". A text that
// is no number, "x", is told as Number, before any bound.
TEST(RigPositive, ZeroOnlyForTheToleranceAndTheLash) {
  EXPECT_EQ(RigPositive(RigField::Tolerance, "0"), 0.0);
  EXPECT_EQ(RigPositive(RigField::Lash, "0"), 0.0);
  // A value just above zero is enough here.
  EXPECT_EQ(RigPositive(RigField::DegreesPerLine, "1e-9"), 1e-9);
  // field, text -> the rule that refuses it
  const std::vector<std::tuple<RigField, std::string, RigRule>> cases = {
      {RigField::DegreesPerLine, "0", RigRule::AboveZero},
      {RigField::ResampleStep, "-0", RigRule::AboveZero},
      {RigField::MaxDeviation, "-1", RigRule::AboveZero},
      {RigField::Tolerance, "-1e-9", RigRule::NotBelowZero},
      {RigField::Lash, "-0.1", RigRule::NotBelowZero},
      {RigField::RockerRatio, "0", RigRule::AboveZero},
      {RigField::DegreesPerLine, "x", RigRule::Number},
  };
  for (const auto& [field, text, rule] : cases) {
    SCOPED_TRACE(text);
    try {
      RigPositive(field, text);
      ADD_FAILURE() << "taken";
    } catch (const RigSettingError& refusal) {
      EXPECT_EQ(refusal.Rule(), rule);
      EXPECT_EQ(refusal.Field(), field);
    }
  }
}

// The value counts, not the spelling: "5.0" is the whole number 5. "1000001" is odd and still
// refused, so it tests the upper bound apart from the parity; 999999 is the largest odd number
// under a million.
TEST(RigSmoothWindow, OddWholeNumbersFromOneToAMillion) {
  EXPECT_EQ(RigSmoothWindow("1"), 1U);
  EXPECT_EQ(RigSmoothWindow("5.0"), 5U);
  EXPECT_EQ(RigSmoothWindow("999999"), 999999U);
  for (const char* text : {"4", "0", "-1", "2.5", "1000001", "1e7"}) {
    SCOPED_TRACE(text);
    // The inner try checks the rule and then throws the same exception on. Without that rethrow
    // EXPECT_THROW would see none and fail, though the window had been refused.
    EXPECT_THROW(
        {
          try {
            RigSmoothWindow(text);
          } catch (const RigSettingError& refusal) {
            EXPECT_EQ(refusal.Rule(), RigRule::OddWindow);
            throw;
          }
        },
        RigSettingError);
  }
}

// The order is angle first, then lift, and the angle's column may be the higher one: "3,1" gives
// angle 3 and lift 1.
TEST(RigColumnPair, TwoDifferentColumnsFromOne) {
  // text -> angle, lift (0, 0: refused)
  const std::tuple<const char*, std::size_t, std::size_t> cases[] = {
      {"1,2", 1, 2},  {"3,1", 3, 1}, {"12,4", 12, 4},     {"1,1", 0, 0},  {"0,2", 0, 0},
      {"1", 0, 0},    {"1,", 0, 0},  {"1.5,2", 0, 0},     {"-1,2", 0, 0}, {"1,2,3", 0, 0},
      {" 1,2", 0, 0}, {"", 0, 0},    {"9999999,1", 0, 0},
  };
  for (const auto& [text, angle, lift] : cases) {
    // Columns count from 1, so an angle of 0 can mark a refused row without clashing with a real
    // one.
    if (angle == 0) {
      try {
        RigColumnPair(text);
        ADD_FAILURE() << text;
      } catch (const RigSettingError& refusal) {
        EXPECT_EQ(refusal.Field(), RigField::Columns) << text;
        EXPECT_EQ(refusal.Rule(), RigRule::ColumnPair) << text;
      }
      // A refused row has no columns to compare, so the checks below are skipped.
      continue;
    }
    const LiftColumns columns = RigColumnPair(text);
    EXPECT_EQ(columns.angle, angle) << text;
    EXPECT_EQ(columns.lift, lift) << text;
  }
  // A card's one export: the angle, the intake's lift and the exhaust's.
  const CardColumns three = RigCardColumns("1,2,3");
  // Both lobes of the triple share the angle's column 1; the second number is the intake's lift
  // and the third the exhaust's.
  EXPECT_EQ(three.intake.lift, 2U);
  // ASSERT, since the next lines look into the optional and must not run when it is empty.
  ASSERT_TRUE(three.exhaust);
  EXPECT_EQ(three.exhaust->angle, 1U);
  EXPECT_EQ(three.exhaust->lift, 3U);
  EXPECT_FALSE(RigCardColumns("2,1").exhaust);
  // text -> the rule that refuses it as a card's columns
  const std::tuple<const char*, RigRule> cardCases[] = {
      {"1,2,2", RigRule::ColumnTriple},
      {"1,2,3,4", RigRule::ColumnTriple},
      {"1,,3", RigRule::ColumnTriple},
      {"1,1", RigRule::ColumnPair},
  };
  // The rule told follows from how many columns were written: "1,1" is a bad pair, while "1,2,2"
  // and also "1,,3" with its empty middle are bad triples.
  for (const auto& [text, rule] : cardCases) {
    try {
      RigCardColumns(text);
      ADD_FAILURE() << text;
    } catch (const RigSettingError& refusal) {
      EXPECT_EQ(refusal.Rule(), rule) << text;
    }
  }
  RigSettings card;
  card.card = true;
  card.columns = "1,2,3";
  // With `card` set, CheckRig reads the columns as a card's and hands the exhaust's pair back
  // beside the rig's; the same text without it is refused just below.
  EXPECT_EQ(CheckRig(card).exhaustColumns->lift, 3U);
  RigSettings notCard;  // three only for a card
  notCard.columns = "1,2,3";
  EXPECT_EQ(RefusedBy(notCard), RigRule::ColumnPair);
  // The columns' angles give the step: no degrees per line beside them, and a resampling step
  // needs none.
  RigField field{};
  RigSettings both;
  both.columns = "1,2";
  both.degreesPerLine = "0.25";
  EXPECT_EQ(RefusedBy(both, &field), RigRule::NotWithColumns);
  EXPECT_EQ(field, RigField::DegreesPerLine);
  // The same settings are used again: with the degrees gone the columns stay, and they alone must
  // meet the resampling step's need for degrees.
  both.degreesPerLine.reset();
  both.resampleStep = "1";
  both.turn = true;
  const CheckedRig checked = CheckRig(both);
  EXPECT_EQ(checked.rig.columns->lift, 2u);
  EXPECT_TRUE(checked.rig.turn);
}

TEST(CheckRig, EveryFieldAndTheRulesBetweenThem) {
  RigSettings settings;
  settings.degreesPerLine = "0.4";
  settings.checkingHeights = {"0.05", "1"};
  settings.resampleStep = "1";
  settings.smoothWindow = "5";
  // Here `master` is a flag that a master lobe is given. It is enough to allow a largest
  // deviation, though the lobe's values are still absent from the result.
  settings.master = true;
  settings.maxDeviation = "0.01";
  settings.crankDegrees = true;
  const CheckedRig checked = CheckRig(settings);
  EXPECT_TRUE(checked.rig.crankDegrees);
  EXPECT_EQ(checked.summary.degreesPerLine, 0.4);
  EXPECT_EQ(checked.summary.checkingHeights, (std::vector<double>{0.05, 1}));
  EXPECT_EQ(checked.rig.resampleStep, 1.0);
  EXPECT_TRUE(checked.rig.motion);  // smoothing gives the motion figures
  EXPECT_EQ(checked.rig.smoothWindow, 5U);
  EXPECT_EQ(checked.rig.maxDeviation, 0.01);
  EXPECT_FALSE(checked.rig.master.has_value());  // read by the caller
  EXPECT_FALSE(CheckRig({}).rig.motion);
  EXPECT_FALSE(CheckRig({}).rig.turn);
  EXPECT_FALSE(CheckRig({}).rig.zeroBase);
  EXPECT_FALSE(CheckRig({}).rig.crankDegrees);

  // Filled anew by each refusal below, so every check of `field` or `text` must follow its own
  // RefusedBy call.
  RigField field{};
  std::string text;
  RigSettings noDegrees;
  noDegrees.resampleStep = "1";
  EXPECT_EQ(RefusedBy(noDegrees, &field), RigRule::NeedsDegrees);
  EXPECT_EQ(field, RigField::ResampleStep);
  RigSettings noMaster;
  noMaster.maxDeviation = "0.01";
  EXPECT_EQ(RefusedBy(noMaster, &field), RigRule::NeedsMaster);
  EXPECT_EQ(field, RigField::MaxDeviation);
  // A bad field is told before a rule between fields, and the fields in the form's order.
  RigSettings twoBad;
  twoBad.degreesPerLine = "0";
  twoBad.checkingHeights = {"1", "x"};
  twoBad.resampleStep = "1";
  // Three things are wrong in turn. The degrees "0" are told first; once they are reset, the
  // resampling step lacks its degrees, yet the bad height "x" is told before that rule.
  EXPECT_EQ(RefusedBy(twoBad, &field, &text), RigRule::AboveZero);
  EXPECT_EQ(field, RigField::DegreesPerLine);
  twoBad.degreesPerLine.reset();
  EXPECT_EQ(RefusedBy(twoBad, &field, &text), RigRule::Number);
  // The text tells which of the two heights was refused: the first, "1", is good.
  EXPECT_EQ(text, "x");
  RigSettings evenWindow;
  evenWindow.smoothWindow = "4";
  EXPECT_EQ(RefusedBy(evenWindow), RigRule::OddWindow);
}

TEST(CheckCard, DefaultsAndEachFieldsRule) {
  SummaryOptions summary;
  summary.checkingHeights = {1.27};
  const CardOptions plain = CheckCard({}, summary);
  // The heights are taken over from the summary's options; CardSettings has none of its own in
  // these cases.
  EXPECT_EQ(plain.checkingHeights, (std::vector<double>{1.27}));
  EXPECT_EQ(plain.rockerRatio, 1.0);
  EXPECT_EQ(plain.lash, 0.0);
  EXPECT_FALSE(plain.intakeCentreline.has_value());  // installed straight up
  // The three texts stand in the order rocker ratio, lash, intake centreline. The centreline may
  // be negative, which the lash may not.
  const CardOptions given = CheckCard({"1.5", "0.3", "-4"}, summary);
  EXPECT_EQ(given.rockerRatio, 1.5);
  EXPECT_EQ(given.lash, 0.3);
  EXPECT_EQ(given.intakeCentreline, -4.0);
  // settings -> the field and rule that refuse them
  const std::vector<std::tuple<CardSettings, RigField, RigRule>> cases = {
      {{"0", {}, {}}, RigField::RockerRatio, RigRule::AboveZero},
      {{"x", {}, {}}, RigField::RockerRatio, RigRule::Number},
      {{{}, "-0.1", {}}, RigField::Lash, RigRule::NotBelowZero},
      {{{}, {}, "110deg"}, RigField::IntakeCentreline, RigRule::Number},
  };
  // Each row fills one field and leaves the others unset, so the refusal can come from that field
  // alone.
  for (const auto& [settings, field, rule] : cases) {
    try {
      CheckCard(settings, summary);
      ADD_FAILURE() << "taken";
    } catch (const RigSettingError& refusal) {
      EXPECT_EQ(refusal.Field(), field);
      EXPECT_EQ(refusal.Rule(), rule);
    }
  }
}

}  // namespace
}  // namespace liftconv
