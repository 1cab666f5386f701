// liftconv at the edges a Unix user meets: signals, endless or NUL-filled input, standard output
// that fails or goes away, outputs that clash, standard input, and the bits and order of the
// files it replaces.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/PaneConversion.h"
#include "names/Names.h"
#include "tests/cli/ProgramRun.h"
#include "tests/support/AddressSanitizer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnnamedFiles.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using testing::Program;
using testing::ReadBytes;
using testing::Result;
using testing::RunProgram;
using testing::Streams;
using testing::TempFolder;
using testing::UnnamedFilesWork;
using testing::WriteBytes;
using Names = std::set<std::string>;

constexpr std::size_t MiB = std::size_t{1024} * 1024;

std::size_t Temporaries(const TempFolder& folder) {
  std::size_t count = 0;
  for (const std::string& name : folder.Names())
    if (name.ends_with(".tmp")) ++count;
  return count;
}

TEST(UnixEdges, InterruptRemovesStagedTemporariesAndExitsWith128PlusSignal) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempFolder folder;
    WriteBytes(folder / "a.txt", "0\n2\n1\n");
    WriteBytes(folder / "a.OPN", "old");
    ASSERT_EQ(::mkfifo((folder / "b.txt").c_str(), 0600), 0);
    Program program(folder.Path(), {"-q", "a.txt", "b.txt"});
    // Opening the pipe waits until liftconv opens it to read: a.txt's outputs are staged then.
    const int pipe = ::open((folder / "b.txt").c_str(), O_WRONLY);
    ASSERT_GE(pipe, 0);
    // Unnamed while staged where the file system allows it; named temporaries elsewhere.
    EXPECT_EQ(Temporaries(folder), UnnamedFilesWork(folder.Path()) ? 0U : 3U);
    ::kill(program.Pid(), signal);
    const Result result = program.Wait();
    ::close(pipe);
    EXPECT_EQ(result.status, 128 + signal);
    EXPECT_EQ(folder.Names(), (Names{"a.txt", "a.OPN", "b.txt"}));
    EXPECT_EQ(ReadBytes(folder / "a.OPN"), "old");
  }
}

// A batch over old outputs killed with SIGKILL at random moments: each output is whole, the old
// table or the new one, and at most one file's temporaries are left (its three tables are named
// before they are renamed back to back). A temporary left by one kill is removed before the next.
TEST(UnixEdges, KillAtAnyMomentLeavesWholeOutputsAndAtMostOneTemporary) {
  TempFolder folder;
  if (!UnnamedFilesWork(folder.Path())) {
    GTEST_SKIP() << "the temporary folder's file system refuses unnamed files";
  }
  constexpr int Files = 12;
  constexpr int Lines = 20000;
  std::vector<std::string> arguments = {"-q"};
  std::string lift;
  for (int line = 0; line < Lines; ++line) lift += std::to_string(line % 997) + ".25\n";
  for (int i = 0; i < Files; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    WriteBytes(folder / name, lift);
    arguments.push_back(name);
  }
  std::vector<std::string> outputs;
  for (int i = 0; i < Files; ++i)
    for (const char* suffix : {".OPN", ".CLS", ".S96"})
      outputs.push_back("f" + std::to_string(i) + suffix);
  const auto putOldOutputs = [&] {
    for (const std::string& output : outputs) WriteBytes(folder / output, "old " + output);
  };

  // A whole run gives the new tables and how long a run takes.
  putOldOutputs();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(RunProgram(folder.Path(), arguments).status, 0);
  const auto runTime = std::chrono::steady_clock::now() - start;
  std::map<std::string, std::string> fresh;
  for (const std::string& output : outputs) fresh[output] = ReadBytes(folder / output);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
  for (int kill = 0; kill < 20; ++kill) {
    putOldOutputs();
    const long long after = moment(random);
    SCOPED_TRACE("killed after " + std::to_string(after) + " us");
    Program program(folder.Path(), arguments);
    std::this_thread::sleep_for(std::chrono::microseconds(after));
    ::kill(program.Pid(), SIGKILL);
    program.Wait();
    for (const std::string& output : outputs) {
      const std::string bytes = ReadBytes(folder / output);
      EXPECT_TRUE(bytes == "old " + output || bytes == fresh[output]) << output << " is torn";
    }
    EXPECT_LE(Temporaries(folder), 3U);
    for (const std::string& name : folder.Names())
      if (name.ends_with(".tmp")) fs::remove(folder / name);
  }
}

TEST(UnixEdges, InputIsReadOnlyUpToItsFirstNul) {
#ifdef LIFTCONV_ADDRESS_SANITIZER
  GTEST_SKIP() << "an address-space limit cannot hold under AddressSanitizer";
#else
  // Under a limit far below the files' sizes: what matters is the text before the NUL.
  TempFolder folder;
  const auto sparse = [&](const std::string& name, const std::string& head) {
    WriteBytes(folder / name, head);
    fs::resize_file(folder / name, 2048 * MiB);  // a hole of NULs, taking no disk
  };
  sparse("nuls.txt", "");
  sparse("values.txt", "0\n3\n1\n");
  // arguments, exit status, standard error
  struct Row {
    std::vector<std::string> arguments;
    int status;
    std::string error;
  };
  const Row rows[] = {
      {{"-q", "-o", "zero", "/dev/zero"}, 1, "/dev/zero: The lift file holds no values\n"},
      {{"-q", "nuls.txt"}, 1, "nuls.txt: The lift file holds no values\n"},
      {{"-q", "values.txt"}, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    const Result result = RunProgram(folder.Path(), row.arguments, {}, 256 * MiB);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.err, row.error);
  }
  EXPECT_EQ(ReadBytes(folder / "values.CLS"), "3.0000000000\r\n1.0000000000\r\n");
#endif
}

// Where no second thread can be had, a large file converts on one, to the same bytes: each new
// thread would get a stack of RLIMIT_STACK, and 64 TiB is more than can be mapped.
// A large file's tables go to their files a piece at a time, on two threads or on one: the bytes
// of the tables held whole, as the converter builds them for a small file.
TEST(UnixEdges, WithoutASecondThreadALargeFileConvertsToTheSameBytes) {
#if defined(LIFTCONV_ADDRESS_SANITIZER) || defined(LIFTCONV_EMULATOR)
  GTEST_SKIP() << "the sanitizer or the emulator maps stacks of its own";
#else
  TempFolder folder;
  // Over the 1 MiB from which a text's work is halved; its peak in the second half.
  std::string text;
  for (int i = 0; i < 150000; ++i) text += std::to_string(i < 100000 ? i : 200000 - i) + ".25\n";
  ASSERT_GT(text.size(), std::size_t{1} << 20);
  WriteBytes(folder / "large.txt", text);
  const Result two = RunProgram(folder.Path(), {"-q", "-o", "two", "large.txt"});
  const Result one = RunProgram(folder.Path(), {"-q", "-o", "one", "large.txt"}, {}, std::nullopt,
                                {}, rlim_t{1} << 46);
  EXPECT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(one.status, 0) << one.err;
  const LiftTexts whole = ConvertPaneText(MakePaneText(text), '.').texts;
  const std::pair<const char*, const std::string*> tables[] = {
      {".OPN", &whole.OpeningSide}, {".CLS", &whole.ClosingSide}, {".S96", &whole.S96Table}};
  for (const auto& [suffix, expected] : tables) {
    const std::string written = ReadBytes(folder / ("one" + std::string(suffix)));
    // Not EXPECT_EQ: a difference of two megabytes is no message to print.
    EXPECT_TRUE(written == *expected) << suffix;
    EXPECT_TRUE(written == ReadBytes(folder / ("two" + std::string(suffix)))) << suffix;
    EXPECT_GT(written.size(), std::size_t{700000}) << suffix;
  }
#endif
}

TEST(UnixEdges, LostStandardOutputIsAFailureButTheBatchGoesOn) {
  TempFolder folder;
  std::vector<std::string> arguments;
  for (int i = 0; i < 300; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    WriteBytes(folder / name, "0\n1\n0\n");  // a curve with nothing to warn of
    arguments.push_back(name);
  }
  Streams full;
  full.output = "/dev/full";
  Streams closed;
  closed.closedPipe = true;
  for (const Streams& streams : {full, closed}) {
    SCOPED_TRACE(streams.output);
    for (int i = 0; i < 300; ++i) fs::remove(folder / ("f" + std::to_string(i) + ".S96"));
    const Result result = RunProgram(folder.Path(), arguments, {}, std::nullopt, streams);
    EXPECT_EQ(result.signal, 0);  // no SIGPIPE
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "300 converted, 0 failed\nliftconv: standard output could not be written\n");
    for (int i = 0; i < 300; ++i)
      EXPECT_TRUE(fs::exists(folder / ("f" + std::to_string(i) + ".S96"))) << i;
  }
  // Standard error that cannot be written (here, for the tally) fails the run as well.
  Streams noError;
  noError.output = "/dev/null";
  noError.error = "/dev/full";
  const Result lostTally =
      RunProgram(folder.Path(), {"f1.txt", "f2.txt"}, {}, std::nullopt, noError);
  EXPECT_EQ(lostTally.status, 1);
}

TEST(UnixEdges, ClashingOutputsAreRefusedBeforeAnythingIsWritten) {
  // arguments -> the two files named on standard error
  struct Row {
    std::vector<std::string> arguments;
    std::string clash;
  };
  const Row rows[] = {
      {{"a.txt", "a.TXT"}, "a.txt and a.TXT would both write a.OPN, a.CLS and a.S96"},
      {{"b.txt", "a.txt", "a.txt"}, "a.txt and a.txt would both write a.OPN, a.CLS and a.S96"},
      {{"a.txt", "./a.txt"}, "a.txt and ./a.txt would both write ./a.OPN, ./a.CLS and ./a.S96"},
      {{"a.txt", "sub/../a.Txt"},
       "a.txt and sub/../a.Txt would both write sub/../a.OPN, sub/../a.CLS and sub/../a.S96"},
      {{"--output-dir", "sub", "a.txt", "sub/a.txt"},
       "a.txt and sub/a.txt would both write sub/a.OPN, sub/a.CLS and sub/a.S96"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    TempFolder folder;
    fs::create_directory(folder / "sub");
    for (const char* name : {"a.txt", "a.TXT", "a.Txt", "b.txt", "sub/a.txt"})
      WriteBytes(folder / name, "0\n1\n");
    const Names before = folder.Names();
    const Result result = RunProgram(folder.Path(), row.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              "liftconv: " + row.clash + "\nTry 'liftconv --help' for more information.\n");
    EXPECT_EQ(folder.Names(), before);
    EXPECT_EQ(testing::TempFolder::NamesIn(folder.Path() / "sub"), Names{"a.txt"});
  }
}

TEST(UnixEdges, DashReadsStandardInputAndOutputDirCollectsABatch) {
  TempFolder folder;
  WriteBytes(folder / "in.bytes", "0\r\n4\r\n1\r\n");
  Streams input;
  input.input = folder / "in.bytes";
  const Result dash = RunProgram(folder.Path(), {"-qo", "piped", "-"}, {}, std::nullopt, input);
  EXPECT_EQ(dash.status, 0) << dash.err;
  EXPECT_EQ(ReadBytes(folder / "piped.CLS"), "4.0000000000\r\n1.0000000000\r\n");

  fs::create_directories(folder / "x");
  fs::create_directories(folder / "out");
  WriteBytes(folder / "x/one.TXT", "7\n");
  WriteBytes(folder / "two.txt", "0\n2\n");
  const Result batch = RunProgram(folder.Path(), {"--output-d=out", "x/one.TXT", "two.txt"});
  EXPECT_EQ(batch.status, 0);
  EXPECT_EQ(batch.out,
            "x/one.TXT: 1 value, peak 7.0000000000 on line 1 -> out/one.OPN, out/one.CLS, "
            "out/one.S96\n"
            "two.txt: 2 values, peak 2.0000000000 on line 2 -> out/two.OPN, out/two.CLS, "
            "out/two.S96\n");
  EXPECT_EQ(batch.err,
            "x/one.TXT:1: warning: the curve starts at 7.0000000000, not at zero lift\n"
            "x/one.TXT:1: warning: the curve ends at 7.0000000000, not at zero lift\n"
            "two.txt:2: warning: the curve ends at 2.0000000000, not at zero lift\n"
            "2 converted, 0 failed\n");
  EXPECT_EQ(testing::TempFolder::NamesIn(folder.Path() / "out"),
            (Names{"one.OPN", "one.CLS", "one.S96", "two.OPN", "two.CLS", "two.S96"}));
}

TEST(UnixEdges, ReplacedOutputKeepsSetuidSetgidAndStickyBits) {
  TempFolder folder;
  WriteBytes(folder / "cam.txt", "0\n1\n");
  const mode_t modes[] = {04755, 02750, 01644, 07700};
  const char* suffixes[] = {".OPN", ".CLS", ".S96"};
  for (const mode_t mode : modes) {
    SCOPED_TRACE(mode);
    for (const char* suffix : suffixes) {
      const std::string name = folder / (std::string("cam") + suffix);
      WriteBytes(name, "old");
      ASSERT_EQ(::chmod(name.c_str(), mode), 0);
    }
    ASSERT_EQ(RunProgram(folder.Path(), {"cam.txt"}).status, 0);
    for (const char* suffix : suffixes) {
      struct stat info {};
      ASSERT_EQ(::stat((folder / (std::string("cam") + suffix)).c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, mode) << suffix;
    }
  }
}

TEST(UnixEdges, MultibyteDecimalSymbolOfTheLocaleFallsBackToPoint) {
  TempFolder locales;
  const std::string compile =
      "localedef -i ps_AF -f UTF-8 " + (locales / "ps_AF.UTF-8") + " >/dev/null 2>&1";
  if (std::system(compile.c_str()) != 0) GTEST_SKIP() << "cannot compile a ps_AF locale here";
  WriteBytes(locales / "lsan.supp", "leak:__argz_add_sep\n");
  const std::vector<std::string> environment = {
      "LOCPATH=" + locales.Path().string(),
      "LSAN_OPTIONS=print_suppressions=0:suppressions=" + (locales / "lsan.supp"),
      "LC_ALL=ps_AF.UTF-8"};
  TempFolder folder;
  WriteBytes(folder / "point.txt", "0\n1.5\n");
  // U+066B, the locale's own symbol, is two bytes: the first alone is no decimal symbol.
  WriteBytes(folder / "arabic.txt",
             "0\n1\xD9\xAB"
             "5\n");
  WriteBytes(folder / "first.txt",
             "0\n1\xD9"
             "5\n");
  const Result result =
      RunProgram(folder.Path(), {"point.txt", "arabic.txt", "first.txt"}, environment);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(ReadBytes(folder / "point.CLS"), "1.5000000000\r\n");
  EXPECT_EQ(result.err,
            "point.txt:2: warning: the curve ends at 1.5000000000, not at zero lift\n"
            "arabic.txt:2: '1\xD9\xAB"
            "5' is not a valid floating point value\n"
            // the stray byte reaches the terminal as \xNN
            "first.txt:2: '1\\xd95' is not a valid floating point value\n"
            "1 converted, 2 failed\n");
}

}  // namespace
}  // namespace liftconv
