// The one composition of the settings and its refusals, worded once: the command line's words
// and the page's are the same words after each program's name for the setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rig/RigConversion.h"
#include "rig/RigTurn.h"
#include "settings/RunSettings.h"
#include "settings/SettingWords.h"

namespace liftconv {
namespace {

using enum Setting;
using Given = std::vector<GivenSetting>;

// The refusal of `given` as the command line and the page word it; empty when it is taken.
struct Words {
  // Starts with the word "option" and the setting as typed on the command line, in quotes.
  std::string options;
  // Starts with the field's label and a colon. A setting that has no label in these cases goes by
  // its long option, so Tolerance reads "--tolerance: ..." and Output reads "--output: ...",
  // without the "-o/" of the other wording.
  std::string labels;
};
// Runs the settings through composition and, when `files` is given, through the check of the
// files. Both wordings come from the one refusal caught, so a row of a table compares two
// renderings of the same fault.
Words RefusalOf(const Given& given, const std::vector<std::string>* files = nullptr) {
  try {
    // Composition comes first: a refused setting is told before the files are looked at, and
    // CheckFiles needs the composed settings.
    const RunSettings settings = ComposeSettings(given);
    // The last argument true makes "-" mean standard input, as on the command line. The test of
    // the files passes false for the page, where "-" is a plain name.
    if (files != nullptr) CheckFiles(settings, *files, true);
    // Two empty strings stand for settings that were taken, which is why the tables write "" for
    // them.
    return {};
  } catch (const SettingRefusal& refusal) {
    // what() must carry the command line's wording, so code that catches the refusal as a plain
    // exception still prints a full sentence. This is checked for each refused row of every table
    // that goes through here.
    EXPECT_EQ(refusal.what(), OptionWords(refusal.Words()));
    return {OptionWords(refusal.Words()), LabelWords(refusal.Words())};
  }
}

// These rows look at one value at a time. A row that expects "" must also meet the rules between
// settings, hence the DegreesPerLine beside the Resample of 0.001 and the Turn beside each Card.
TEST(ComposeSettings, EachValueByItsRowsRule) {
  // given -> the command line's refusal, the page's
  struct Case {
    // Kept as a list, not a map: a setting may be given more than once, and the order it was given
    // in is part of the case.
    Given given;
    const char* options;
    const char* labels;
  };
  // Card stands after Columns in the row "1,2,2" and still turns the wording to three columns, so
  // the columns are judged with the whole list known. Values are refused even where their setting
  // could not be used: "-0.1" as a lash is told without a Card, and "1x" as a lobe's name without
  // a Camshaft. The rows at a range's end come in pairs, such as 10 taken and 10.000001 refused
  // for the rocker ratio.
  const Case cases[] = {
      {{{DegreesPerLine, "0"}},
       "option '--degrees-per-line' needs a number above zero, not '0'",
       "Degrees per line: needs a number above zero, not '0'"},
      {{{DegreesPerLine, "0,4"}},
       "option '--degrees-per-line' needs a number, not '0,4'",
       "Degrees per line: needs a number, not '0,4'"},
      // Each range at its ends: the end itself taken or not, told the same in both wordings.
      {{{Resample, "-0"}},
       "option '--resample' needs a number not below 0.001, not '-0'",
       "Resample every: needs a number not below 0.001, not '-0'"},
      {{{Resample, "0.000999"}},
       "option '--resample' needs a number not below 0.001, not '0.000999'",
       "Resample every: needs a number not below 0.001, not '0.000999'"},
      {{{Resample, "0.001"}, {DegreesPerLine, "1"}}, "", ""},
      {{{Card}, {Turn}, {IntakeCentreline, "1e308"}},
       "option '--intake-centreline' needs a number from -360 to 360, not '1e308'",
       "Intake centreline: needs a number from -360 to 360, not '1e308'"},
      {{{Card}, {Turn}, {IntakeCentreline, "-360.0001"}},
       "option '--intake-centreline' needs a number from -360 to 360, not '-360.0001'",
       "Intake centreline: needs a number from -360 to 360, not '-360.0001'"},
      {{{Card}, {Turn}, {IntakeCentreline, "-360"}, {IntakeCentreline, "360"}}, "", ""},
      {{{Card}, {Turn}, {RockerRatio, "10.000001"}},
       "option '--rocker-ratio' needs a number above zero and up to 10, not '10.000001'",
       "Rocker ratio: needs a number above zero and up to 10, not '10.000001'"},
      {{{Card}, {Turn}, {RockerRatio, "0"}},
       "option '--rocker-ratio' needs a number above zero and up to 10, not '0'",
       "Rocker ratio: needs a number above zero and up to 10, not '0'"},
      {{{Card}, {Turn}, {RockerRatio, "10"}, {Lash, "0"}}, "", ""},
      {{{CheckingHeight, "0.5"}, {CheckingHeight, "-1"}},
       "option '--checking-height' needs a number not below zero, not '-1'",
       "Checking heights: needs a number not below zero, not '-1'"},
      {{{CheckingHeight, "0"}, {Tolerance, "0"}}, "", ""},
      {{{Tolerance, "-1e-9"}},
       "option '--tolerance' needs a number not below zero, not '-1e-9'",
       "--tolerance: needs a number not below zero, not '-1e-9'"},
      {{{Lash, "-0.1"}},
       "option '--lash' needs a number not below zero, not '-0.1'",
       "Lash: needs a number not below zero, not '-0.1'"},
      {{{CheckingHeight, "1.5mm"}},
       "option '--checking-height' needs a number, not '1.5mm'",
       "Checking heights: needs a number, not '1.5mm'"},
      // Any window refused is told as the want of an odd number of points.
      {{{Smooth, "4"}},
       "option '--smooth' needs an odd number of points (1, 3, 5, ...), not '4'",
       "Smoothed over: needs an odd number of points (1, 3, 5, ...), not '4'"},
      {{{Smooth, "x"}},
       "option '--smooth' needs an odd number of points (1, 3, 5, ...), not 'x'",
       "Smoothed over: needs an odd number of points (1, 3, 5, ...), not 'x'"},
      {{{Columns, "0,2"}},
       "option '--columns' needs two different column numbers from 1, as in 1,2, not '0,2'",
       "Columns: needs two different column numbers from 1, as in 1,2, not '0,2'"},
      {{{Columns, "1,2,2"}, {Card}},
       "option '--columns' needs three different column numbers from 1, as in 1,2,3, not '1,2,2'",
       "Columns: needs three different column numbers from 1, as in 1,2,3, not '1,2,2'"},
      {{{Output, ""}}, "option '-o/--output' is empty", "--output: is empty"},
      {{{DecimalSymbol, "e"}},
       "option '--decimal-symbol' needs one character that is not a digit, sign, 'e', 'E', "
       "blank or control character, not 'e'",
       "--decimal-symbol: needs one character that is not a digit, sign, 'e', 'E', blank or "
       "control character, not 'e'"},
      {{{Gain, "0"}},
       "option '--gain' needs a number above 0 and at most 1, not '0'",
       "--gain: needs a number above 0 and at most 1, not '0'"},
      {{{Gain, "1.0000001"}},
       "option '--gain' needs a number above 0 and at most 1, not '1.0000001'",
       "--gain: needs a number above 0 and at most 1, not '1.0000001'"},
      {{{Completion, "zsh"}},
       "option '--completion' needs bash, not 'zsh'",
       "--completion: needs bash, not 'zsh'"},
      {{{Columns, "1,2,3,3"}, {Camshaft}},
       "option '--columns' needs different column numbers from 1, as in 1,2,3,4, not '1,2,3,3'",
       "Columns: needs different column numbers from 1, as in 1,2,3,4, not '1,2,3,3'"},
      {{{Lobes, "1i,1x"}},
       "option '--lobes': '1x' is not a lobe's name: a cylinder from 1 and i or e, as 2i",
       "--lobes: '1x' is not a lobe's name: a cylinder from 1 and i or e, as 2i"},
      {{{FiringOrder, "1,3,3,2"}},
       "option '--firing-order': cylinder 3 comes twice: a firing order holds each cylinder "
       "from 1 to 4 once",
       "--firing-order: cylinder 3 comes twice: a firing order holds each cylinder from 1 to 4 "
       "once"},
      {{{Phases, "0,,90"}},
       "option '--phases' needs numbers with commas between them, as in 0,-110,90, not '0,,90'",
       "--phases: needs numbers with commas between them, as in 0,-110,90, not '0,,90'"},
      {{{PhaseTolerance, "-1"}},
       "option '--phase-tolerance' needs a number not below zero, not '-1'",
       "--phase-tolerance: needs a number not below zero, not '-1'"},
      // The first value refused is told, before any rule between settings.
      {{{Resample, "1"}, {DegreesPerLine, "0"}, {CheckingHeight, "x"}},
       "option '--degrees-per-line' needs a number above zero, not '0'",
       "Degrees per line: needs a number above zero, not '0'"},
  };
  // EXPECT and not ASSERT, so one row with a wrong wording does not hide the rows after it.
  for (const Case& c : cases) {
    const Words words = RefusalOf(c.given);
    EXPECT_EQ(words.options, c.options);
    EXPECT_EQ(words.labels, c.labels);
  }
}

// Here each value is good by itself and the fault lies in what stands beside it or is absent. The
// refusal names one setting as the one at fault and the other as what it needs or clashes with.
TEST(ComposeSettings, TheRulesBetweenSettings) {
  // given -> the command line's refusal, the page's
  struct Case {
    // Rows often carry a setting that is not under test, mostly Turn: it gives Card or Camshaft
    // the degrees they need, so that the clash is the one rule left to break.
    Given given;
    const char* options;
    const char* labels;
  };
  // In the row with Card and Smooth the motion figures are on just because of the smoothing, so
  // the refusal must name Smooth, which the user gave. Where Motion is given as well, Motion is
  // named. In a reason the page's wording puts labels in quotes ("Cam card") but leaves an option
  // without a label bare (--check).
  const Case cases[] = {
      {{{Resample, "1"}},
       "option '--resample' needs --degrees-per-line or --columns: the step is in degrees",
       "Resample every: needs \"Degrees per line\" or \"Columns\": the step is in degrees"},
      {{{MaxDeviation, "0.01"}},
       "option '--max-deviation' needs --reference: a master to deviate from",
       "Largest deviation allowed: needs \"Master lobe\": a master to deviate from"},
      {{{Columns, "1,2"}, {DegreesPerLine, "0.25"}},
       "option '--degrees-per-line' cannot be used with --columns: the angles give the step",
       "Degrees per line: cannot be used with \"Columns\": the angles give the step"},
      {{{Check}, {Plot}},
       "option '--plot' cannot be used with --check: it writes no file",
       "--plot: cannot be used with --check: it writes no file"},
      {{{Output, "o"}, {OutputDir, "d"}},
       "option '-o/--output' cannot be used with --output-dir",
       "--output: cannot be used with --output-dir"},
      {{{Card}},
       "option '--card' needs --degrees-per-line, --columns or --turn: its angles are in degrees",
       "Cam card: needs \"Degrees per line\", \"Columns\" or \"Whole turn\": its angles are in "
       "degrees"},
      {{{RockerRatio, "1.5"}},
       "option '--rocker-ratio' needs --card or --camshaft",
       "Rocker ratio: needs \"Cam card\" or \"Camshaft\""},
      // Smoothing turns the motion figures on, but is refused for what it is.
      {{{Card}, {Smooth, "5"}, {DegreesPerLine, "1"}},
       "option '--smooth' cannot be used with --card",
       "Smoothed over: cannot be used with \"Cam card\""},
      {{{Card}, {Motion}, {Smooth, "5"}, {Turn}},
       "option '--motion' cannot be used with --card",
       "Motion curves: cannot be used with \"Cam card\""},
      {{{Reference, "m.txt"}, {Card}, {Turn}},
       "option '--reference' cannot be used with --card",
       "Master lobe: cannot be used with \"Cam card\""},
      {{{Columns, "1,2,3"}},
       "option '--columns' takes three columns (ANGLE,INTAKE,EXHAUST) only with --card",
       "Columns: takes three columns (ANGLE,INTAKE,EXHAUST) only with \"Cam card\""},
      {{{Columns, "1,2,3,4"}, {Card}},
       "option '--columns' takes more than three columns (ANGLE,L1,L2,...) only with --camshaft",
       "Columns: takes more than three columns (ANGLE,L1,L2,...) only with \"Camshaft\""},
      {{{Camshaft}},
       "option '--camshaft' needs --degrees-per-line, --columns or --turn: its angles are in "
       "degrees",
       "Camshaft: needs \"Degrees per line\", \"Columns\" or \"Whole turn\": its angles are in "
       "degrees"},
      {{{Camshaft}, {Card}, {Turn}},
       "option '--camshaft' cannot be used with --card",
       "Camshaft: cannot be used with \"Cam card\""},
      {{{Camshaft}, {Motion}, {Turn}},
       "option '--motion' cannot be used with --camshaft",
       "Motion curves: cannot be used with \"Camshaft\""},
      {{{Lobes, "1i"}}, "option '--lobes' needs --camshaft", "--lobes: needs \"Camshaft\""},
      {{{Camshaft}, {Turn}, {FiringOrder, "1,2"}, {Phases, "0,180"}},
       "option '--firing-order' cannot be used with --phases: both give the expected phases",
       "--firing-order: cannot be used with --phases: both give the expected phases"},
      {{{Camshaft}, {Turn}, {PhaseTolerance, "0.5"}},
       "option '--phase-tolerance' needs --firing-order or --phases: the phases expected",
       "--phase-tolerance: needs --firing-order or --phases: the phases expected"},
  };
  // Both wordings are compared for each row, so a rule whose reason is changed has to be changed
  // in both columns of the table.
  for (const Case& c : cases) {
    const Words words = RefusalOf(c.given);
    EXPECT_EQ(words.options, c.options);
    EXPECT_EQ(words.labels, c.labels);
  }
  // Help, the version and a completion ask for nothing else.
  for (const Setting asked : {Help, Version})
    EXPECT_EQ(RefusalOf({{Resample, "1"}, {asked}}).options, "");
  // Card alone would be refused for its missing degrees; beside a completion that rule is not
  // applied. The completion's own value is still checked, as the row with "zsh" above shows.
  EXPECT_EQ(RefusalOf({{Completion, "bash"}, {Card}}).options, "");
  // What a need is met by: the columns' angles give the step too, a turn the card's degrees.
  EXPECT_EQ(RefusalOf({{Columns, "1,2"}, {Resample, "1"}}).options, "");
  // The rocker ratio's need is met by Card, and Card's by Turn, so needs may form a chain and each
  // link has to be there.
  EXPECT_EQ(RefusalOf({{Card}, {Turn}, {RockerRatio, "1.5"}}).options, "");
  // A gain of 1 is the upper end of its range and is taken, where 1.0000001 is refused. No files
  // are passed, so the output name that a correction asks for is not missed here.
  EXPECT_EQ(RefusalOf({{Correct}, {Reference, "m.txt"}, {Gain, "1"}}).options, "");
  // A reference is taken beside Camshaft, although the same setting is refused beside Card.
  EXPECT_EQ(RefusalOf({{Camshaft}, {Turn}, {RockerRatio, "1.5"}, {Reference, "m.csv"}}).options,
            "");
}

// Follows good settings to the fields they end in: a plain run, a rig run, a card, a camshaft. A
// setting wired to the wrong field shows here and not in the tables of refusals.
TEST(ComposeSettings, TheRunsSettings) {
  const RunSettings plain = ComposeSettings(Given{});
  // One expectation covers four switches: any of them on by default makes it fail, without telling
  // which.
  EXPECT_FALSE(plain.rig.motion || plain.rig.turn || plain.rig.zeroBase || plain.card);
  EXPECT_EQ(plain.cardOptions.rockerRatio, 1.0);
  // Compared with the named constant, so the default can be changed in one place without touching
  // this test.
  EXPECT_EQ(plain.summary.monotonyTolerance, DefaultMonotonyTolerance);

  // CheckingHeight comes twice with Tolerance in between, to show that its values gather into a
  // list in the order given. Columns behaves otherwise: there the later value replaces the
  // earlier.
  const RunSettings rig = ComposeSettings(Given{{DegreesPerLine, "0.4"},
                                                {CheckingHeight, "0.05"},
                                                {Tolerance, "2"},
                                                {CheckingHeight, "1"},
                                                {Resample, "1"},
                                                {Scale, "25.4"},
                                                {ZeroBase},
                                                {Smooth, "5"},
                                                {Reference, "master.txt"},
                                                {MaxDeviation, "0.01"},
                                                {DecimalSymbol, ","},
                                                {Output, "out"}});
  EXPECT_EQ(rig.summary.degreesPerLine, 0.4);
  EXPECT_EQ(rig.summary.checkingHeights, (std::vector<double>{0.05, 1}));
  // Typed as a percentage and kept as a fraction: 2 / 100 = 0.02.
  EXPECT_EQ(rig.summary.monotonyTolerance, 0.02);  // percent of the peak
  EXPECT_EQ(rig.rig.resampleStep, 1.0);
  EXPECT_EQ(rig.rig.scale, 25.4);
  EXPECT_TRUE(rig.rig.zeroBase);
  EXPECT_TRUE(rig.rig.motion);  // smoothing gives the motion figures
  EXPECT_EQ(rig.rig.smoothWindow, 5U);
  // The name is kept in two places, here for reading the file and in `masterName` for the figures
  // that mention the master. Both must hold the same text.
  EXPECT_EQ(rig.reference, "master.txt");
  EXPECT_EQ(rig.rig.masterName, "master.txt");
  EXPECT_FALSE(rig.rig.master.has_value());  // read by the program
  EXPECT_EQ(rig.rig.maxDeviation, 0.01);
  EXPECT_EQ(rig.decimalSymbol, ',');
  EXPECT_EQ(rig.outputBase, "out");

  // No degrees per line and no turn are given: the angle column meets the card's need for degrees.
  const RunSettings card = ComposeSettings(Given{{Card},
                                                 {Columns, "1,2,3"},
                                                 {CheckingHeight, "1.27"},
                                                 {RockerRatio, "1.5"},
                                                 {Lash, "0"},
                                                 {IntakeCentreline, "-4"}});
  EXPECT_TRUE(card.card);
  EXPECT_EQ(card.rig.columns->angle, 1U);
  // The intake's pair goes into the rig's own columns and the exhaust's into a separate field,
  // both with angle column 1. Mixing them up would swap the two lobes of the card.
  EXPECT_EQ(card.rig.columns->lift, 2U);
  EXPECT_EQ(card.exhaustColumns->angle, 1U);
  EXPECT_EQ(card.exhaustColumns->lift, 3U);
  // The heights come from the same CheckingHeight setting as the summary's, but a card reads them
  // from its own options.
  EXPECT_EQ(card.cardOptions.checkingHeights, (std::vector<double>{1.27}));
  EXPECT_EQ(card.cardOptions.rockerRatio, 1.5);
  EXPECT_EQ(card.cardOptions.lash, 0.0);
  EXPECT_EQ(card.cardOptions.intakeCentreline, -4.0);
  // Five columns are one angle and four lifts, while two lobes are named and the firing order
  // holds two cylinders. Composition takes this as it stands. Check is allowed beside Camshaft,
  // and the firing order supplies the expected phases that the tolerance needs.
  const RunSettings shaft = ComposeSettings(Given{{Camshaft},
                                                  {Columns, "1,2,3,4,5"},
                                                  {Lobes, "1i,1e"},
                                                  {FiringOrder, "1,2"},
                                                  {PhaseTolerance, "0.5"},
                                                  {Check}});
  EXPECT_TRUE(shaft.camshaft);
  // The rig's columns hold the first lift, 2, while `liftColumns` below holds the full list, 2 to
  // 5, with that first one included.
  EXPECT_EQ(shaft.rig.columns->lift, 2U);
  EXPECT_EQ(shaft.liftColumns, (std::vector<std::size_t>{2, 3, 4, 5}));
  // The expected value comes from the same parser, so this holds that the text reached it whole;
  // what a name is read as is not tested here.
  EXPECT_EQ(shaft.lobeNames, ParseLobeNames("1i,1e"));
  EXPECT_EQ(shaft.firingOrder, (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(shaft.phaseTolerance, 0.5);
  // Phases are read as numbers, not as whole degrees: a minus, a fraction and an exponent are
  // taken, and 1e1 is 10. Their order is kept.
  EXPECT_EQ(ComposeSettings(Given{{Camshaft}, {Turn}, {Phases, "100,-10.5,1e1"}}).phases,
            (std::vector<double>{100, -10.5, 10}));
  // The last columns given hold: a pair after a triple leaves no exhaust's.
  EXPECT_FALSE(ComposeSettings(Given{{Card}, {Columns, "1,2,3"}, {Columns, "1,2"}}).exhaustColumns);
}

// Settings that are good by themselves may still not suit the files. How many files are right
// depends on the mode: a card wants two, or one when its three columns hold both lobes.
TEST(CheckFiles, TheFilesTheSettingsAskFor) {
  using Files = std::vector<std::string>;
  // given, files -> the command line's refusal ("" for none)
  struct Case {
    // Composed first and expected to pass, so a refusal in this table should come from the files.
    Given given;
    Files files;
    // The page's wording is left out of this table; the rows are about the command line's files.
    const char* options;
  };
  // Output with two files is refused in a plain run, where each file has outputs of its own, but
  // taken for a card, a correction and a camshaft, which have one thing to name. Camshaft with
  // "1,2" has one lift a file and so takes three files, while "1,2,3" means one export. Standard
  // input is refused just where a name is needed and Output gives none: "-" passes for a camshaft
  // without Plot and fails with it.
  const Case cases[] = {
      {{}, {}, "no lift file given"},
      {{}, {"a.txt", "b.txt"}, ""},
      {{{Output, "o"}},
       {"a.txt", "b.txt"},
       "option '-o/--output' names the outputs of one lift file only"},
      {{},
       {"a.txt", "-"},
       "standard input ('-') has no name to name the outputs after: give --output BASE"},
      {{{Output, "o"}}, {"-"}, ""},
      {{{Card}, {Turn}},
       {"in.txt"},
       "option '--card' needs two files, the intake's and the exhaust's, not 1"},
      {{{Card}, {Turn}}, {"in.txt", "ex.txt"}, ""},
      {{{Card}, {Columns, "1,2,3"}},
       {"a.csv", "b.csv"},
       "option '--card' with --columns ANGLE,INTAKE,EXHAUST reads one export, not 2 files"},
      {{{Card}, {Columns, "1,2,3"}}, {"a.csv"}, ""},
      {{{Card}, {Columns, "1,2,3"}, {Plot}},
       {"-"},
       "standard input ('-') has no name to name the card's plot after: give --output BASE"},
      {{{Card}, {Columns, "1,2,3"}, {Plot}, {Output, "card"}}, {"-"}, ""},
      {{{Card}, {Turn}, {Output, "card"}}, {"in.txt", "ex.txt"}, ""},  // -o names the card's plot
      // A correction reads any number of lobes into the one table -o names.
      {{{Correct}, {Reference, "m.txt"}},
       {"a.txt"},
       "option '--correct' needs --output BASE: the next table's name"},
      {{{Correct}, {Reference, "m.txt"}, {Output, "next"}}, {"a.txt", "b.txt", "-"}, ""},
      {{{Correct}, {Reference, "m.txt"}, {Check}}, {"a.txt"}, ""},  // nothing to name
      {{{Correct}, {Reference, "m.txt"}, {Output, "next"}},
       {"-", "a.txt", "-"},
       "standard input ('-') can be read once only"},
      {{{Camshaft}, {Columns, "1,2,3"}},
       {"a.csv", "b.csv"},
       "option '--camshaft' with --columns ANGLE,L1,L2,... reads one export, not 2 files"},
      {{{Camshaft}, {Columns, "1,2"}, {Output, "shaft"}}, {"a.csv", "b.csv", "c.csv"}, ""},
      {{{Camshaft}, {Columns, "1,2,3"}, {Plot}},
       {"-"},
       "standard input ('-') has no name to name the camshaft's plot after: give --output BASE"},
      {{{Camshaft}, {Columns, "1,2,3"}}, {"-"}, ""},
  };
  for (const Case& c : cases) {
    // Many rows expect "", so the expected text alone would not tell which row failed; the trace
    // adds its files.
    SCOPED_TRACE(::testing::PrintToString(c.files));
    // The address is passed since a null pointer would skip the check of the files. An empty list
    // is not null: the first row has no files and is refused for it.
    EXPECT_EQ(RefusalOf(c.given, &c.files).options, c.options);
  }
  // The page's "-" is a file's name like any other.
  EXPECT_NO_THROW(CheckFiles(ComposeSettings(Given{}), Files{"-"}, false));
}

// The errors are built by hand, as a conversion would throw them. The type of the error picks the
// setting that is named, and its text is carried over word for word after that name.
TEST(WordsOf, AFailureWhileConvertingInTheWordsOfItsSetting) {
  // the failure -> the command line's words, the page's
  const ResampleStepError step("a step of 5 degrees is larger than the curve (4 degrees)");
  // A step that is too large gets no advice added: the message already holds both numbers, 5
  // against 4 degrees.
  EXPECT_EQ(OptionWords(WordsOf(step)),
            "option '--resample': a step of 5 degrees is larger than the curve (4 degrees)");
  EXPECT_EQ(LabelWords(WordsOf(step)),
            "Resample every: a step of 5 degrees is larger than the curve (4 degrees)");
  const TurnError turn("a whole turn needs one value a degree, 360 in all, not 5 lines");
  // For a turn a remedy is added after the error's own text, worded for each program: options
  // here, quoted labels on the page. The error itself must therefore name neither an option nor a
  // label, or one of the two programs would show the other's words.
  EXPECT_EQ(OptionWords(WordsOf(turn)),
            "option '--turn': a whole turn needs one value a degree, 360 in all, not 5 lines: add "
            "--resample 1 (with --degrees-per-line or --columns)");
  EXPECT_EQ(LabelWords(WordsOf(turn)),
            "Whole turn: a whole turn needs one value a degree, 360 in all, not 5 lines: add "
            "\"Resample every\" 1 (with \"Degrees per line\" or \"Columns\")");
  const UnevenAnglesError uneven("the angles are not evenly spaced (0.24 to 0.27 degrees)");
  // The remedy asks for a step of the user's choice, STEP, where the one for a turn asks for 1,
  // the step that gives a value a degree.
  EXPECT_EQ(OptionWords(WordsOf(uneven)),
            "option '--columns': the angles are not evenly spaced (0.24 to 0.27 degrees): add "
            "--resample STEP");
  EXPECT_EQ(LabelWords(WordsOf(uneven)),
            "Columns: the angles are not evenly spaced (0.24 to 0.27 degrees): add \"Resample "
            "every\"");
  // For these last two errors the text does not matter, so "x" stands in: what is tested is the
  // setting each type leads to.
  EXPECT_EQ(LabelWords(WordsOf(ScaleError("x"))), "Scale: x");
  // A span that is wrong is laid to the degrees per line, the setting named here.
  EXPECT_EQ(OptionWords(WordsOf(CurveSpanError("x"))), "option '--degrees-per-line': x");
}

// Turns a text field of the page into the settings it stands for, appended to the list that
// ComposeSettings takes. A field can add none, one or several.
TEST(AddFieldText, AFieldAsTyped) {
  // setting, text -> the settings given
  Given given;
  // A field that is empty or holds blanks alone counts as not given. Were it added with an empty
  // text, it would be refused as a bad number instead.
  AddFieldText(given, Scale, "  ");
  AddFieldText(given, Scale, "");
  EXPECT_TRUE(given.empty());
  // Blanks around the text are cut off, those inside are kept.
  AddFieldText(given, Columns, " 1, 2 \t");
  // The heights' field is split at blanks and tabs, runs of them counting as one gap, so this line
  // adds three settings and the list grows from 1 to 4.
  AddFieldText(given, CheckingHeight, " 0.05  1\t2 ");
  // ASSERT, since the lines below index up to given[3] and would read past the end of a shorter
  // list.
  ASSERT_EQ(given.size(), 4U);
  EXPECT_EQ(given[0].setting, Columns);
  EXPECT_EQ(given[0].text, "1, 2");  // refused as it stands: blanks inside count
  // Each height is a setting of its own, just as if the option had been repeated on the command
  // line, so both programs reach composition with the same list.
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(given[i].setting, CheckingHeight);
  EXPECT_EQ(given[1].text, "0.05");
  EXPECT_EQ(given[2].text, "1");
  EXPECT_EQ(given[3].text, "2");
}

}  // namespace
}  // namespace liftconv
