// The manual page liftconv(1) kept in step with `liftconv --help`: every option the help prints
// is described in the page.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Liftconv.h"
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

// The page as a reader sees its words: roff's escaped hyphens and font changes taken out.
std::string PlainPage(std::string page) {
  page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
  page = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");
  return page;
}

// The page's option entries: the lines that follow a ".TP" and name options in bold.
std::set<std::string> DescribedOptions(const std::string& page) {
  std::set<std::string> described;
  std::istringstream lines(PlainPage(page));
  std::string line;
  bool entry = false;
  while (std::getline(lines, line)) {
    if (entry) {
      for (const std::string& option : OptionsIn(" " + line)) described.insert(option);
      entry = false;
    }
    if (line == ".TP") entry = true;
  }
  return described;
}

TEST(ManualPageTest, EveryOptionOfTheHelpIsDescribedInTheManualPage) {
  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string> help{"--help"};
  ASSERT_EQ(RunLiftconv(help, out, err), ExitConverted);
  const std::set<std::string> printed = OptionsIn(out.str());
  ASSERT_TRUE(printed.count("--help") == 1 && printed.count("-q") == 1) << out.str();

  const std::set<std::string> described =
      DescribedOptions(testing::ReadBytes(LIFTCONV_MANUAL_PAGE));
  for (const std::string& option : printed)
    EXPECT_EQ(described.count(option), 1U) << option << " is missing from liftconv(1)";
}

TEST(ManualPageTest, TheOptionsAreFoundWhereThePageDescribesThem) {
  // The reading above, on a page that lacks one option of two.
  const std::string page = ".TP\n.BR \\-q \", \" \\-\\-quiet\nQuiet.\n.PP\nSee \\-\\-help.\n";
  EXPECT_EQ(DescribedOptions(page), (std::set<std::string>{"-q", "--quiet"}));
  EXPECT_EQ(OptionsIn("  -o, --output BASE   name\n      --decimal-symbol C\n"),
            (std::set<std::string>{"-o", "--output", "--decimal-symbol"}));
}

}  // namespace
}  // namespace liftconv
