#pragma once
// The next table to grind from, made one way for the programs: the master, the table the lobes
// were ground from and the measured lobes read on the rig's road as the settings ask, then the
// correction toward the master (curve/Correction.h). Works on pane text and names: the program
// reads the files.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/PaneConversion.h"
#include "curve/Correction.h"
#include "curve/LiftSummary.h"
#include "plot/PlotGeometry.h"
#include "run/LobeFileFailure.h"
#include "settings/RunSettings.h"

namespace liftconv {

// The files of a correction: the master's (--reference), the ground table's (--ground; none: the
// master), the measured lobes' (the FILEs).
struct CorrectionFiles {
  std::string master;
  std::optional<std::string> ground;
  std::vector<std::string> lobes;
};

// The pane text of a file by its name; fails as reading it fails.
using NamedText = std::function<std::string(const std::string& name)>;

struct CorrectionRun {
  CorrectionFiles files;
  std::vector<LiftSummary> lobes;  // each measured lobe's figures and warnings, in order
  LiftProfile master;              // as read on the rig's road
  Correction correction;
  PaneConversion next;  // the next table's three tables, from correction.next

  // The correction's text: "master: m.txt", "ground table: t.txt" (or "ground table: the
  // master"), then DescribeCorrection's lines.
  std::vector<std::string> Lines() const;
  // The plot: the lobes' mean over the master, the error and the correction below.
  PlotLayout Drawing(std::string title) const;
};

// The correction the settings ask for (gain, largest correction; the files read as they say).
// Each file's text comes from `text` as it is needed, the master first, then the ground table,
// then the lobes in order; the lobes are held against no master of their own. Fails with
// LobeFileFailure for a file that cannot be read or converted, with CorrectionError for what the
// correction refuses (CorrectionFile names its file), and with CorrectionError as a whole for
// a next table with no peak.
CorrectionRun MakeCorrection(const CorrectionFiles& files, const NamedText& text,
                             char decimalSymbol, const RunSettings& settings);

// The file a refusal is about: the master's, the ground table's or a lobe's; none for the
// correction as a whole.
std::optional<std::string> CorrectionFile(const CorrectionError& refusal,
                                          const CorrectionFiles& files);

}  // namespace liftconv
