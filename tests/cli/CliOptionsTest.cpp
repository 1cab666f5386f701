// The command line of liftconv, in process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/ConvertFile.h"
#include "core/Errors.h"
#include "text/FailureLine.h"

namespace liftconv {
namespace {

using Arguments = std::vector<std::string>;

// Every row goes through ParseArguments and its four fields are compared with the result. value_or
// turns an absent base into "" and an absent symbol into '\0', so one plain table covers set and
// unset options. An explicitly empty value cannot hide behind these defaults, because
// RefusedCommandLines expects it to throw.
TEST(ParseArguments, AcceptedCommandLines) {
  // arguments -> files, -o base ("" for none), decimal symbol (0 for none), quiet
  struct Row {
    Arguments arguments;
    Arguments files;
    std::string outputBase;
    char decimalSymbol;
    bool quiet;
  };
  // Options may stand before, between or after the files. In a short cluster -o takes the rest of
  // its word, or the next argument when nothing is left: -qoout and -qo out both give "out". A
  // long name may be cut to a prefix, as in --qui and --dec. After -- every word is a file, even
  // -q.
  const Row rows[] = {
      {{"cam.txt"}, {"cam.txt"}, "", 0, false},
      {{"a.txt", "-q", "b.txt"}, {"a.txt", "b.txt"}, "", 0, true},
      {{"--quiet", "-o", "out", "cam.txt"}, {"cam.txt"}, "out", 0, true},
      {{"-oout.dat", "cam.txt"}, {"cam.txt"}, "out.dat", 0, false},
      {{"cam.txt", "--output", "x/y"}, {"cam.txt"}, "x/y", 0, false},
      {{"--output=o", "cam.txt"}, {"cam.txt"}, "o", 0, false},
      {{"--decimal-symbol", ",", "a", "b"}, {"a", "b"}, "", ',', false},
      {{"--decimal-symbol=.", "a"}, {"a"}, "", '.', false},
      {{"--", "-q", "--help"}, {"-q", "--help"}, "", 0, false},
      {{"-o", "x", "-"}, {"-"}, "x", 0, false},
      {{"-qo", "out", "cam.txt"}, {"cam.txt"}, "out", 0, true},
      {{"-qoout", "cam.txt"}, {"cam.txt"}, "out", 0, true},
      {{"--qui", "--output=o", "cam.txt"}, {"cam.txt"}, "o", 0, true},
      {{"--dec", ";", "a"}, {"a"}, "", ';', false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    const CliOptions options = ParseArguments(row.arguments);
    EXPECT_EQ(options.files, row.files);
    EXPECT_EQ(options.outputBase.value_or(""), row.outputBase);
    EXPECT_EQ(options.decimalSymbol.value_or('\0'), row.decimalSymbol);
    EXPECT_EQ(options.quiet, row.quiet);
    // Matters most for the row with --, where --help is a file name and must not set the flag.
    EXPECT_FALSE(options.help || options.version);
  }
  // Help and version are accepted without a file, although -q alone is refused for lacking one.
  EXPECT_TRUE(ParseArguments(Arguments{"-h"}).help);
  EXPECT_TRUE(ParseArguments(Arguments{"--help", "x"}).help);
  EXPECT_TRUE(ParseArguments(Arguments{"--version"}).version);
  EXPECT_TRUE(ParseArguments(Arguments{"--vers"}).version);
  // Two files are fine with --output-dir, unlike with -o, and the folder is kept as typed,
  // trailing slash included.
  EXPECT_EQ(ParseArguments(Arguments{"--output-dir", "d", "a", "b"}).outputDir, "d");
  EXPECT_EQ(ParseArguments(Arguments{"--output-dir=d/", "a"}).outputDir, "d/");
}

TEST(ParseArguments, RefusedCommandLines) {
  // One -o base cannot serve two files, wherever the option stands; a lone - needs -o to name its
  // outputs; -o and --output-dir exclude each other; and --quiet takes no value.
  const Arguments refused[] = {
      {},
      {"-q"},
      {"--bogus", "cam.txt"},
      {"-x", "cam.txt"},
      {"-o", "out", "a.txt", "b.txt"},
      {"a.txt", "b.txt", "--output=out"},
      {"cam.txt", "-o"},
      {"--output=", "cam.txt"},
      {"--decimal-symbol", ",,", "cam.txt"},
      {"--decimal-symbol=", "cam.txt"},
      {"cam.txt", "--decimal-symbol"},
      {"--quiet=yes", "cam.txt"},
      {"--ou", "x", "cam.txt"},  // --output or --output-dir
      {"-"},
      {"a.txt", "-"},
      {"-o", "x", "--output-dir", "d", "cam.txt"},
      {"--output-dir=", "cam.txt"},
      // decimal symbols that could be read as part of a number, or not seen at all
      {"--decimal-symbol", "5", "cam.txt"},
      {"--decimal-symbol", "e", "cam.txt"},
      {"--decimal-symbol", "E", "cam.txt"},
      {"--decimal-symbol", "+", "cam.txt"},
      {"--decimal-symbol", "-", "cam.txt"},
      {"--decimal-symbol", " ", "cam.txt"},
      {"--decimal-symbol", "\t", "cam.txt"},
      {"--decimal-symbol", "\x7f", "cam.txt"},
      {"--decimal-symbol", "\xd9\xab", "cam.txt"},
  };
  for (const Arguments& arguments : refused) {
    EXPECT_THROW(ParseArguments(arguments), UsageError) << ::testing::PrintToString(arguments);
  }
}

TEST(ParseArguments, CurveOptions) {
  const CliOptions options = ParseArguments(
      Arguments{"--check", "--json", "--checking-height", "1.5", "a.txt", "--checking-height=2e-1",
                "--degrees-per-line=0.5", "--tolerance", "0", "--report", "r.html"});
  EXPECT_TRUE(options.check);
  EXPECT_TRUE(options.json);
  EXPECT_FALSE(options.plot);
  EXPECT_EQ(options.summary.checkingHeights, (std::vector<double>{1.5, 0.2}));
  EXPECT_EQ(options.summary.degreesPerLine, 0.5);
  EXPECT_EQ(options.summary.monotonyTolerance, 0.0);
  EXPECT_EQ(options.report, "r.html");
  EXPECT_EQ(options.files, Arguments{"a.txt"});
  EXPECT_TRUE(ParseArguments(Arguments{"--plot", "--report=x.html", "a"}).plot);

  const Arguments refused[] = {
      {"--checking-height", "1,5", "a"},
      {"--checking-height", "1.5mm", "a"},
      {"--checking-height=", "a"},
      {"--checking-height", "inf", "a"},
      {"a", "--checking-height"},
      {"--degrees-per-line", "0", "a"},
      {"--degrees-per-line=-1", "a"},
      {"--tolerance", "-1", "a"},
      {"--check", "--plot", "a"},
      {"--report=", "a"},
      {"--report", "--plot"},  // the value is taken whole: then no FILE is left
  };
  for (const Arguments& arguments : refused) {
    EXPECT_THROW(ParseArguments(arguments), UsageError) << ::testing::PrintToString(arguments);
  }
}

}  // namespace
}  // namespace liftconv
