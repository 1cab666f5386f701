#include "run/LobeRun.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/LiftTables.h"
#include "core/LiftTexts.h"
#include "curve/RigSummary.h"
#include "plot/ContourPlot.h"
#include "plot/RigPlot.h"
#include "settings/ColumnsHint.h"

namespace liftconv {
namespace {

// The degrees between the values the tables hold: a turn's are one a degree, resampled ones a
// step apart, the rest the lines'.
std::optional<double> ValueStep(const RigConversion& conversion, const RigRequest& rig) {
  if (rig.turn) return 1.0;
  if (rig.resampleStep) return rig.resampleStep;
  return conversion.degreesPerLine;
}

// The file's line nearest to the cam angle of a place (degrees from the first value): the
// value's own line, or, where the values were made from the lines (resampled, a turn), the line
// read nearest to that angle (past the last, the last).
std::size_t FileLine(const RigConversion& conversion, const CamPlace& place) {
  const auto lineOf = [&](std::size_t index) {
    return index < conversion.readLines.size() ? conversion.readLines[index] : index + 1;
  };
  if (!conversion.resampled) return lineOf(place.line - 1);
  // A turn read without a step is one line a degree, as it must be.
  const std::optional<double> step =
      conversion.turnedDegrees ? conversion.degreesPerLine.value_or(1) : conversion.degreesPerLine;
  if (!step || conversion.read.empty()) return place.line;
  // The lines read are turned with the values, so their angles start where the values' do.
  const double index = std::round(place.angle / *step);
  const double last = static_cast<double>(conversion.read.size() - 1);
  return lineOf(static_cast<std::size_t>(std::clamp(index, 0.0, last)));
}

// The cam of the values the tables would hold, its places on the file's lines; with a follower
// to convert to, the tables built from that one's lift.
CamShape ShapeCam(RigConversion& conversion, const LobeRequest& request) {
  const CamSettings& settings = request.cam;
  const std::optional<double> step = ValueStep(conversion, request.rig);
  if (!step) {
    throw SettingFault(Setting::CamFollower,
                       "the cam's shape needs the lines' degrees (--degrees-per-line, even "
                       "--columns or --resample)");
  }
  CamRequest cam;
  cam.baseCircle = settings.baseCircle.value_or(0);
  cam.from = *settings.from;
  cam.to = settings.to;
  cam.degreesPerLine = *step;
  cam.wholeTurn = request.rig.turn;
  cam.wheelRadius = settings.wheelRadius;
  CamShape shape;
  try {
    shape = WorkOutCam(conversion.tables.profile, cam);
  } catch (const CamError& e) {
    throw SettingFault(Setting::CamFollower, e.what());
  }
  const auto toFileLine = [&](std::optional<CamPlace>& place) {
    if (place) place->line = FileLine(conversion, *place);
  };
  for (CamWarning& w : shape.warnings) w.place.line = FileLine(conversion, w.place);
  toFileLine(shape.smallestConvexRadius);
  toFileLine(shape.tightestConcaveRadius);
  for (FollowerFigures* f : {&shape.fromFigures, shape.toFigures ? &*shape.toFigures : nullptr}) {
    if (!f) continue;
    toFileLine(f->pressureAngle);
    toFileLine(f->faceDiameter);
  }
  if (settings.to) {
    PaneConversion& tables = conversion.tables;
    LiftProfile values = shape.converted;
    const std::ptrdiff_t peak = RequirePeak(values);
    LiftTexts texts = request.rig.holdTexts ? BuildLiftTexts(values, peak) : LiftTexts{};
    tables = PaneConversion{values.size(), static_cast<std::size_t>(peak), std::move(texts),
                            std::move(values)};
  }
  return shape;
}

}  // namespace

LobeFigures FigureLobe(const std::string& name, const RigConversion& conversion,
                       const SummaryOptions& summary, const RigRequest& rig) {
  LiftSummary figures = SummarizeRig(conversion, summary, rig);
  PlotOptions plot = RigPlotOptions(name, conversion, summary, rig, figures.master);
  return {std::move(figures), std::move(plot)};
}

LobeRun ConvertLobe(std::string_view paneText, char decimalSymbol, const std::string& name,
                    const LobeRequest& request, const RunBoth& runBoth) {
  LobeRun run{[&] {
                try {
                  return ConvertRigText(paneText, decimalSymbol, request.summary.degreesPerLine,
                                        request.rig, runBoth);
                } catch (const Exception& failure) {
                  // A file of columns read as one says which columns would read it.
                  if (!request.rig.columns) {
                    ThrowWithColumnsHint(failure, OfferedColumns(paneText, decimalSymbol,
                                                                 request.rig.decimalCommas));
                  }
                  throw;
                }
              }(),
              std::nullopt, std::nullopt, std::nullopt};

  if (request.cam.from) run.cam = ShapeCam(run.conversion, request);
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
  if (run.summary && run.cam) {
    std::vector<LiftWarning>& warnings = run.summary->warnings;
    for (const CamWarning& w : run.cam->warnings) warnings.push_back({w.place.line, w.message});
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const LiftWarning& a, const LiftWarning& b) { return a.line < b.line; });
  }
  if (run.plot && run.cam && request.cam.contour) AddContourPlot(*run.plot, *run.cam);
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
