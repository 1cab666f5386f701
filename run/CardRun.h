#pragma once
// The cam card of a pair, from an intake's and an exhaust's file or from one export that holds
// both: read, converted and figured as the settings ask, made one way for the command line and
// the page. Works on pane text and names: the program reads the files.

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "card/CamCard.h"
#include "curve/LiftSummary.h"
#include "plot/PlotGeometry.h"
#include "run/LobeFileFailure.h"
#include "settings/RunSettings.h"

namespace liftconv {

// The pane text of the card's file `index` (0: the intake's or the one export, 1: the
// exhaust's); fails as reading it fails.
using LobeText = std::function<std::string(std::size_t index)>;

struct CardLobeRun {
  std::string file;
  std::optional<std::size_t> liftColumn;  // one export's: the column of this lobe's lift
  LiftSummary summary;                    // no long S96 table warned of: a card writes no table
  CardLobe lobe;
  std::optional<PlotLayout> plot;               // the lobe's own plot, where it was asked for
  std::optional<std::size_t> decimalCommaLine;  // the first line read with a decimal comma; one
                                                // export tells it with its intake only
};

struct CardRun {
  CamCard card;
  std::array<CardLobeRun, 2> lobes;  // the intake, the exhaust

  // As the drawings and the page name a lobe: "pair.csv (column 2)" for one export.
  std::string DrawnName(std::size_t lobe) const;
  // The card's text as liftconv --card prints it: the files named, then the table.
  std::vector<std::string> Lines() const;
  // Both drawings: the valve lift around TDC of overlap and the timing circle.
  PlotLayout Drawings() const;
};

// The card of `files` (CheckFiles has held them to the settings): the intake's file first, then
// the exhaust's, or the one export read once with both lobes' columns. Each file's text comes
// from `text`, read as it is needed: a failure of the intake's stops the card before the
// exhaust's is read. `lobePlots` lays out each lobe's own plot too. Fails with LobeFileFailure
// for a file that cannot be read or converted, with CardError for a pair that has no card.
CardRun MakeCard(std::span<const std::string> files, const LobeText& text, char decimalSymbol,
                 const RunSettings& settings, bool lobePlots = false);

}  // namespace liftconv
