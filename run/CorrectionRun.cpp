/*
 * Reads a master, an optional ground table and the measured lobes, and works out the next table
 * from them. MakeCorrection pairs each profile with its step in degrees, lets CorrectTable do the
 * figuring and then builds the next table's texts around its peak. Lines and Drawing show the
 * stored run, and CorrectionFile maps a refusal back to the file it concerns.
 */
#include "run/CorrectionRun.h"

#include <exception>
#include <utility>

#include "core/LiftTexts.h"
#include "plot/CorrectionPlot.h"
#include "run/LobeRun.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

// The step of the values the tables are built from: the resampling's (a whole turn is resampled
// to a degree, asked for or not), else the lines' as read.
std::optional<double> StepOfValues(const RigConversion& conversion, const RigRequest& rig) {
  // A resampled conversion with a step of 0.5 gives 0.5, and one without a step gives 1. Otherwise
  // the result may be empty, when the lines' degrees are not known.
  if (conversion.resampled) return rig.resampleStep.value_or(1);
  return conversion.degreesPerLine;
}

}  // namespace

std::vector<std::string> CorrectionRun::Lines() const {
  std::vector<std::string> lines = {
      "master: " + QuotedName(files.master),
      "ground table: " + (files.ground ? QuotedName(*files.ground) : std::string("the master"))};
  for (std::string& line : DescribeCorrection(correction, files.lobes))
    lines.push_back(std::move(line));
  return lines;
}

PlotLayout CorrectionRun::Drawing(std::string title) const {
  return LayOutCorrectionPlot(correction, master, std::move(title));
}

CorrectionRun MakeCorrection(const CorrectionFiles& files, const NamedText& text,
                             char decimalSymbol, const RunSettings& settings) {
  // Figures and plot start switched off; the read helper turns figures on for the measured lobes,
  // whose summaries are kept.
  LobeRequest request{settings.summary, settings.rig, false, false, {}};
  request.rig.master.reset();
  request.summary.warnLongS96 = false;  // the lobes' own tables are not written
  // Fetching the text and converting it share one try block, so either failure carries the file's
  // name. The request is copied per call, so the figures flag of one read does not carry over to
  // the next.
  const auto read = [&](const std::string& name, bool figures) {
    try {
      LobeRequest asked = request;
      asked.figures = figures;
      return ConvertLobe(text(name), decimalSymbol, name, asked);
    } catch (const std::exception&) {
      throw LobeFileFailure(name, std::current_exception());
    }
  };
  CorrectionRun run;
  run.files = files;
  CorrectionRequest correction;
  {
    LobeRun master = read(files.master, false);
    // The profile is copied, not moved, because the run keeps its own for the plot.
    correction.master = {master.conversion.tables.profile,
                         StepOfValues(master.conversion, request.rig)};
    run.master = master.conversion.tables.profile;
  }
  // Without a ground file correction.ground stays empty, which Lines words as the master.
  if (files.ground) {
    const LobeRun ground = read(*files.ground, false);
    correction.ground =
        SteppedLobe{ground.conversion.tables.profile, StepOfValues(ground.conversion, request.rig)};
  }
  for (const std::string& name : files.lobes) {
    LobeRun lobe = read(name, true);
    // Moving the profile out before the step is worked out is harmless: StepOfValues looks at the
    // resampled flag and the degrees per line, not at the values. The lobes keep the order of
    // files.lobes, which CorrectionFile depends on.
    correction.lobes.push_back(
        {std::move(lobe.conversion.tables.profile), StepOfValues(lobe.conversion, request.rig)});
    run.lobes.push_back(std::move(*lobe.summary));
  }
  correction.gain = settings.gain;
  correction.maxCorrection = settings.maxCorrection;
  // Outside the read helper, so a CorrectionError passes to the caller unwrapped.
  run.correction = CorrectTable(correction);

  const std::optional<std::ptrdiff_t> peak = FindPeak(run.correction.next);
  if (!peak) {
    // The 0 is no lobe's number here: for this subject CorrectionFile does not look at it.
    throw CorrectionError(CorrectionError::Subject::Correction, 0,
                          "the next table has no peak: no value reaches zero lift");
  }
  const LiftProfile& next = run.correction.next;
  // The profile is copied into the pane tables, so run.correction stays whole for Lines and
  // Drawing.
  run.next = PaneConversion{next.size(), static_cast<std::size_t>(*peak),
                            BuildLiftTexts(next, *peak), next};
  return run;
}

std::optional<std::string> CorrectionFile(const CorrectionError& refusal,
                                          const CorrectionFiles& files) {
  // Expects the same files the correction was made from. A lobe number counts from 0 into
  // files.lobes, and at() throws if it is out of range. A ground refusal without a ground file
  // gives no name.
  switch (refusal.subject()) {
    case CorrectionError::Subject::Master:
      return files.master;
    case CorrectionError::Subject::Ground:
      return files.ground;
    case CorrectionError::Subject::Lobe:
      return files.lobes.at(refusal.lobe());
    case CorrectionError::Subject::Correction:
      break;
  }
  return std::nullopt;
}

}  // namespace liftconv
