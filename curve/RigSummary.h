#pragma once
// The figures of a lobe read on the rig's road (RigConversion.h): the summary of the values the
// tables hold, with the motion figures and the master comparison the request asks for.

#include "curve/LiftSummary.h"
#include "rig/RigConversion.h"

namespace liftconv {

// The summary of the values the tables hold with the rig's figures added: `options` as the user
// gave them (degrees per line of the lines read); the durations, noise, specks and ends are
// judged on the values read at their angles, and every place is told by the file's lines.
// Besides the summary's own warnings:
//   a whole turn whose repeated last line differs from its first by more than the tolerance,
//     on that line: "the last line repeats the first a turn on, but its lift 0.0130000000
//     differs from the first's 0.0100000000 by more than the tolerance (0.0001000000); the
//     first is kept"
LiftSummary SummarizeRig(const RigConversion& conversion, SummaryOptions options,
                         const RigRequest& request);

// The rig's figures added to the summary of the values the tables hold (`values`, resampled
// from `read` or the same): the lines read, the motion figures, the master comparison and its
// warning, at its line among the others: "deviates from the master by 0.0123000000 on line 301
// (120 degrees), more than 0.01". The places come from `valueAngles` and `readAngles` (none:
// the values' lines, D apart). Adds nothing that the request does not ask for.
void AddRigFigures(const LiftProfile& read, const LiftProfile& values, LiftSummary& summary,
                   const RigRequest& request, const CurveAngles* readAngles = nullptr,
                   const CurveAngles* valueAngles = nullptr);

}  // namespace liftconv
