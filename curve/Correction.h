#pragma once
// The grinder's loop: a table is ground, the lobes ground from it are measured on a rig, and the
// table is corrected by what they show, until the lobe matches the master. Each measured lobe is
// aligned with the master at its best-fitting phase (a rig's index mark is degrees off, a
// grinder's lag shifts the whole lobe: both are told as the lobe's phase, apart from its shape);
// their mean less the master is the error, and the next table is the ground table less the
// error's long waves, so that the rig's noise is not ground into the next lobe.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/LiftProfile.h"

namespace liftconv {

// The shortest wave of the error that a correction takes, in degrees (lines, where no degrees
// per line are given): a grinder's error follows the lift and its velocity, over tens of
// degrees, while the rig's noise changes from one line to the next (curve/BandLimit.h).
inline constexpr double CorrectionShortestWave = 10;
// A lobe whose deviation from the master at its best phase is above this part of the master's
// lift (rms) is not that master's lobe: a correction by it would grind another cam.
inline constexpr double MostFittedDeviationPart = 0.1;
// Two steps count as one when they differ by less than this part of the larger: a rig's even
// column angles give their step through a division.
inline constexpr double SameStepPart = 1e-9;

// A lobe with the step its lines were read at (none: counted in lines).
struct SteppedLobe {
  LiftProfile values;
  std::optional<double> degreesPerLine;
};

struct CorrectionRequest {
  SteppedLobe master;                   // the lobe wanted
  std::optional<SteppedLobe> ground;    // the table the lobes were ground from; the master without
  std::vector<SteppedLobe> lobes;       // measured, each ground from that table (or measured again)
  double gain = 1;                      // G: the share of the error taken off, 0 < G <= 1
  std::optional<double> maxCorrection;  // M: a larger step anywhere refuses the correction
  // The error's shortest wave taken, in degrees (lines without a step); at most two lines, or
  // 0, take the error as measured.
  double shortestWave = CorrectionShortestWave;
};

// A place on the master's lines: the value there, its line (from 1) and its angle ((line - 1) D).
struct CorrectionExtreme {
  double value = 0;
  std::size_t line = 0;
  std::optional<double> degrees;
};

// A lobe's phase against the master: where it fits best, and how far its shape is off there.
struct LobePhase {
  double shift = 0;               // lines: the lobe's line j + shift lies on the master's line j
  std::optional<double> degrees;  // shift * D: the index error (a grinder's lag adds to it)
  double rmsDeviation = 0;        // of the aligned lobe from the master
};

struct Correction {
  std::vector<LobePhase> phases;  // one per measured lobe, in their order
  // On the master's lines.
  LiftProfile mean;                // of the aligned lobes
  std::vector<double> error;       // mean - master
  std::vector<double> correction;  // next - table: -G times the error's long waves
  LiftProfile next;                // the table to grind from next
  CorrectionExtreme largestError;  // of the error before the correction, in size (the first)
  double rmsError = 0;
  CorrectionExtreme largestCorrection;  // of the correction, in size (the first)
  double gain = 1;
  double shortestWave = CorrectionShortestWave;  // as asked for
  std::optional<double> degreesPerLine;          // the master's
};

// A correction refused: on the master, the ground table or one measured lobe (whose file the
// caller names), or as a whole (its largest step beyond the largest allowed).
class CorrectionError : public std::invalid_argument {
 public:
  enum class Subject { Master, Ground, Lobe, Correction };
  CorrectionError(Subject subject, std::size_t lobe, const std::string& message)
      : std::invalid_argument(message), subject_(subject), lobe_(lobe) {}
  Subject subject() const { return subject_; }
  std::size_t lobe() const { return lobe_; }  // which measured lobe, from 0, for Subject::Lobe

 private:
  Subject subject_;
  std::size_t lobe_;
};

// Whether two steps are one (within SameStepPart), none being only like none.
//   (0.25, 0.25) -> true     (0.25, 0.5) -> false     (1, none) -> false
bool SameStep(std::optional<double> a, std::optional<double> b);

// The next table. Each lobe is aligned at its FittedShift (curve/MasterLobe.h) and read on the
// master's lines (LobeOnMasterLines); the error is their mean less the master, line by line;
// the correction is -G times the error's waves of the shortest wave and longer (BandLimited,
// curve/BandLimit.h); the next table is the ground table (the master without one) plus the
// correction. Fails with CorrectionError:
//   the master or a lobe that is no lobe: "not a lobe: a flat line", "not a lobe: its highest
//     value is on its first line" (or last), "not a lobe: no value reaches zero lift",
//     "too short to align: 4 lines, 5 are needed"
//   a lobe whose phase is not found: "no phase found: no best fit within 18 lines of its peak's"
//   a lobe unlike the master: "does not fit the master: 3.79722 off it (rms) at its best phase,
//     more than a tenth of the master's lift" (a lobe in inches against one in millimetres)
//   a lobe or ground table read at another step: "read every 0.5 degrees, the master every 1
//     degree" ("read in lines, ...", "..., the master in lines")
//   a ground table on other lines: "359 lines, not on the master's 360"
//   with a largest correction M: "the correction is 0.0521000000 on line 141 (140 degrees), more
//     than 0.05" (its largest step, as the tables write it)
// Needs 0 < gain <= 1 and at least one lobe (std::invalid_argument otherwise).
//   master {0, 1, 4, 1, 0}, one lobe {0, 1.1, 4.4, 1.1, 0}, the error as measured, gain 1 ->
//   phase 0 (to 1e-12 line), error {0, 0.1, 0.4, 0.1, 0}, next {0, 0.9, 3.6, 0.9, 0}
Correction CorrectTable(const CorrectionRequest& request);

// The correction for a person, in the style of the figure lines (curve/Figures.h), the lobes
// named as given (QuotedName; "lobe 2" past the names given): each lobe's phase, then the error
// and the correction.
//   "phase: lobe1.txt, index error 3.37 degrees (3.37 lines), rms deviation 0.00207 at it"
//   "error: largest 0.0523 on line 141 (140 degrees), rms 0.0187 (the mean of 3 lobes less the
//   master)"
//   "correction: largest -0.0523 on line 141 (140 degrees), gain 1, the error's waves of 10
//   degrees and longer"
std::vector<std::string> DescribeCorrection(const Correction& correction,
                                            const std::vector<std::string>& lobeNames);

// The same as members of a JSON object, the numbers exact, the lobes named as given (JsonText):
//   {"gain":1,"shortest_wave":10,"lobes":[{"file":"lobe1.txt","phase_lines":3.37,
//    "phase_degrees":3.37,"rms_deviation":0.00207}],"error":{"largest":0.0523,"line":141,
//    "degrees":140,"rms":0.0187},"correction":{"largest":-0.0523,"line":141,"degrees":140}}
// ("phase_degrees" and "degrees" null without degrees per line; "shortest_wave" null where the
// error is taken as measured).
nlohmann::ordered_json CorrectionJson(const Correction& correction,
                                      const std::vector<std::string>& lobeNames);

}  // namespace liftconv
