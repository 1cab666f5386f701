#pragma once
// The one composition of the settings: the settings as people give them, in text, turned into
// the run's settings by each row's rule and the rules between settings, for the command line, the
// page and the window alike. A refusal is a SettingRefusal, worded once (SettingWords.h).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cam/Follower.h"
#include "card/CamCard.h"
#include "card/LobeNames.h"
#include "curve/LiftSummary.h"
#include "rig/RigColumns.h"
#include "rig/RigConversion.h"
#include "rig/Setting.h"

namespace liftconv {

// The FILE that stands for standard input, on the command line.
inline constexpr std::string_view StandardInputName = "-";

// A setting as given: its text ("" for a switch).
struct GivenSetting {
  Setting setting;
  std::string text = {};
};

// The cam's settings as given: the follower the lift belongs to makes the cam (cam/CamShape.h).
struct CamSettings {
  std::optional<double> baseCircle;
  std::optional<Follower> from;
  std::optional<Follower> to;  // the tables hold its lift
  bool contour = false;        // BASE-contour.csv and BASE.dxf
  std::optional<double> wheelRadius;
};

// The run's settings. What no setting asks for stays as it is by default.
struct RunSettings {
  std::vector<std::string> files;         // the FILEs, where a program names them with the rest
  std::optional<std::string> outputBase;  // -o BASE
  std::optional<std::string> outputDir;
  std::optional<char> decimalSymbol;  // the user's locale's when absent
  bool quiet = false;
  bool check = false;
  bool json = false;
  bool plot = false;
  std::optional<std::string> report;
  SummaryOptions summary;                     // the checking heights, degrees per line, tolerance
  RigRequest rig;                             // the rig's road; the master named, not read
  std::optional<std::string> reference;       // the master lobe's file
  bool correct = false;                       // the next table to grind from, in place of theirs
  std::optional<std::string> ground;          // the table the lobes were ground from
  double gain = 1;                            // the share of the error taken off
  std::optional<double> maxCorrection;        // a larger step refuses the correction
  bool card = false;                          // the cam card of a pair, in place of the tables
  CardOptions cardOptions;                    // its rocker ratio, lash, centreline and heights
  std::optional<LiftColumns> exhaustColumns;  // a card's one export: the exhaust's columns
  CamSettings cam;
  std::vector<std::size_t> liftColumns;  // every lift column given: L1,L2,... of --columns
  bool camshaft = false;                 // a whole camshaft, in place of the tables
  std::vector<LobeName> lobeNames;       // the first lobes' names
  std::vector<std::size_t> firingOrder;  // none: not given
  std::vector<double> phases;            // the expected phases given; none: not given
  std::optional<double> phaseTolerance;
  std::optional<std::string> completion;  // the shell whose completion is printed
  bool help = false;
  bool version = false;
};

// The settings given turned into the run's: each value by its row's rule in the order given
// (the first refused is told), then, unless help, the version or a completion is asked for, the
// rules between settings in the table's order: each given row's conflicts, then its needs; then
// three columns only with a card or a camshaft, more only with a camshaft. Fails with
// SettingRefusal.
//   {{DegreesPerLine, "0.4"}, {Resample, "1"}}  -> degrees per line 0.4, step 1
//   {{Resample, "1"}}                           -> "option '--resample' needs ..."
//   {{Card}, {Smooth, "5"}, {DegreesPerLine, "1"}} -> refused for --smooth, not --motion
//   {{Tolerance, "2"}}                          -> monotony tolerance 0.02
RunSettings ComposeSettings(std::span<const GivenSetting> given);

// The rules between the settings and the files given: -o names one file's outputs, standard
// input ("-", where `standardInput` says it is) has no name to name outputs after, a card
// reads two files, or one export with three columns, a correction reads any number of lobes into
// the one table that -o names (unless it only checks; standard input among them once at most), and
// a camshaft's export of several lift columns is one file. "no lift file given" for none. Fails
// with SettingRefusal.
void CheckFiles(const RunSettings& settings, std::span<const std::string> files,
                bool standardInput);

// A page field's text as given, added to `given`: blanks around it do not count, a field left
// empty is not given, and a repeatable setting's field holds its values separated by blanks.
//   (CheckingHeight, " 0.05  1 ") -> {CheckingHeight, "0.05"}, {CheckingHeight, "1"}
//   (Scale, "  ")                 -> nothing
void AddFieldText(std::vector<GivenSetting>& given, Setting setting, std::string_view text);

}  // namespace liftconv
