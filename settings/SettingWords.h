#pragma once
// A refusal of a setting, worded once: the words after the setting's name, with the other
// settings it names kept as keys. The command line puts the option's name before them
// (OptionWords), the page the field's label (LabelWords), and each names the other settings its
// own way.
//   {DegreesPerLine, "needs a number above zero, not '0'"}
//     -> "option '--degrees-per-line' needs a number above zero, not '0'"
//     -> "Degrees per line: needs a number above zero, not '0'"
//   {Resample, "needs ", <DegreesPerLine>, " or ", <Columns>, ": the step is in degrees"}
//     -> "option '--resample' needs --degrees-per-line or --columns: the step is in degrees"
//     -> "Resample every: needs \"Degrees per line\" or \"Columns\": the step is in degrees"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rig/Setting.h"

namespace liftconv {

struct WordPiece {
  enum class Kind {
    Text,
    Name,      // a setting, as the program names it
    Argument,  // a setting's argument ("STEP"): the command line's alone
  };
  Kind kind = Kind::Text;
  std::string text;
  Setting setting = Setting::Help;
};

struct SettingWords {
  std::optional<Setting> subject;  // none: the words stand alone
  bool statement = false;          // a failure told after the name and a colon, not a predicate
  std::vector<WordPiece> pieces;

  SettingWords& Text(std::string text);
  SettingWords& Name(Setting setting);
  SettingWords& Argument(Setting setting);
};

// The words about `subject`: a predicate that follows its name ("needs ..."), or a statement.
SettingWords WordsAbout(Setting subject);
SettingWords StatementAbout(Setting subject, std::string statement);

// A failure while converting, in the words of the setting it belongs to, with its mend:
//   TurnError -> "option '--turn': a whole turn needs ...: add --resample 1 (with
//   --degrees-per-line or --columns)"
SettingWords WordsOf(const SettingFault& fault);

// The words as the command line tells them: "option 'NAME' ..." or "option 'NAME': ...", other
// settings by their long options, arguments by their names.
std::string OptionWords(const SettingWords& words);

// The words as the page tells them: "Label: ...", other settings by their labels in double
// quotes (by their long options where the page has no field), arguments left out.
std::string LabelWords(const SettingWords& words);

// A setting refused by its rule, by a rule between settings or by the files given; what() is
// the command line's wording.
class SettingRefusal : public std::invalid_argument {
 public:
  explicit SettingRefusal(SettingWords words);
  const SettingWords& Words() const { return words_; }

 private:
  SettingWords words_;
};

}  // namespace liftconv
