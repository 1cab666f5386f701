// The bash completion that the package installs: the one `liftconv --completion bash` prints
// from the table of settings, and, driven by bash itself, offering every option of --help and
// each option's values.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Liftconv.h"
#include "tests/support/TempFolder.h"

namespace liftconv {
namespace {

std::string Printed(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunLiftconv(arguments, out, err), ExitConverted) << err.str();
  return out.str();
}

TEST(Completion, TheInstalledCompletionIsTheOnePrinted) {
  EXPECT_EQ(testing::ReadBytes(LIFTCONV_COMPLETION), Printed({"--completion", "bash"}))
      << "desktop/liftconv.bash-completion differs: write it with liftconv --completion bash";
}

#ifndef _WIN32
// What bash offers for the command line's last word, in `folder`: the function that the
// installed completion registers for liftconv, called as bash calls it.
std::set<std::string> Offered(const std::filesystem::path& folder,
                              const std::vector<std::string>& words) {
  const std::string script =
      "shopt -s extglob\n"  // as bash-completion sets it
      "source \"$1\"; shift\n"
      "registered=$(complete -p liftconv) || exit 1\n"
      "function=${registered#*-F }; function=${function%% *}\n"
      "COMP_WORDS=(liftconv \"$@\"); COMP_CWORD=$#\n"
      "COMP_LINE=\"${COMP_WORDS[*]}\"; COMP_POINT=${#COMP_LINE}\n"
      "\"$function\" liftconv \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"\n"
      "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  testing::WriteBytes(folder / "complete.sh", script);
  std::string command =
      "cd '" + folder.string() + "' && bash complete.sh '" LIFTCONV_COMPLETION "'";
  for (const std::string& word : words) command += " '" + word + "'";
  FILE* pipe = popen(command.c_str(), "r");
  std::set<std::string> offered;
  if (pipe == nullptr) {
    ADD_FAILURE() << "bash could not be started";
    return offered;
  }
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string word = line;
    if (!word.empty() && word.back() == '\n') word.pop_back();
    if (!word.empty()) offered.insert(word);
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return offered;
}

TEST(Completion, BashOffersEveryOptionOfTheHelp) {
  testing::TempFolder folder;
  std::set<std::string> options;
  const std::string help = Printed({"--help"});
  const std::regex option(R"((?:^|\n) {2,6}(-[a-z])?(?:, )?(--[a-z-]+))");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
       it != std::sregex_iterator(); ++it) {
    if ((*it)[1].matched) options.insert((*it)[1]);
    options.insert((*it)[2]);
  }
  ASSERT_GT(options.size(), 20U) << help;
  const std::set<std::string> offered = Offered(folder.Path(), {"--"});
  for (const std::string& name : options) {
    if (name.starts_with("--")) {
      EXPECT_EQ(offered.count(name), 1U) << name << " is not offered";
    }
  }
  EXPECT_EQ(Offered(folder.Path(), {"-"}).count("-q"), 1U);
  EXPECT_EQ(Offered(folder.Path(), {"--ca"}), (std::set<std::string>{"--camshaft", "--card"}));
  EXPECT_EQ(Offered(folder.Path(), {"--car"}), (std::set<std::string>{"--card"}));
}

TEST(Completion, BashOffersEachOptionsValues) {
  testing::TempFolder folder;
  testing::WriteBytes(folder / "cam.txt", "0\n");
  testing::WriteBytes(folder / "rig.csv", "0;0\n");
  testing::WriteBytes(folder / "cam.S96", "");
  testing::WriteBytes(folder / "batch.html", "");
  std::filesystem::create_directory(folder / "out");
  // the words before the last, the last -> what bash offers
  struct Case {
    std::vector<std::string> words;
    std::set<std::string> offered;
  };
  const Case cases[] = {
      {{""}, {"cam.txt", "rig.csv", "out"}},  // lift files and folders, no tables
      {{"--output-dir", ""}, {"out"}},
      {{"--decimal-symbol", ""}, {".", ","}},
      {{"--report", ""}, {"batch.html", "out"}},
      {{"--reference", ""}, {"cam.txt", "rig.csv", "out"}},
      {{"--completion", ""}, {"bash"}},
      {{"--degrees-per-line", ""}, {}},  // a number: nothing to offer
      {{"-o", "c"}, {"cam.txt", "cam.S96"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    std::set<std::string> offered = Offered(folder.Path(), c.words);
    offered.erase("complete.sh");
    EXPECT_EQ(offered, c.offered);
  }
}
#endif

}  // namespace
}  // namespace liftconv
