// The flows that the programs share, on pane text and names: a lobe converted with its figures
// and plot, and the cam card of a pair from two files or from one export.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "curve/Figures.h"
#include "curve/LiftSummary.h"
#include "curve/RigSummary.h"
#include "run/CardRun.h"
#include "run/LobeRun.h"
#include "settings/RunSettings.h"
#include "tests/support/CardLobes.h"

namespace liftconv {
namespace {

using enum Setting;

// Straight lobes a degree a line from 0 to 360: the intake rising from 0 to 10 at 90 and down
// to zero at 180, the exhaust from 110 to 8 at 200 and down at 290. Each flank crosses zero
// where its straight line does, so by hand: durations at zero 2 x 180 = 360 crank degrees, the
// centres (the peaks) 110 apart: LSA 110, straight up ICL = ECL = 110, IVO = 2 x 90 - 110 = 70
// BTDC, overlap IVO + EVC = 70 + 70 = 140.
const CardLobe Intake = testing::StraightLobe(0, 90, 180, 10);
const CardLobe Exhaust = testing::StraightLobe(110, 200, 290, 8);

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

std::string OneColumn(const CardLobe& lobe) {
  std::string text;
  for (const double v : lobe.values) text += Number(v) + "\r\n";
  return text;
}

std::string Export() {
  std::string text = "Angle;Intake;Exhaust\r\n";
  for (std::size_t a = 0; a < Intake.values.size(); ++a)
    text += std::to_string(a) + ";" + Number(Intake.values[a]) + ";" + Number(Exhaust.values[a]) +
            "\r\n";
  return text;
}

TEST(MakeCard, TwoFilesAndOneExportGiveTheCardWorkedByHand) {
  const RunSettings twoFiles =
      ComposeSettings(std::vector<GivenSetting>{{Card}, {DegreesPerLine, "1"}});
  const std::vector<std::string> names = {"in.txt", "ex.txt"};
  const std::vector<std::string> texts = {OneColumn(Intake), OneColumn(Exhaust)};
  const CardRun pair = MakeCard(
      names, [&](std::size_t file) { return texts[file]; }, '.', twoFiles);
  EXPECT_EQ(pair.card.lsa, 110);
  EXPECT_EQ(pair.card.icl, 110);
  EXPECT_EQ(pair.card.intake.events[0].duration, 360);
  EXPECT_EQ(pair.card.intake.events[0].opens, 70);
  EXPECT_EQ(pair.card.overlap[0], 140);
  EXPECT_EQ(pair.DrawnName(0), "in.txt");
  EXPECT_EQ(pair.Lines()[1], "exhaust: ex.txt");
  EXPECT_FALSE(pair.lobes[0].plot);  // laid out only when asked

  // One export, read once, gives the same card, each lobe named by its column.
  const RunSettings oneExport =
      ComposeSettings(std::vector<GivenSetting>{{Card}, {Columns, "1,2,3"}});
  int reads = 0;
  const std::vector<std::string> file = {"rig 1.csv"};
  const CardRun shared = MakeCard(
      file,
      [&](std::size_t) {
        ++reads;
        return Export();
      },
      '.', oneExport, true);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(CardLines(shared.card), CardLines(pair.card));
  EXPECT_EQ(shared.DrawnName(0), "rig 1.csv (column 2)");
  EXPECT_EQ(shared.DrawnName(1), "rig 1.csv (column 3)");
  EXPECT_EQ(shared.Lines()[0], "intake: 'rig 1.csv' (column 2)");
  EXPECT_EQ(shared.lobes[1].summary.headerLines, 1U);
  EXPECT_TRUE(shared.lobes[0].plot && shared.lobes[1].plot);
}

TEST(MakeCard, AFileThatFailsStopsTheCardWithItsName) {
  const RunSettings settings =
      ComposeSettings(std::vector<GivenSetting>{{Card}, {DegreesPerLine, "1"}});
  const std::vector<std::string> names = {"in.txt", "ex.txt"};
  std::vector<std::size_t> read;
  const auto text = [&](std::size_t file) {
    read.push_back(file);
    return file == 0 ? std::string("0\r\n1\r\n1,5\r\n") : OneColumn(Exhaust);
  };
  try {
    MakeCard(names, text, '.', settings);
    ADD_FAILURE() << "made";
  } catch (const LobeFileFailure& failure) {
    EXPECT_EQ(failure.File(), "in.txt");
    try {
      std::rethrow_exception(failure.Failure());
    } catch (const EConvertError& inner) {
      EXPECT_EQ(inner.LineIndex(), 2);
    }
  }
  EXPECT_EQ(read, std::vector<std::size_t>{0});  // the exhaust's file is never read

  // A setting that cannot convert a lobe names itself.
  const RunSettings coarse =
      ComposeSettings(std::vector<GivenSetting>{{Card}, {DegreesPerLine, "1"}, {Resample, "1000"}});
  const std::vector<std::string> texts = {OneColumn(Intake), OneColumn(Exhaust)};
  try {
    MakeCard(
        names, [&](std::size_t file) { return texts[file]; }, '.', coarse);
    ADD_FAILURE() << "made";
  } catch (const LobeFileFailure& failure) {
    try {
      std::rethrow_exception(failure.Failure());
    } catch (const SettingFault& fault) {
      EXPECT_EQ(fault.Of(), Resample);
    }
  }
  // A pair with no card.
  const RunSettings tooHigh = ComposeSettings(
      std::vector<GivenSetting>{{Card}, {DegreesPerLine, "1"}, {CheckingHeight, "9"}});
  EXPECT_THROW(MakeCard(
                   names, [&](std::size_t file) { return texts[file]; }, '.', tooHigh),
               CardError);
}

TEST(ConvertLobe, TheFiguresAndThePlotAsAsked) {
  const std::string text = OneColumn(Intake);
  LobeRequest request;
  request.figures = false;
  const LobeRun bare = ConvertLobe(text, '.', "in.txt", request);
  EXPECT_FALSE(bare.summary || bare.plot);
  EXPECT_EQ(bare.conversion.tables.peakIndex, 90U);
  request.rig.master = bare.conversion.tables.profile;  // the lobe as read
  request.plot = true;
  const LobeRun plotted = ConvertLobe(text, '.', "in.txt", request);
  EXPECT_FALSE(plotted.summary);
  ASSERT_TRUE(plotted.plot);
  request.figures = true;
  const LobeRun both = ConvertLobe(text, '.', "in.txt", request);
  ASSERT_TRUE(both.summary && both.summary->master);
  EXPECT_EQ(both.summary->master->largestDeviation, 0);  // held against itself
}

TEST(FigureLobe, TheWindowsValuesFigureAsTheirSummaryWithTheRigsExtras) {
  // The window's road before it came here: the plain summary of the values, then the rig's
  // figures added to it.
  const LiftProfile values = Exhaust.values;
  RigRequest rig;
  rig.motion = true;
  rig.master = Intake.values;
  rig.masterName = "in.txt";
  LiftSummary expected = SummarizeLift(values, 200);
  AddRigFigures(values, values, expected, rig);
  const LobeFigures figures = FigureLobe("ex.txt", LobeOfValues(values, 200), {}, rig);
  EXPECT_EQ(DescribeFigures(figures.summary), DescribeFigures(expected));
  EXPECT_FALSE(figures.plot.velocity.empty());
  ASSERT_TRUE(figures.plot.master);
}

}  // namespace
}  // namespace liftconv
