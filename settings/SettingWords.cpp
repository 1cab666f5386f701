/*
 * Builds a message as a list of pieces and renders it in two wordings. The builders append and
 * return the same object, so calls chain in reading order; settings stay keys until OptionWords or
 * LabelWords hands Pieces its own way to name them. SettingRefusal renders the first wording when
 * constructed and keeps the pieces for the other.
 */
#include "settings/SettingWords.h"

#include "settings/SettingTable.h"

namespace liftconv {
namespace {

// The words with each setting named by `name` and each argument by `argument`.
template <typename Name, typename Argument>
std::string Pieces(const SettingWords& words, Name name, Argument argument) {
  std::string text;
  for (const WordPiece& piece : words.pieces) {
    switch (piece.kind) {
      case WordPiece::Kind::Text:
        text += piece.text;
        break;
      case WordPiece::Kind::Name:
        text += name(piece.setting);
        break;
      case WordPiece::Kind::Argument:
        text += argument(piece.setting);
        break;
    }
  }
  return text;
}

std::string PageName(Setting setting) {
  const SettingRow& row = RowOf(setting);
  return row.label != nullptr ? "\"" + std::string(row.label) + "\"" : LongOption(setting);
}

}  // namespace

SettingWords& SettingWords::Text(std::string text) {
  // Help only fills the field: Pieces does not read the setting of a Text piece.
  pieces.push_back({WordPiece::Kind::Text, std::move(text), Setting::Help});
  return *this;
}

SettingWords& SettingWords::Name(Setting setting) {
  pieces.push_back({WordPiece::Kind::Name, "", setting});
  return *this;
}

SettingWords& SettingWords::Argument(Setting setting) {
  pieces.push_back({WordPiece::Kind::Argument, "", setting});
  return *this;
}

SettingWords WordsAbout(Setting subject) {
  SettingWords words;
  words.subject = subject;
  return words;
}

SettingWords StatementAbout(Setting subject, std::string statement) {
  SettingWords words = WordsAbout(subject);
  words.statement = true;
  words.Text(std::move(statement));
  return words;
}

SettingWords WordsOf(const SettingFault& fault) {
  SettingWords words = StatementAbout(fault.Of(), fault.what());
  if (const auto& mend = fault.Mend()) {
    words.Text(": add ").Name(mend->setting);
    // Without a fixed value the setting's argument is shown, which LabelWords drops; a fixed value
    // is plain text and appears in both wordings.
    if (mend->value.empty())
      words.Argument(mend->setting);
    else
      words.Text(" " + mend->value);
    // Three settings A, B and C give " (with A or B or C", closed below; none gives no bracket.
    for (std::size_t i = 0; i < mend->alongside.size(); ++i)
      words.Text(i == 0 ? " (with " : " or ").Name(mend->alongside[i]);
    if (!mend->alongside.empty()) words.Text(")");
  }
  return words;
}

std::string OptionWords(const SettingWords& words) {
  std::string text;
  if (words.subject)
    text = "option '" + OptionName(*words.subject) + "'" + (words.statement ? ": " : " ");
  return text + Pieces(words, LongOption, [](Setting setting) {
           // The space comes with the argument, so a setting without one leaves no gap.
           const char* argument = RowOf(setting).argument;
           return argument != nullptr ? " " + std::string(argument) : std::string();
         });
}

std::string LabelWords(const SettingWords& words) {
  std::string text;
  if (words.subject) {
    const SettingRow& row = RowOf(*words.subject);
    text = (row.label != nullptr ? std::string(row.label) : LongOption(*words.subject)) + ": ";
  }
  return text + Pieces(words, PageName, [](Setting) { return std::string(); });
}

// The base is initialised before words_, so OptionWords reads the words before they are moved
// from.
SettingRefusal::SettingRefusal(SettingWords words)
    : std::invalid_argument(OptionWords(words)), words_(std::move(words)) {}

}  // namespace liftconv
