#pragma once
// A lobe converted on the rig's road with its figures and plot: what the command line, the page
// and the window show of a lift file, made one way for all of them.

#include <optional>
#include <string>
#include <string_view>

#include "core/LiftProfile.h"
#include "core/RunBoth.h"
#include "curve/LiftSummary.h"
#include "plot/PlotGeometry.h"
#include "rig/RigConversion.h"
#include "settings/RunSettings.h"

namespace liftconv {

// What to make of a lobe besides its tables.
struct LobeRequest {
  SummaryOptions summary;  // as the settings give them
  RigRequest rig;          // the master read, where there is one
  bool figures = true;     // the summary: figures and warnings
  bool plot = false;       // the plot laid out, titled with the lobe's name
};

struct LobeRun {
  RigConversion conversion;  // the tables and the values
  std::optional<LiftSummary> summary;
  std::optional<PlotLayout> plot;
};

// A lobe's figures and its plot's options: the summary with the rig's figures (SummarizeRig) and
// the plot with the extras the rig asks for, held against the master as the summary holds it.
struct LobeFigures {
  LiftSummary summary;
  PlotOptions plot;
};
LobeFigures FigureLobe(const std::string& name, const RigConversion& conversion,
                       const SummaryOptions& summary, const RigRequest& rig);

// The pane text converted as the request's rig asks (ConvertRigText, the work halved through
// `runBoth` where given), with the figures and the plot the request asks for. Fails as
// ConvertRigText does: a SettingFault names the setting that cannot convert this text.
LobeRun ConvertLobe(std::string_view paneText, char decimalSymbol, const std::string& name,
                    const LobeRequest& request, const RunBoth& runBoth = RunBoth());

// The lobe of values converted elsewhere (the window's "Open File"), as the rig's road gives it
// without options: its tables' values and peak.
RigConversion LobeOfValues(LiftProfile values, std::size_t peakIndex);

// The master lobe that the run's files are held against: its pane text read as lift files are,
// at the run's degrees per line, and resampled as they are (MasterFromText). Fails as that does.
LiftProfile MasterLobe(std::string_view paneText, char decimalSymbol, const RunSettings& settings);

}  // namespace liftconv
