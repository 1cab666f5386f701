#pragma once
// Runs the built liftconv program as a user would: in a folder of its own, with its standard
// streams caught in files, and optionally under a limit on its address space.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

#ifndef LIFTCONV_BINARY
#error "LIFTCONV_BINARY must name the built liftconv program"
#endif

extern char** environ;

namespace liftconv::testing {

struct Result {
  int status = -1;  // the exit status; -1 when the program did not exit by itself
  int signal = 0;   // the signal that ended it, if one did
  std::string out;
  std::string err;
};

// Where the program's standard streams go besides the caught files.
struct Streams {
  std::string input = "/dev/null";  // a file for standard input
  std::string output;               // a file for standard output instead of the caught one
  bool closedPipe = false;          // standard output a pipe whose reading end is closed
  std::string error;                // a file for standard error instead of the caught one
};

// liftconv started in `folder` with `arguments`; the environment is ours with LC_ALL=C unless
// `environment` ("NAME=value" entries) says otherwise. `addressSpace`, when given, is the
// program's RLIMIT_AS in bytes, and `stack` its RLIMIT_STACK (glibc gives each new thread a
// stack of that size). Wait() collects it.
class Program {
 public:
  Program(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
          const std::vector<std::string>& environment = {},
          std::optional<rlim_t> addressSpace = std::nullopt, const Streams& streams = {},
          std::optional<rlim_t> stack = std::nullopt) {
    const std::string outName = streams_ / "out";
    const std::string errName = streams_ / "err";
    WriteBytes(outName, "");  // there to read back even when a stream goes elsewhere
    WriteBytes(errName, "");
    std::vector<std::string> env = {"LC_ALL=C"};
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry(*e);
      if (!entry.starts_with("LC_") && !entry.starts_with("LANG=") &&
          !entry.starts_with("LOCPATH=")) {
        env.push_back(entry);
      }
    }
    for (const std::string& entry : environment) {
      const std::string name = entry.substr(0, entry.find('=') + 1);
      std::erase_if(env, [&](const std::string& e) { return e.starts_with(name); });
      env.push_back(entry);
    }
    std::vector<std::string> argv = {LIFTCONV_BINARY};
#ifdef LIFTCONV_EMULATOR
    // Cross-built: the program runs under the same emulator as the tests do.
    argv.insert(argv.begin(), LIFTCONV_EMULATOR);
#endif
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argvPointers;
    for (std::string& a : argv) argvPointers.push_back(a.data());
    argvPointers.push_back(nullptr);
    std::vector<char*> envPointers;
    for (std::string& e : env) envPointers.push_back(e.data());
    envPointers.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (streams.closedPipe && ::pipe(pipeEnds) != 0) ADD_FAILURE() << "pipe failed";

    child_ = ::fork();
    if (child_ == 0) {
      const int in = ::open(streams.input.c_str(), O_RDONLY);
      const int out = streams.closedPipe ? pipeEnds[1]
                      : streams.output.empty()
                          ? ::open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                          : ::open(streams.output.c_str(), O_WRONLY);
      const int err = streams.error.empty()
                          ? ::open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                          : ::open(streams.error.c_str(), O_WRONLY);
      if (in < 0 || out < 0 || err < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
      if (streams.closedPipe) ::close(pipeEnds[0]);
      if (addressSpace) {
        const rlimit limit{*addressSpace, *addressSpace};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(127);
      }
      if (stack) {
        rlimit limit{};
        ::getrlimit(RLIMIT_STACK, &limit);
        limit.rlim_cur = *stack;
        if (::setrlimit(RLIMIT_STACK, &limit) != 0) ::_exit(127);
      }
      ::dup2(in, STDIN_FILENO);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      ::execve(argvPointers[0], argvPointers.data(), envPointers.data());
      ::_exit(127);
    }
    if (streams.closedPipe) {
      ::close(pipeEnds[0]);  // the reader is gone before the program writes a line
      ::close(pipeEnds[1]);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() {
    if (child_ > 0 && !waited_) Wait();
  }

  pid_t Pid() const {
    return child_;
  }

  Result Wait() {
    waited_ = true;
    Result result;
    int status = 0;
    if (child_ > 0 && ::waitpid(child_, &status, 0) == child_) {
      if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
      if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    result.out = ReadBytes(streams_ / "out");
    result.err = ReadBytes(streams_ / "err");
    return result;
  }

 private:
  TempFolder streams_;
  pid_t child_ = -1;
  bool waited_ = false;
};

// Runs liftconv to its end; see Program.
inline Result RunProgram(const std::filesystem::path& folder,
                         const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {},
                         std::optional<rlim_t> addressSpace = std::nullopt,
                         const Streams& streams = {}, std::optional<rlim_t> stack = std::nullopt) {
  return Program(folder, arguments, environment, addressSpace, streams, stack).Wait();
}

}  // namespace liftconv::testing
