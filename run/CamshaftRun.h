#pragma once
// A whole camshaft from its lobes' files, or from one export that holds them all: each lobe read,
// converted and figured as the settings ask, then the shaft made, one way for every program.
// Works on pane text and names: the program reads the files.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "card/Camshaft.h"
#include "card/CamshaftText.h"
#include "curve/Figures.h"
#include "curve/LiftSummary.h"
#include "plot/PlotGeometry.h"
#include "run/CardRun.h"
#include "settings/RunSettings.h"

namespace liftconv {

// The master shaft's file could not be read or converted: the program words it as the
// reference's failure.
class MasterShaftFailure : public LobeFileFailure {
 public:
  using LobeFileFailure::LobeFileFailure;
};

struct ShaftLobeRun {
  ShaftSource source;
  LiftSummary summary;  // its own warnings; no long S96 table warned of: no table is written
  CardLobe lobe;
  std::optional<PlotLayout> plot;  // the lobe's own plot, where it was asked for
};

// A warning on the warning road: the lobe's file (and column), the line where there is one,
// the lobe named first in the message.
struct ShaftWarningLine {
  std::size_t lobe = 0;
  std::optional<std::size_t> line;
  std::string message;  // "lobe 6 (3e): phase -19.2 cam degrees, expected -20: 0.8 off, ..."
};

struct CamshaftRun {
  Camshaft shaft;
  std::vector<ShaftLobeRun> lobes;

  // The drawing's title: the one export's name, or the first file's and how many more.
  //   "shaft.csv"    "1i.txt and 7 more"
  std::string Title() const;
  // The shaft's text as liftconv --camshaft prints it: the lobes' files, then the tables.
  std::vector<std::string> Lines() const;
  // Every lobe's lift against cam degrees from the index mark (CamshaftPlot.h).
  PlotLayout Drawing() const;
  // Each lobe's own warnings (on their lines) and the shaft's, lobe by lobe.
  std::vector<ShaftWarningLine> Warnings() const;
  // "FILE:LINE: warning: lobe 3 (2i): ...", or "FILE (column 4): warning: ..." for a warning
  // of no one line; FILE as QuotedName gives it.
  std::vector<std::string> WarningText() const;
  // The shaft as --json prints it: {"lobes":[{"file":..,"column":..}],"camshaft":{...
  // CamshaftJson...},"warnings":[{"file":..,"column":..,"lobe":3,"line":..,"message":..}]}
  FigureJson Json() const;
};

// The camshaft of `files` (CheckFiles has held them to the settings): each FILE one lobe, or
// the one export read once with every lift column of the settings, in their order. The master
// shaft's text, where given, is read as the one file of the shaft is: lobe by lobe against the
// master's lobe in the same place, or every lobe against the master's one lobe. `lobePlots`
// lays out each lobe's own plot too. Fails with LobeFileFailure for a file that cannot be read
// or converted, MasterShaftFailure for the master, and with CardError (CamshaftError) for a
// shaft that has no figures.
CamshaftRun MakeCamshaftRun(std::span<const std::string> files, const LobeText& text,
                            const std::optional<std::string>& masterText, char decimalSymbol,
                            const RunSettings& settings, bool lobePlots = false);

}  // namespace liftconv
