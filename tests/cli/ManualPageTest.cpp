// The manual page liftconv(1) kept in step with the table of settings: its OPTIONS are the rows,
// in their order, each headed by the option as `liftconv --help` names it and starting with its
// help; and every option the help prints is described in the page.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Liftconv.h"
#include "settings/OptionHelp.h"
#include "settings/SettingTable.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

// The options named in a help text: "-o", "--output", "--decimal-symbol", ...
std::set<std::string> OptionsIn(const std::string& text) {
  std::set<std::string> options;
  const std::regex option(R"((?:^|[\s,\[])(--?[A-Za-z][A-Za-z0-9-]*))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
       it != std::sregex_iterator(); ++it)
    options.insert((*it)[1]);
  return options;
}

// Text as a reader sees it: roff's escaped hyphens, quotes and font changes taken out.
std::string PlainPage(std::string page) {
  page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
  page = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");
  page = std::regex_replace(page, std::regex(R"(\\\(dq)"), "\"");
  page = std::regex_replace(page, std::regex(R"(\\\(aq)"), "'");
  page = std::regex_replace(page, std::regex(R"(\\&)"), "");
  return page;
}

// The words of a plain line as roff sets them: a font macro's arguments (in double quotes where
// they hold blanks) joined by blanks for .B and .I, and side by side for the alternating ones
// (.BR, .IR, .BI, ...); a text line as it stands.
std::string SetWords(const std::string& line) {
  static const std::regex macro(R"(^\.([BIR]{1,2})(?: (.*))?$)");
  std::smatch match;
  if (!std::regex_match(line, match, macro)) return line;
  std::vector<std::string> arguments;
  const std::string rest = match[2];
  for (std::size_t at = 0; at < rest.size();) {
    if (rest[at] == ' ') {
      ++at;
    } else if (rest[at] == '"') {
      const std::size_t end = rest.find('"', at + 1);
      arguments.push_back(rest.substr(at + 1, end - at - 1));
      at = end == std::string::npos ? rest.size() : end + 1;
    } else {
      const std::size_t end = std::min(rest.find(' ', at), rest.size());
      arguments.push_back(rest.substr(at, end - at));
      at = end;
    }
  }
  const std::string separator = match[1].length() == 1 ? " " : "";
  std::string words;
  for (std::size_t i = 0; i < arguments.size(); ++i)
    words += (i == 0 ? "" : separator) + arguments[i];
  return words;
}

struct Entry {
  std::string heading;  // as set: "-o, --output BASE"
  std::string body;     // its words, one blank between them
};

// The entries of the page's OPTIONS: a ".TP", its heading line, and the lines up to the next.
std::vector<Entry> OptionEntries(const std::string& page) {
  std::vector<Entry> entries;
  std::istringstream lines(page);
  std::string line;
  bool inOptions = false;
  bool heading = false;
  while (std::getline(lines, line)) {
    if (line.starts_with(".SH")) {
      inOptions = line == ".SH OPTIONS";
      continue;
    }
    if (!inOptions) continue;
    if (line == ".TP") {
      entries.emplace_back();
      heading = true;
    } else if (heading) {
      entries.back().heading = PlainPage(SetWords(line));
      heading = false;
    } else if (!entries.empty()) {
      entries.back().body += (entries.back().body.empty() ? "" : " ") + PlainPage(SetWords(line));
    }
  }
  for (Entry& entry : entries)
    entry.body = std::regex_replace(entry.body, std::regex(R"(\s+)"), " ");
  return entries;
}

TEST(ManualPageTest, TheOptionsAreTheTablesRowsWithTheirHelp) {
  std::vector<Entry> entries = OptionEntries(testing::ReadBytes(LIFTCONV_MANUAL_PAGE));
  // The end of the options closes the list; it is no setting.
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().heading, "--");
  entries.pop_back();
  const auto rows = SettingRows();
  ASSERT_EQ(entries.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(entries[i].heading, OptionSynopsis(rows[i]));
    // The help as a sentence of its own, then what the page adds.
    std::string sentence = rows[i].help;
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    EXPECT_TRUE(entries[i].body.starts_with(sentence + "."))
        << OptionSynopsis(rows[i]) << ":\n  page: " << entries[i].body << "\n  help: " << sentence;
  }
}

TEST(ManualPageTest, EveryOptionOfTheHelpIsDescribedInTheManualPage) {
  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string> help{"--help"};
  ASSERT_EQ(RunLiftconv(help, out, err), ExitConverted);
  const std::set<std::string> printed = OptionsIn(out.str());
  ASSERT_TRUE(printed.count("--help") == 1 && printed.count("-q") == 1) << out.str();

  std::set<std::string> described;
  for (const Entry& entry : OptionEntries(testing::ReadBytes(LIFTCONV_MANUAL_PAGE)))
    for (const std::string& option : OptionsIn(" " + entry.heading)) described.insert(option);
  for (const std::string& option : printed)
    EXPECT_EQ(described.count(option), 1U) << option << " is missing from liftconv(1)";
}

TEST(ManualPageTest, TheEntriesAreReadAsTheyAreSet) {
  // The reading above, on a small page: a quoted argument, the alternating fonts, an entry's
  // words across lines and macros, and a section after the options.
  const std::string page =
      ".SH OPTIONS\n.TP\n.BI \"\\-o, \\-\\-output \" BASE\nName the\n.IB BASE .OPN\\fR,\\fP\n"
      ".B .CLS\nand so on.\n.TP\n.BR \\-q \", \" \\-\\-quiet\nQuiet.\n.SH EXIT STATUS\n.TP\n"
      ".B 0\nAll converted.\n";
  const std::vector<Entry> entries = OptionEntries(page);
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(entries[0].heading, "-o, --output BASE");
  EXPECT_EQ(entries[0].body, "Name the BASE.OPN, .CLS and so on.");
  EXPECT_EQ(entries[1].heading, "-q, --quiet");
  EXPECT_EQ(entries[1].body, "Quiet.");
  EXPECT_EQ(OptionsIn("  -o, --output BASE   name\n      --decimal-symbol C\n"),
            (std::set<std::string>{"-o", "--output", "--decimal-symbol"}));
}

}  // namespace
}  // namespace liftconv
