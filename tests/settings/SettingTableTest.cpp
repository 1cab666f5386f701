// The one table of settings, and what comes from it: --help, the completion and the page's
// fields each hold every row.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "settings/BashCompletion.h"
#include "settings/OptionHelp.h"
#include "settings/RunSettings.h"
#include "settings/SettingTable.h"
#include "settings/SettingWords.h"
#include "text/PersonNumbers.h"

namespace liftconv {
namespace {

std::string ReadText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(in.good()) << path;
  return std::move(text).str();
}

// A value that the row's rule takes.
std::string TakenValue(const SettingRow& row) {
  switch (row.rule) {
    case ValueRule::Switch:
      return "";
    case ValueRule::Name:
      return "name.txt";
    case ValueRule::Symbol:
      return ",";
    case ValueRule::Number:
    case ValueRule::AboveZero:
    case ValueRule::NotBelowZero:
    case ValueRule::OddWindow:
      return "3";
    case ValueRule::Share:
      return "0.5";
    case ValueRule::Columns:
      return "1,2";
    case ValueRule::Choice:
      return ChoicesOf(row).front();
    case ValueRule::Follower:
      return "roller:8";
    case ValueRule::LobeNames:
      return "1i";
    case ValueRule::FiringOrder:
      return "1";
    case ValueRule::NumberList:
      return "0,90";
  }
  return "";
}

// The row given with what it needs, and what they need in turn.
void AddWithNeeds(std::vector<GivenSetting>& given, const SettingRow& row) {
  given.push_back({row.key, TakenValue(row)});
  if (!row.needs.empty()) AddWithNeeds(given, RowOf(row.needs.front()));
}

TEST(SettingTable, OneRowForEverySettingAndOneSettingForEveryName) {
  std::set<std::string> options, keys;
  std::set<char> letters;
  const auto rows = SettingRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SettingRow& row = rows[i];
    SCOPED_TRACE(row.option);
    EXPECT_EQ(static_cast<std::size_t>(row.key), i);  // in the order of the keys
    EXPECT_EQ(&RowOf(row.key), &row);
    EXPECT_TRUE(options.insert(row.option).second);
    if (row.letter != 0) {
      EXPECT_TRUE(letters.insert(row.letter).second);
    }
    // A value has a name, a rule and something to complete; a switch none.
    EXPECT_EQ(row.argument != nullptr, row.rule != ValueRule::Switch);
    if (row.rule == ValueRule::Switch) {
      EXPECT_EQ(row.completion, CompletionKind::Nothing);
    }
    EXPECT_EQ(row.choices != nullptr,
              row.rule == ValueRule::Choice || row.completion == CompletionKind::Choice);
    if (row.fileEndings != nullptr) {
      EXPECT_EQ(row.completion, CompletionKind::File);
    }
    EXPECT_FALSE(std::string(row.help).empty());
    // The page's fields have a label and a key of their own.
    if (row.section != PageSection::None) {
      EXPECT_NE(row.label, nullptr);
      ASSERT_NE(row.jsonKey, nullptr);
      EXPECT_TRUE(keys.insert(row.jsonKey).second);
    }
    // Every row's value is taken by the composition, with what it needs.
    std::vector<GivenSetting> given;
    AddWithNeeds(given, row);
    EXPECT_NO_THROW(ComposeSettings(given));
  }
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(Setting::Version) + 1);
  EXPECT_EQ(OptionName(Setting::Output), "-o/--output");
  EXPECT_EQ(OptionName(Setting::Check), "--check");
}

// The help, and so the manual page that starts with it, says every finite bound of a row's range:
// a bound changed in the row and not in its help is caught here.
TEST(HelpText, EveryRangeIsSaidInItsRowsHelp) {
  for (const SettingRow& row : SettingRows()) {
    SCOPED_TRACE(row.option);
    const std::string help = row.help;
    if (std::isfinite(row.most)) {
      EXPECT_NE(help.find(" " + ShortNumber(row.most)), std::string::npos) << help;
    }
    if (std::isfinite(row.least)) {
      EXPECT_NE(help.find(ShortNumber(row.least)), std::string::npos) << help;
    }
  }
}

TEST(HelpText, EveryRowWithinEightyColumns) {
  const std::string help = HelpText();
  std::istringstream lines(help);
  std::string line;
  while (std::getline(lines, line)) EXPECT_LE(line.size(), HelpWidth) << line;
  for (const SettingRow& row : SettingRows()) {
    const std::string synopsis = OptionSynopsis(row);
    const std::string lead = "\n" + std::string(row.letter != 0 ? 2 : 6, ' ') + synopsis;
    const std::size_t at = help.find(lead);
    ASSERT_NE(at, std::string::npos) << synopsis;
    // The help stands apart from its synopsis: at least a blank, or on the next line.
    const std::size_t after = at + lead.size();
    EXPECT_TRUE(help.compare(after, 2, "  ") == 0 || help[after] == '\n') << synopsis;
    // All of its words, in their order, wrapped.
    EXPECT_NE(std::regex_replace(help.substr(after), std::regex(R"(\s+)"), " ")
                  .find(std::regex_replace(row.help, std::regex(R"(\s+)"), " ")),
              std::string::npos)
        << synopsis;
  }
  // The long synopsis gives its help a line of its own.
  EXPECT_NE(help.find("      --intake-centreline ICL\n                            the card's"),
            std::string::npos);
}

TEST(HelpEntry, TheHelpStartsInItsColumnOrOnALineOfItsOwn) {
  // 6 + 2 + 16 + 2 = 26 characters: two blanks are left before column 28.
  const SettingRow fits{
      .key = Setting::Help, .option = "aaaaaaaaaaaaaaaa", .argument = "D", .help = "word"};
  EXPECT_EQ(HelpEntry(fits), "      --aaaaaaaaaaaaaaaa D  word\n");
  // One more would leave one: the help goes to a line of its own.
  const SettingRow reaches{
      .key = Setting::Help, .option = "aaaaaaaaaaaaaaaaa", .argument = "D", .help = "word"};
  EXPECT_EQ(HelpEntry(reaches), "      --aaaaaaaaaaaaaaaaa D\n" + std::string(28, ' ') + "word\n");
  // A short option stands in the indent; a long help wraps at 80, under its column.
  const SettingRow wraps{.key = Setting::Help,
                         .option = "bb",
                         .letter = 'x',
                         .help = "one two three four five six seven eight nine ten eleven twelve"};
  EXPECT_EQ(HelpEntry(wraps),
            "  -x, --bb                  one two three four five six seven eight nine ten\n" +
                std::string(28, ' ') + "eleven twelve\n");
}

TEST(BashCompletion, EveryOptionAndEveryValuesKind) {
  const std::string script = BashCompletion();
  const std::size_t start = script.find("local options='");
  ASSERT_NE(start, std::string::npos);
  std::istringstream words(script.substr(start, script.find('\'', start + 15) - start));
  std::set<std::string> offered;
  for (std::string word; words >> word;) offered.insert(word);
  for (const SettingRow& row : SettingRows()) {
    EXPECT_EQ(offered.count("--" + std::string(row.option)), 1U) << row.option;
    if (row.letter != 0) {
      EXPECT_EQ(offered.count("-" + std::string(1, row.letter)), 1U);
    }
  }
  EXPECT_NE(script.find("    --output-dir)\n      compopt -o filenames 2>/dev/null\n      "
                        "mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")"),
            std::string::npos);
  EXPECT_NE(script.find("    --decimal-symbol)\n      mapfile -t COMPREPLY < <(compgen -W '. ,'"),
            std::string::npos);
  EXPECT_NE(script.find("compgen -f -X '!*.@(html|htm)'"), std::string::npos);
}

// The page's fields: an input named by each key of the page's rows, with its label and its
// option filled in from the engine's rows, and no field of a key that no row has.
TEST(PageFields, EveryPageRowHasItsFieldAndNoOther) {
  const std::string page = ReadText(LIFTCONV_PAGE_HTML);
  const std::regex attribute(R"re(data-(setting|label|option)="([^"]*)")re");
  std::map<std::string, std::set<std::string>> found;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), attribute);
       it != std::sregex_iterator(); ++it) {
    std::istringstream keys((*it)[2]);
    for (std::string key; keys >> key;) found[(*it)[1]].insert(key);
  }
  std::set<std::string> pageKeys;
  for (const SettingRow& row : SettingRows()) {
    if (row.section == PageSection::None) continue;
    pageKeys.insert(row.jsonKey);
    for (const char* kind : {"setting", "label", "option"})
      EXPECT_EQ(found[kind].count(row.jsonKey), 1U) << kind << " " << row.jsonKey;
  }
  for (const auto& [kind, keys] : found)
    for (const std::string& key : keys) EXPECT_EQ(pageKeys.count(key), 1U) << kind << " " << key;
}

}  // namespace
}  // namespace liftconv
