// "Open File" when memory runs out: the error box says "Out of memory.", the result panes keep
// their tables, and the window goes on. The limit is RLIMIT_AS, set in a child process of its own
// (ui_test started again), so that the limit cannot starve the rest of the suite.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "names/Names.h"
#include "tests/support/AddressSanitizer.h"
#include "tests/ui/OutOfMemoryChild.h"
#include "tests/ui/UiFixture.h"

extern char** environ;

namespace liftconv {
namespace {

namespace fs = std::filesystem;

// The big file's size: under the pane's capacity, so that only memory can refuse it.
constexpr std::size_t BigFileSize = std::size_t{12} * 1024 * 1024;
// What the limit leaves free above what the window holds, as fractions of the file's size:
// too little for the file's bytes, and enough for them but not for their pane text as well.
constexpr double Headrooms[] = {0.5, 1.5};

// The process's address space now, from /proc/self/status.
rlim_t AddressSpace() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmSize:")) return std::stoull(line.substr(7)) * 1024;
  }
  return 0;
}

void LimitAddressSpace(rlim_t soft) {
  rlimit limit{};
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = soft;
  ::setrlimit(RLIMIT_AS, &limit);
}

// One "Open File" and what it left: the error boxes, the input pane's size, and whether the
// result panes still hold `tables`.
std::string Report(TForm1& form, ScriptedDialogs& dialogs, const std::string& tables) {
  std::ostringstream report;
  for (const auto& box : dialogs.boxes) report << "box " << box.Text << "\n";
  dialogs.boxes.clear();
  report << "input " << form.memo1->Lines->Text().size() << "\n";
  const std::string results =
      form.memo2->Lines->Text() + form.memo3->Lines->Text() + form.s96memo->Lines->Text();
  report << "results " << (results == tables ? "kept" : "changed") << "\n";
  return report.str();
}

TEST(OutOfMemoryTest, OpenFileUnderAMemoryLimitShowsOutOfMemoryAndKeepsTheTables) {
#ifdef LIFTCONV_ADDRESS_SANITIZER
  GTEST_SKIP() << "an address-space limit cannot hold under AddressSanitizer";
#else
  const testing::TempFolder folder;
  const fs::path dir = folder.Path();
  const fs::path big = dir / "big.txt";
  std::string bytes = "0\r\n3\r\n";
  while (bytes.size() < BigFileSize) bytes += "1.5\r\n";
  WriteBytes(big, bytes);
  const fs::path output = dir / "child.out";

  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0) ::_exit(127);
    ::setenv(OutOfMemoryFileVariable, big.c_str(), 1);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    ::execve(self, argv, environ);
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string report = ReadBytes(output);
  ASSERT_FALSE(WIFSIGNALED(status)) << "signal " << WTERMSIG(status) << "\n" << report;
  EXPECT_EQ(WEXITSTATUS(status), 0) << report;

  std::string expected;
  for (std::size_t i = 0; i < std::size(Headrooms); ++i)
    expected += "box Out of memory.\ninput 0\nresults kept\n";
  expected += "input 15\nresults changed\n";  // a small file, with no limit
  EXPECT_EQ(report, expected);
#endif
}

}  // namespace

int RunOutOfMemoryChild(const std::string& bigFile) {
  ScriptedDialogs dialogs;
  TForm1 form;
  Form1 = &form;
  form.Show();
  dialogs.Choose((SampleDir / "cam1.txt").string());
  form.Button1->Button()->click();
  const std::string tables =
      form.memo2->Lines->Text() + form.memo3->Lines->Text() + form.s96memo->Lines->Text();
  dialogs.boxes.clear();

  const auto size = static_cast<double>(fs::file_size(bigFile));
  for (const double headroom : Headrooms) {
    dialogs.Choose(bigFile);
    LimitAddressSpace(AddressSpace() + static_cast<rlim_t>(headroom * size));
    form.Button1->Button()->click();
    LimitAddressSpace(RLIM_INFINITY);
    std::cout << Report(form, dialogs, tables);
  }

  // The limit gone, the window works as before.
  WriteBytes(fs::path(bigFile).replace_filename("small.txt"), "0\n1\n3\n2\n0\n");
  dialogs.Choose(fs::path(bigFile).replace_filename("small.txt").string());
  form.Button1->Button()->click();
  std::cout << Report(form, dialogs, tables);
  std::cout.flush();
  Form1 = nullptr;
  return dialogs.unexpected ? 1 : 0;
}

}  // namespace liftconv
