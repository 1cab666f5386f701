#pragma once
// The one table of settings: every option of the command line and every field of the page is a
// row, with its names, its help, its rule, what it needs and cannot go with, its key in the
// page's fields and what completion offers for it. The command line's parsing, --help, the
// completion, the manual page's list and the page's fields all come from these rows; a new
// setting is one row, its rule and its use (RunSettings.cpp).

#include <limits>
#include <span>
#include <string>
#include <vector>

#include "rig/Setting.h"

namespace liftconv {

// What a setting's value must be.
enum class ValueRule {
  Switch,        // no value
  Name,          // a file's or folder's name: any text but an empty one
  Symbol,        // one character that cannot be part of a number: no digit, sign, 'e', 'E',
                 // blank or control character
  Number,        // a number written with a point, whole and finite: "1.5", "-2", "1e-3",
                 // within the row's least and most
  AboveZero,     // a Number above zero, up to the row's most
  NotBelowZero,  // a Number not below zero, up to the row's most
  Share,         // a Number above zero and at most 1
  OddWindow,     // an odd whole number of points, 1 to a million
  Columns,       // two different column numbers from 1 ("1,2"), three for a card ("1,2,3"), or
                 // more for a camshaft's one export ("1,2,3,4,5")
  Choice,        // one of the row's choices
  Follower,      // a follower: flat, knife or roller:R, R above zero (cam/Follower.h)
  LobeNames,     // each lobe's cylinder and valve, with commas between: "1i,1e,2i,2e"
  FiringOrder,   // every cylinder from 1 to N once, with commas between: "1,3,4,2"
  NumberList,    // Numbers with commas between: "0,-110,90"
};

// What completion offers for a setting's value.
enum class CompletionKind {
  Nothing,  // a number: nothing to offer
  File,     // a file's name, of the row's endings where it has them
  Folder,
  Choice,  // the row's choices
};

// Where the page asks for a setting: in the measuring rig's section or the cam card's; nowhere
// for the command line's own.
enum class PageSection { None, Rig, Card };

// The endings of lift files, for completion: one value a line, or a rig's export in columns.
inline constexpr const char* LiftFileEndings = "txt|TXT|csv|CSV";

// A setting that another cannot be used with, and why (nullptr: no reason is told).
struct SettingConflict {
  Setting other;
  const char* reason = nullptr;
};

struct SettingRow {
  Setting key;
  const char* option;              // the long option, without "--": "degrees-per-line"
  char letter = 0;                 // the short option, or 0
  const char* argument = nullptr;  // the value's name ("D"); nullptr for a switch
  const char* label = nullptr;     // the page's label; nullptr where the page has no field
  PageSection section = PageSection::None;
  const char* help = "";  // --help's text, one paragraph
  ValueRule rule = ValueRule::Switch;
  // A Number's range (a sign rule's lower end is its own): no value beyond a user's reach, so
  // that no figure prints "inf" and no work grows without bound.
  double least = -std::numeric_limits<double>::infinity();
  double most = std::numeric_limits<double>::infinity();
  const char* choices = nullptr;    // a Choice's values, separated by blanks
  bool repeatable = false;          // given again, it adds a value (else the last one holds)
  std::vector<Setting> needs = {};  // given, it needs one of these too
  const char* needsReason = nullptr;
  std::vector<SettingConflict> conflicts = {};  // given, none of these may be
  const char* jsonKey = nullptr;                // the key of its field in the page's settings
  CompletionKind completion = CompletionKind::Nothing;
  const char* fileEndings = nullptr;  // a File's endings, separated by '|': "html|htm"
};

// Every row, in the order of --help.
std::span<const SettingRow> SettingRows();

// The row of a setting.
const SettingRow& RowOf(Setting setting);

// The long option: "--degrees-per-line".
std::string LongOption(Setting setting);

// The option as the command line names it in a refusal: "-o/--output", "--degrees-per-line".
std::string OptionName(Setting setting);

// Whether a number is within a numeric row's range, and the range in words.
//   rocker ratio: 0 -> false, 10 -> true    "a number above zero and up to 10"
//   intake centreline: 360 -> true          "a number from -360 to 360"
//   resample: 0.0005 -> false               "a number not below 0.001"
bool InRange(const SettingRow& row, double number);
std::string RangeWords(const SettingRow& row);

// The choices of a Choice row: "bash" -> {"bash"}.
std::vector<std::string> ChoicesOf(const SettingRow& row);

}  // namespace liftconv
