/*
 * Builds the card of an intake and an exhaust lobe and words it as text and drawings. MakeCard
 * runs twice through one loop, intake first, filling a CardLobeRun each time, and then gives both
 * lobes to MakeCamCard. Lines and Drawings read that stored result, so they need a finished run.
 */
#include "run/CardRun.h"

#include "plot/CardPlot.h"
#include "run/LobeRun.h"

namespace liftconv {

std::string CardRun::DrawnName(std::size_t lobe) const {
  return lobes[lobe].file + LobeColumn(lobes[lobe].liftColumn);
}

std::vector<std::string> CardRun::Lines() const {
  std::vector<std::string> lines =
      CardFileLines(lobes[0].file, lobes[1].file, lobes[0].liftColumn, lobes[1].liftColumn);
  for (std::string& line : CardLines(card)) lines.push_back(std::move(line));
  return lines;
}

PlotLayout CardRun::Drawings() const {
  return LayOutCardPlot(card, lobes[0].lobe, lobes[1].lobe, DrawnName(0), DrawnName(1));
}

CardRun MakeCard(std::span<const std::string> files, const LobeText& text, char decimalSymbol,
                 const RunSettings& settings, bool lobePlots) {
  // Exhaust columns in the settings are the sign that one export holds both lobes; without them
  // files must have two entries.
  const bool oneExport = settings.exhaustColumns.has_value();
  LobeRequest request{settings.summary, settings.rig, true, lobePlots};
  request.summary.warnLongS96 = false;  // a card writes no table
  CardRun run;
  std::string paneText;
  for (std::size_t i = 0; i < run.lobes.size(); ++i) {
    CardLobeRun& lobe = run.lobes[i];
    lobe.file = oneExport ? files.front() : files[i];
    if (oneExport)
      lobe.liftColumn = (i == 0 ? settings.rig.columns : settings.exhaustColumns)->lift;
    // The request starts with the intake's columns, so it has to be switched before the second
    // conversion or the intake would be read twice.
    if (i == 1 && oneExport) request.rig.columns = settings.exhaustColumns;
    std::optional<CardLobe> read;
    try {
      // One export is read once: standard input, say, cannot be read twice.
      if (i == 0 || !oneExport) paneText = text(i);
      LobeRun converted = ConvertLobe(paneText, decimalSymbol, lobe.file, request);
      // Summary and plot are moved out first; the conversion that CardLobeOf reads next is
      // untouched by that.
      lobe.summary = std::move(*converted.summary);
      lobe.plot = std::move(converted.plot);
      read = CardLobeOf(converted.conversion, request.rig);
    } catch (const std::exception&) {
      throw LobeFileFailure(lobe.file, std::current_exception());
    }
    // A lobe of one angle read in columns has no step to give.
    if (!read) {
      // Thrown outside the try block, so it stays a CardError and names the lobe's role instead of
      // being wrapped with the file name.
      throw CardError("the " + std::string(i == 0 ? "intake" : "exhaust") +
                      " lobe has no step in degrees: its file holds one angle");
    }
    lobe.lobe = std::move(*read);
  }
  run.card = MakeCamCard(run.lobes[0].lobe, run.lobes[1].lobe, settings.cardOptions);
  return run;
}

}  // namespace liftconv
