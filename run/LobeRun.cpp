#include "run/LobeRun.h"

#include <utility>

#include "curve/RigSummary.h"
#include "plot/RigPlot.h"

namespace liftconv {

LobeFigures FigureLobe(const std::string& name, const RigConversion& conversion,
                       const SummaryOptions& summary, const RigRequest& rig) {
  LiftSummary figures = SummarizeRig(conversion, summary, rig);
  PlotOptions plot = RigPlotOptions(name, conversion, summary, rig, figures.master);
  return {std::move(figures), std::move(plot)};
}

LobeRun ConvertLobe(std::string_view paneText, char decimalSymbol, const std::string& name,
                    const LobeRequest& request, const RunBoth& runBoth) {
  LobeRun run{
      ConvertRigText(paneText, decimalSymbol, request.summary.degreesPerLine, request.rig, runBoth),
      std::nullopt, std::nullopt};
  const PaneConversion& tables = run.conversion.tables;
  const auto layOut = [&](const PlotOptions& options) {
    return LayOutPlot(tables.profile, static_cast<std::ptrdiff_t>(tables.peakIndex), options);
  };
  if (request.figures && request.plot) {
    LobeFigures figures = FigureLobe(name, run.conversion, request.summary, request.rig);
    run.plot = layOut(figures.plot);
    run.summary = std::move(figures.summary);
  } else if (request.figures) {
    run.summary = SummarizeRig(run.conversion, request.summary, request.rig);
  } else if (request.plot) {
    run.plot =
        layOut(RigPlotOptions(name, run.conversion, request.summary, request.rig, std::nullopt));
  }
  return run;
}

RigConversion LobeOfValues(LiftProfile values, std::size_t peakIndex) {
  RigConversion lobe;
  lobe.tables.valueCount = values.size();
  lobe.tables.peakIndex = peakIndex;
  lobe.tables.profile = std::move(values);
  return lobe;
}

LiftProfile MasterLobe(std::string_view paneText, char decimalSymbol, const RunSettings& settings) {
  return MasterFromText(paneText, decimalSymbol, settings.summary.degreesPerLine, settings.rig);
}

}  // namespace liftconv
