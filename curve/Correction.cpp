/*
 * Turns measured lobes and their master into the next table to grind, and words the result for a
 * person or as JSON. CorrectTable checks the request, has AlignLobe bring the lobes one by one
 * onto the master's lines, averages them, subtracts the master, keeps the error's long waves and
 * adds them, scaled by the negative gain, to the table. The curves are combined by line number
 * alone, so the checks of step and length must come before the sums. A refusal is thrown, so a
 * returned Correction has passed these checks. DescribeCorrection and CorrectionJson only read
 * that struct.
 */
#include "curve/Correction.h"

#include <algorithm>
#include <cmath>

#include "core/StoredDouble.h"
#include "core/ValueText.h"
#include "curve/BandLimit.h"
#include "curve/FigureText.h"
#include "curve/MasterLobe.h"
#include "text/PersonNumbers.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

using Subject = CorrectionError::Subject;

// Why a curve is no lobe to align, or nothing.
std::string NotALobe(const LiftProfile& y) {
  // The length is tested first, so the iterators dereferenced below point at real values.
  if (y.size() < MinFittedShiftLines) {
    return "too short to align: " + Plural(y.size(), " line", " lines") + ", " +
           std::to_string(MinFittedShiftLines) + " are needed";
  }
  const auto [lowest, highest] = std::minmax_element(y.begin(), y.end());
  if (!(*lowest < *highest)) return "not a lobe: a flat line";
  const std::optional<std::ptrdiff_t> peak = FindPeak(y);
  if (!peak) return "not a lobe: no value reaches zero lift";
  // The peak counts from 0. It must have a line on both sides, or the lobe would lack a flank: of
  // five lines, only peaks 1 to 3 pass.
  if (*peak == 0) return "not a lobe: its highest value is on its first line";
  if (static_cast<std::size_t>(*peak) + 1 == y.size()) {
    return "not a lobe: its highest value is on its last line";
  }
  return "";
}

// "every 0.5 degrees", "every 1 degree", "in lines".
std::string StepText(std::optional<double> degreesPerLine) {
  return degreesPerLine ? "every " + PersonDegrees(*degreesPerLine) : "in lines";
}

void RequireMastersStep(const SteppedLobe& lobe, const SteppedLobe& master, Subject subject,
                        std::size_t index) {
  if (!SameStep(lobe.degreesPerLine, master.degreesPerLine)) {
    throw CorrectionError(subject, index,
                          "read " + StepText(lobe.degreesPerLine) + ", the master " +
                              StepText(master.degreesPerLine));
  }
}

// The place of the largest value in size (the first of equals) on the master's lines.
CorrectionExtreme Largest(const std::vector<double>& values, std::optional<double> degreesPerLine) {
  CorrectionExtreme e;
  double largest = -1;
  for (std::size_t j = 0; j < values.size(); ++j) {
    const double size = StoredDouble(std::fabs(values[j]));
    if (size > largest) largest = size, e.value = values[j], e.line = j + 1;
  }
  if (degreesPerLine) e.degrees = static_cast<double>(e.line - 1) * *degreesPerLine;
  return e;
}

// The root mean square about zero, not about the mean, so a constant offset counts in full. {0,
// 0.1, 0.4, 0.1, 0} gives sqrt(0.18 / 5), about 0.19. Needs at least one value.
double Rms(const std::vector<double>& values) {
  double squares = 0;
  for (const double v : values) squares += v * v;
  return std::sqrt(squares / static_cast<double>(values.size()));
}

// The lobe aligned with the master at its best phase, on the master's lines, with its phase.
LobePhase AlignLobe(const SteppedLobe& lobe, const SteppedLobe& master, std::size_t index,
                    LiftProfile& aligned) {
  RequireMastersStep(lobe, master, Subject::Lobe, index);
  if (const std::string why = NotALobe(lobe.values); !why.empty()) {
    throw CorrectionError(Subject::Lobe, index, why);
  }
  const std::optional<double> shift = FittedShift(lobe.values, master.values);
  if (!shift) {
    throw CorrectionError(Subject::Lobe, index,
                          "no phase found: no best fit within " +
                              Plural(FittedShiftReach(master.values.size()), " line", " lines") +
                              " of its peak's");
  }
  LobePhase phase;
  phase.shift = *shift;
  if (master.degreesPerLine) phase.degrees = *shift * *master.degreesPerLine;
  // The caller's buffer is overwritten here, before the fit is judged, so it holds a usable lobe
  // only when this function returns normally.
  aligned = LobeOnMasterLines(lobe.values, *shift, master.values.size());
  std::vector<double> deviation(aligned.size());
  for (std::size_t j = 0; j < aligned.size(); ++j) deviation[j] = aligned[j] - master.values[j];
  phase.rmsDeviation = Rms(deviation);
  const auto [lowest, highest] = std::minmax_element(master.values.begin(), master.values.end());
  // The limit scales with the master's own lift: a master from 0 to 4 allows 0.4. The negated test
  // also refuses a deviation that is not a number. The message spells out "a tenth", so it has to
  // change along with the constant.
  if (!(phase.rmsDeviation <= MostFittedDeviationPart * (*highest - *lowest))) {
    throw CorrectionError(
        Subject::Lobe, index,
        "does not fit the master: " + MeasuredNumber(phase.rmsDeviation) +
            " off it (rms) at its best phase, more than a tenth of the master's lift");
  }
  return phase;
}

// Whether the correction took every wave of the error: its shortest wave is a line or two.
bool AsMeasured(const Correction& c) {
  // Divides by the step to get lines, as CorrectTable does for BandLimited, so the reports agree
  // with what was done: 10 degrees at 0.5 degrees per line is 20 lines. Without a step the wave is
  // already in lines.
  return KeepsEveryWave(c.error.size(), c.shortestWave / c.degreesPerLine.value_or(1));
}

// "the error's waves of 10 degrees and longer", "... of 10 lines ...", "the error as measured".
std::string WavesText(const Correction& c) {
  if (AsMeasured(c)) return "the error as measured";
  return "the error's waves of " +
         (c.degreesPerLine ? PersonDegrees(c.shortestWave)
                           : PersonNumber(c.shortestWave) + " lines") +
         " and longer";
}

nlohmann::ordered_json OptionalJson(const std::optional<double>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json ExtremeJson(const CorrectionExtreme& e) {
  return {{"largest", e.value}, {"line", e.line}, {"degrees", OptionalJson(e.degrees)}};
}

}  // namespace

bool SameStep(std::optional<double> a, std::optional<double> b) {
  if (!a || !b) return !a && !b;
  // Relative to the larger step, so the scale does not matter: 1 and 1 + 5e-10 are one step.
  // Equality is let through, which makes two zero steps the same.
  return std::fabs(*a - *b) <= SameStepPart * std::max(std::fabs(*a), std::fabs(*b));
}

Correction CorrectTable(const CorrectionRequest& request) {
  // Written as a negation so that a gain that is not a number is refused too.
  if (!(request.gain > 0 && request.gain <= 1)) {
    throw std::invalid_argument("the gain must be above 0 and at most 1");
  }
  if (request.lobes.empty()) throw std::invalid_argument("a correction needs a measured lobe");
  const SteppedLobe& master = request.master;
  if (const std::string why = NotALobe(master.values); !why.empty()) {
    throw CorrectionError(Subject::Master, 0, why);
  }
  const LiftProfile& table = request.ground ? request.ground->values : master.values;
  if (request.ground) {
    RequireMastersStep(*request.ground, master, Subject::Ground, 0);
    // The table is read below with the master's line numbers, so a shorter one would be read past
    // its end.
    if (table.size() != master.values.size()) {
      throw CorrectionError(Subject::Ground, 0,
                            Plural(table.size(), " line", " lines") + ", not on the master's " +
                                std::to_string(master.values.size()));
    }
  }
  Correction c;
  c.gain = request.gain;
  c.degreesPerLine = master.degreesPerLine;
  c.shortestWave = request.shortestWave;

  const std::size_t rows = master.values.size();
  c.mean.assign(rows, 0.0);
  LiftProfile aligned;
  for (std::size_t k = 0; k < request.lobes.size(); ++k) {
    // Phases are appended in the order of the request, and both reports match phases[k] with
    // lobeNames[k] by that order. The mean holds a plain sum until the loop below divides it.
    c.phases.push_back(AlignLobe(request.lobes[k], master, k, aligned));
    for (std::size_t j = 0; j < rows; ++j) c.mean[j] += aligned[j];
  }
  const auto count = static_cast<double>(request.lobes.size());
  c.error.resize(rows);
  for (std::size_t j = 0; j < rows; ++j) {
    c.mean[j] /= count;
    c.error[j] = c.mean[j] - master.values[j];
  }
  c.largestError = Largest(c.error, c.degreesPerLine);
  c.rmsError = Rms(c.error);

  // Until the next loop scales it, this holds the kept waves of the error with the error's own
  // sign.
  c.correction = BandLimited(c.error, c.shortestWave / master.degreesPerLine.value_or(1));
  c.next.resize(rows);
  for (std::size_t j = 0; j < rows; ++j) {
    // The minus lowers the table where the lobe came out high: an error of 0.4 on a table value of
    // 4 gives 3.6 at gain 1, and 3.8 at gain 0.5.
    c.correction[j] *= -c.gain;
    c.next[j] = table[j] + c.correction[j];
  }
  // The ground table's values are not examined earlier, so an infinity or NaN in it is caught
  // here, as is an overflow in the sums.
  if (!std::all_of(c.next.begin(), c.next.end(), [](double v) { return std::isfinite(v); })) {
    throw CorrectionError(Subject::Correction, 0,
                          "the next table holds a value beyond what a number can hold");
  }
  c.largestCorrection = Largest(c.correction, c.degreesPerLine);
  const double largest = std::fabs(c.largestCorrection.value);
  // The limit applies after the gain and may be met exactly. With a limit of 0.05, a kept error of
  // 0.0521 is refused at gain 1 but passes at gain 0.5.
  if (request.maxCorrection && !(largest <= *request.maxCorrection)) {
    throw CorrectionError(Subject::Correction, 0,
                          "the correction is " + FormatLiftValue(largest) + " on " +
                              LineAt(c.largestCorrection.line, c.largestCorrection.degrees) +
                              ", more than " + ShortNumber(*request.maxCorrection));
  }
  return c;
}

std::vector<std::string> DescribeCorrection(const Correction& c,
                                            const std::vector<std::string>& lobeNames) {
  std::vector<std::string> lines;
  const auto lineCount = [](double shift) {
    // The noun follows the figure as printed, not the raw shift, so number and word agree; -1 also
    // takes the singular.
    const double shown = Thousandths(shift);
    return MeasuredNumber(shown) + (std::fabs(shown) == 1 ? " line" : " lines");
  };
  // Runs over the phases, not the names, so surplus names are ignored and missing ones fall back
  // to a number counted from 1.
  for (std::size_t k = 0; k < c.phases.size(); ++k) {
    const LobePhase& p = c.phases[k];
    const std::string name =
        k < lobeNames.size() ? QuotedName(lobeNames[k]) : "lobe " + std::to_string(k + 1);
    lines.push_back("phase: " + name + ", index error " +
                    (p.degrees
                         ? PersonDegrees(Thousandths(*p.degrees)) + " (" + lineCount(p.shift) + ")"
                         : lineCount(p.shift)) +
                    ", rms deviation " + MeasuredNumber(p.rmsDeviation) + " at it");
  }
  lines.push_back(
      "error: largest " + MeasuredNumber(c.largestError.value) + " on " +
      LineAt(c.largestError.line, c.largestError.degrees) + ", rms " + MeasuredNumber(c.rmsError) +
      (c.phases.size() == 1
           ? " (the lobe less the master)"
           : " (the mean of " + std::to_string(c.phases.size()) + " lobes less the master)"));
  lines.push_back("correction: largest " + MeasuredNumber(c.largestCorrection.value) + " on " +
                  LineAt(c.largestCorrection.line, c.largestCorrection.degrees) + ", gain " +
                  PersonNumber(c.gain) + ", " + WavesText(c));
  return lines;
}

nlohmann::ordered_json CorrectionJson(const Correction& c,
                                      const std::vector<std::string>& lobeNames) {
  using Json = nlohmann::ordered_json;
  // Made an array from the start, so that a correction without phases gives [] and not null.
  Json lobes = Json::array();
  for (std::size_t k = 0; k < c.phases.size(); ++k) {
    const LobePhase& p = c.phases[k];
    // A lobe without a name becomes null here, where the text for a person writes "lobe 2".
    lobes.push_back({{"file", k < lobeNames.size() ? Json(JsonText(lobeNames[k])) : Json()},
                     {"phase_lines", p.shift},
                     {"phase_degrees", OptionalJson(p.degrees)},
                     {"rms_deviation", p.rmsDeviation}});
  }
  Json error = ExtremeJson(c.largestError);
  // Added after the shared members, and ordered_json keeps insertion order, so "rms" comes last in
  // "error".
  error["rms"] = c.rmsError;
  return {{"gain", c.gain},
          {"shortest_wave", AsMeasured(c) ? Json() : Json(c.shortestWave)},
          {"lobes", std::move(lobes)},
          {"error", std::move(error)},
          {"correction", ExtremeJson(c.largestCorrection)}};
}

}  // namespace liftconv
