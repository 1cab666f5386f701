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
#include "settings/RunSettings.h"

namespace liftconv {

// A lobe's file that could not be read or converted: its name, and the failure itself for the
// program to word (a SettingFault in its own names for the settings).
class LobeFileFailure : public std::runtime_error {
 public:
  LobeFileFailure(std::string file, std::exception_ptr failure)
      : std::runtime_error("a lobe's file failed"),
        file_(std::move(file)),
        failure_(std::move(failure)) {}
  const std::string& File() const { return file_; }
  const std::exception_ptr& Failure() const { return failure_; }

 private:
  std::string file_;
  std::exception_ptr failure_;
};

// The pane text of the card's file `index` (0: the intake's or the one export, 1: the
// exhaust's); fails as reading it fails.
using LobeText = std::function<std::string(std::size_t index)>;

struct CardLobeRun {
  std::string file;
  std::optional<std::size_t> liftColumn;  // one export's: the column of this lobe's lift
  LiftSummary summary;                    // no long S96 table warned of: a card writes no table
  CardLobe lobe;
  std::optional<PlotLayout> plot;  // the lobe's own plot, where it was asked for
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
