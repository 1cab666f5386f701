#pragma once
// The batch report: one self-contained HTML page for a whole run of `liftconv`, with a table of
// the converted files (sortable by any column, by a few lines of inline script), each file's
// figures, warnings and plot inline, and the files that failed with their error line. It loads
// nothing from anywhere: no style sheet, script, font or image outside the page.

#include <optional>
#include <string>
#include <vector>

#include "card/CamCard.h"
#include "card/Camshaft.h"
#include "core/LiftProfile.h"
#include "curve/LiftSummary.h"
#include "plot/PlotGeometry.h"

namespace liftconv {

// How far a plot's polylines on the page may stray from the full ones, in units of the plot (a
// pixel at its own size): a quarter of a pixel changes nothing the eye sees, and a batch of a
// thousand lobes loads in a fraction of the time and the size.
inline constexpr double ReportPlotTolerance = 0.25;

struct ReportLink {
  std::string text;  // "OPN"
  std::string href;  // relative to the report's folder: "out/cam1.OPN"
};

struct ReportFile {
  std::string file;  // as named on the command line
  bool converted = false;
  LiftSummary summary;              // when converted
  std::string plotSvg;              // when converted: PlotSvgElement with a prefix of its own,
                                    // thinned to ReportPlotTolerance
  std::vector<ReportLink> outputs;  // the files written for it, if any
  std::string error;                // when failed: "cam2.txt:5: '1,5' is not a valid ..."
  std::optional<PlotLobe> lobe;     // held against a master: its values where it was aligned
};

// The master that every file was held against (--reference), for one overlay of them all.
struct ReportMaster {
  std::string name;  // as named on the command line
  LiftProfile values;
  std::optional<double> maxDeviation;
  std::optional<double> degreesPerLine;  // of the values: the step where they are resampled
};

// The cam card of the run's intake and exhaust: its table and both its drawings.
struct ReportCard {
  CamCard card;
  CardLobe intake;
  CardLobe exhaust;
  std::string intakeName;  // as named on the command line
  std::string exhaustName;
};

// A whole camshaft: its tables and its drawing.
struct ReportShaft {
  Camshaft shaft;
  std::vector<CardLobe> lobes;  // in the shaft's order
  std::string title;            // the drawing's: the export's name, or the files'
};

// The page. `checkingHeights` name the duration columns, one per height, in the summaries'
// order. With a master, and a file with a lobe, the page shows one plot of the master with
// every lobe over it, those beyond the tolerance in their own colour, and their deviations in a
// panel below. With a card, the page opens with it: the card's rows as a table, and its two
// drawings; with a camshaft, with its tables of lobes, spreads and cylinders, and its drawing.
// Every text from the files (names, messages) is escaped, and bytes that are not
// UTF-8 are shown as \xNN.
std::string BatchReportHtml(const std::vector<ReportFile>& files,
                            const std::vector<double>& checkingHeights,
                            const std::optional<ReportMaster>& master = std::nullopt,
                            const std::optional<ReportCard>& card = std::nullopt,
                            const std::optional<ReportShaft>& shaft = std::nullopt);

}  // namespace liftconv
