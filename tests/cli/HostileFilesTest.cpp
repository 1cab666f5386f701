// liftconv against files no one should feed it, and under a memory limit it cannot meet: every
// file ends in its three tables or in one clear line on standard error, never in a crash, and a
// file that fails leaves every output that was there byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cli/ConvertFile.h"
#include "names/Names.h"
#include "tests/cli/ProgramRun.h"
#include "tests/support/AddressSanitizer.h"
#include "tests/support/HostileBytes.h"
#include "tests/support/TempFolder.h"
#include "text/FailureLine.h"
#include "text/ShownText.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using testing::BinaryBytes;
using testing::ReadBytes;
using testing::Repeat;
using testing::Result;
using testing::RunProgram;
using testing::SizedLiftFile;
using testing::Tables;
using testing::TempFolder;
using testing::Utf16;
using testing::WriteBytes;
using testing::ZeroFiveOne;
using Names = std::set<std::string>;

constexpr std::size_t MiB = std::size_t{1024} * 1024;
const std::string Suffixes[] = {".OPN", ".CLS", ".S96"};

std::string NotANumber(std::string_view file, int line, std::string_view text) {
  return std::string(file) + ":" + std::to_string(line) + ": '" + std::string(text) +
         "' is not a valid floating point value\n";
}

// A bad line as standard error shows it: cut after QuotedLineLimit bytes, control bytes and
// bytes that are not UTF-8 escaped.
std::string Shown(std::string_view line) {
  if (line.size() <= QuotedLineLimit) return TerminalText(line);
  return TerminalText(line.substr(0, QuotedLineLimit)) + "...";
}

// Puts "old" outputs beside `base` so that a failure can be seen to leave them alone.
void WriteOldOutputs(const TempFolder& folder, const std::string& base) {
  for (const std::string& suffix : Suffixes) WriteBytes(folder / (base + suffix), "old" + suffix);
}

void ExpectOldOutputs(const TempFolder& folder, const std::string& base) {
  for (const std::string& suffix : Suffixes)
    EXPECT_EQ(ReadBytes(folder / (base + suffix)), "old" + suffix) << base + suffix;
}

void ExpectTables(const TempFolder& folder, const std::string& base, const Tables& tables) {
  // Tables of megabytes: compared whole, but never printed whole.
  EXPECT_TRUE(ReadBytes(folder / (base + ".OPN")) == tables.opening) << base;
  EXPECT_TRUE(ReadBytes(folder / (base + ".CLS")) == tables.closing) << base;
  EXPECT_TRUE(ReadBytes(folder / (base + ".S96")) == tables.s96) << base;
}

TEST(HostileFiles, EachFileGivesItsTablesOrOneClearError) {
  const SizedLiftFile atCapacity(PaneCapacity);
  const SizedLiftFile overCapacity(PaneCapacity + 1);
  const std::string binary = BinaryBytes(3000, 8192);
  const std::string longLine = Repeat("0123456789", 1000000);  // 10 MB of digits

  // file, its bytes, then either its tables or the line on standard error
  struct Row {
    std::string file;
    std::string bytes;
    std::optional<Tables> tables;
    std::string error;
  };
  const Row rows[] = {
      // A bad line is shown cut and with its control characters escaped.
      {"binary.txt", binary, {}, NotANumber("binary.txt", 1, Shown(binary.substr(0, 3000)))},
      // A 16-bit text is told by its byte order mark; without one it ends at its first zero byte.
      {"utf16bom.txt",
       "\xFF\xFE" + Utf16("0\r\n5\r\n1\r\n"),
       {},
       "utf16bom.txt: UTF-16 text: save it as UTF-8 or ANSI\n"},
      {"utf16.txt", Utf16("0\r\n5\r\n1\r\n"),
       Tables{"", "0.0000000000\r\n", "0.0000000000\r\n" + Repeat("0.0000000000\r\n", 359)}, ""},
      // A UTF-8 byte order mark is no part of the text.
      {"utf8bom.txt",
       "\xEF\xBB\xBF"
       "0\r\n5\r\n1\r\n",
       ZeroFiveOne(), ""},
      {"capacity.txt", atCapacity.bytes, atCapacity.tables, ""},
      {"over.txt", overCapacity.bytes, overCapacity.tables, ""},  // no pane, so no limit
      {"long.txt", longLine + "\r\n0\r\n", {}, NotANumber("long.txt", 1, Shown(longLine))},
      {"empties.txt", std::string(100000, '\n'), {}, NotANumber("empties.txt", 1, "")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    TempFolder folder;
    WriteBytes(folder / row.file, row.bytes);
    const std::string base = row.file.substr(0, row.file.size() - 4);
    WriteOldOutputs(folder, base);
    const Names before = folder.Names();
    const Result result = RunProgram(folder.Path(), {"-q", row.file});
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(folder.Names(), before);  // no temporary file left, nothing else written
    if (row.tables) {
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.err, "");
      ExpectTables(folder, base, *row.tables);
    } else {
      EXPECT_EQ(result.status, 1);
      EXPECT_TRUE(result.err == row.error)
          << "got " << result.err.size() << " bytes: " << result.err.substr(0, 200);
      ExpectOldOutputs(folder, base);
    }
  }
}

TEST(HostileFiles, NamesNeverActOnTheTerminal) {
  // a base name, then how the terminal shows it: its text, and whether it is quoted
  struct Row {
    std::string base;
    std::string shown;
    bool quoted;
  };
  const Row rows[] = {
      {"plain-1.2_x", "plain-1.2_x", false},
      {"caf\xC3\xA9", "caf\xC3\xA9", false},  // UTF-8 letters stand as they are
      {"my cam", "my cam", true},
      {"a\x1b[31mred", "a\\x1b[31mred", true},                // no recolouring
      {"two\nlines", "two\\x0alines", true},                  // no forged second line
      {"\xC2\x9B\x33\x31m", "\\xc2\\x9b31m", true},           // a C1 control (CSI) in UTF-8, "31m"
      {"abc\xE2\x80\xAEtxt", "abc\\xe2\\x80\\xaetxt", true},  // no name read reversed
      {"\xFF", "\\xff", true},                                // not UTF-8
      {"it's", "it\\x27s", true},                             // the quote itself
      {"back\\slash", "back\\x5cslash", true},                // and the escape's own character
      {"$(touch x)", "$(touch x)", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    TempFolder folder;
    const auto shown = [&](const std::string& lead, const std::string& suffix) {
      const std::string text = lead + row.shown + suffix;
      return row.quoted ? "'" + text + "'" : text;
    };
    WriteBytes(folder / (row.base + ".txt"), "1\n2\n0\n");  // a warning: it starts off zero
    const Result result =
        RunProgram(folder.Path(), {row.base + ".txt", "gone-" + row.base + ".txt"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, shown("", ".txt") + ": 3 values, peak 2.0000000000 on line 2 -> " +
                              shown("", ".OPN") + ", " + shown("", ".CLS") + ", " +
                              shown("", ".S96") + "\n");
    EXPECT_EQ(result.err, shown("", ".txt") +
                              ":1: warning: the curve starts at 1.0000000000, not at zero lift\n" +
                              shown("gone-", ".txt") + ": Cannot open file " +
                              shown("gone-", ".txt") + "\n1 converted, 1 failed\n");
    const Result checked = RunProgram(folder.Path(), {"--check", row.base + ".txt"});
    EXPECT_EQ(checked.out.substr(0, checked.out.find('\n')), shown("", ".txt") + ": values: 3");
  }
}

TEST(HostileFiles, AThousandFilesInOneCall) {
  constexpr int FileCount = 1000;
  TempFolder folder;
  std::vector<std::string> arguments = {"-q"};
  const auto name = [](int i) {
    char text[16];
    std::snprintf(text, sizeof text, "f%04d", i);
    return std::string(text);
  };
  const auto peak = [](int i) { return std::to_string(i % 9 + 1); };
  for (int i = 0; i < FileCount; ++i) {
    WriteBytes(folder / (name(i) + ".txt"), "0\n" + peak(i) + "\n0\n");
    arguments.push_back(name(i) + ".txt");
  }
  const auto expectConverted = [&](int i) {
    EXPECT_EQ(ReadBytes(folder / (name(i) + ".CLS")), peak(i) + ".0000000000\r\n0.0000000000\r\n")
        << name(i);
  };

  const Result all = RunProgram(folder.Path(), arguments);
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.err, "");
  for (int i = 0; i < FileCount; ++i) expectConverted(i);
  EXPECT_EQ(folder.Names().size(), 4U * FileCount);

  // A few bad ones among them: the rest still convert, and stderr names each bad one in turn.
  for (int i = 0; i < FileCount; ++i)
    for (const std::string& suffix : Suffixes) fs::remove(folder / (name(i) + suffix));
  const int bad[] = {0, 250, 251, 999};
  std::string errors;
  for (const int i : bad) {
    WriteBytes(folder / (name(i) + ".txt"), "0\n" + peak(i) + "\nbad\n");
    errors += NotANumber(name(i) + ".txt", 3, "bad");
  }
  fs::remove(folder / "f0500.txt");
  errors.insert(errors.find("f0999"), "f0500.txt: Cannot open file f0500.txt\n");
  const Result some = RunProgram(folder.Path(), arguments);
  EXPECT_EQ(some.status, 1);
  EXPECT_EQ(some.err, errors);
  for (int i = 0; i < FileCount; ++i) {
    const bool failed = i == 500 || std::find(std::begin(bad), std::end(bad), i) != std::end(bad);
    if (failed)
      EXPECT_FALSE(fs::exists(folder / (name(i) + ".OPN"))) << name(i);
    else
      expectConverted(i);
  }
}

TEST(HostileFiles, OutOfMemoryFailsTheFileAndWritesNothing) {
#if defined(LIFTCONV_ADDRESS_SANITIZER)
  GTEST_SKIP() << "an address-space limit cannot hold under AddressSanitizer";
#elif defined(LIFTCONV_EMULATOR)
  GTEST_SKIP() << "the program runs under an emulator here, and the address-space limit would "
                  "hold the emulator's own memory, not the program's";
#else
  // About 4 million values: the conversion needs some 200 MiB beyond the file's 24.
  const SizedLiftFile big(24 * MiB);
  TempFolder folder;
  WriteBytes(folder / "big.txt", big.bytes);
  const Names before = [&] {
    WriteOldOutputs(folder, "big");
    return folder.Names();
  }();
  // From limits that the file's bytes alone exceed to one that the whole conversion fits in:
  // every run either converts or fails with "Out of memory", never anything else.
  int failures = 0;
  int conversions = 0;
  const std::size_t limitsMiB[] = {48, 64, 96, 128, 160, 192, 256, 384, 1024};
  for (const std::size_t limit : limitsMiB) {
    SCOPED_TRACE(std::to_string(limit) + " MiB");
    WriteOldOutputs(folder, "big");
    const Result result =
        RunProgram(folder.Path(), {"-q", "big.txt"}, {}, static_cast<rlim_t>(limit * MiB));
    ASSERT_EQ(result.signal, 0) << result.err;  // no abort, no terminate
    EXPECT_EQ(folder.Names(), before);
    if (result.status == 0) {
      ++conversions;
      EXPECT_EQ(result.err, "");
      ExpectTables(folder, "big", big.tables);
    } else {
      ++failures;
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, "big.txt: Out of memory\n");
      ExpectOldOutputs(folder, "big");
    }
  }
  EXPECT_GT(failures, 0);
  EXPECT_GT(conversions, 0);
#endif
}

}  // namespace
}  // namespace liftconv
