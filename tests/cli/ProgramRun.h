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

// Runs liftconv in `folder` with `arguments`; the environment is ours with LC_ALL=C unless
// `environment` ("NAME=value" entries) says otherwise. `addressSpace`, when given, is the
// program's RLIMIT_AS in bytes.
inline Result RunProgram(const std::filesystem::path& folder,
                         const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {},
                         std::optional<rlim_t> addressSpace = std::nullopt) {
  TempFolder streams;
  const std::string outName = streams / "out";
  const std::string errName = streams / "err";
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
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> argvPointers;
  for (std::string& a : argv) argvPointers.push_back(a.data());
  argvPointers.push_back(nullptr);
  std::vector<char*> envPointers;
  for (std::string& e : env) envPointers.push_back(e.data());
  envPointers.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
    if (addressSpace) {
      const rlimit limit{*addressSpace, *addressSpace};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(127);
    }
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::execve(argvPointers[0], argvPointers.data(), envPointers.data());
    ::_exit(127);
  }
  Result result;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child) {
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  }
  result.out = ReadBytes(outName);
  result.err = ReadBytes(errName);
  return result;
}

}  // namespace liftconv::testing
