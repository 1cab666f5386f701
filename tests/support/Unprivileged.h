#pragma once
// Root may read and write every file, so a test of what a user who may not is told runs its check
// again as the unprivileged user nobody: a copy of the test program, in a folder of nobody's own
// (HOME and TMPDIR point there), runs the current test alone.
//   if (::geteuid() == 0) { EXPECT_TRUE(CurrentTestPassesAsNobody()); return; }

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace liftconv::testing {

// Set in the child, which must not be root again.
inline constexpr const char* UnprivilegedChildVariable = "LIFTCONV_UNPRIVILEGED_CHILD";

inline ::testing::AssertionResult CurrentTestPassesAsNobody() {
  namespace fs = std::filesystem;
  if (std::getenv(UnprivilegedChildVariable) != nullptr)
    return ::testing::AssertionFailure() << "the child is still root";
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return ::testing::AssertionFailure() << "this machine has no user nobody";
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(test->test_suite_name()) + "." + test->name();

  // The folder may be passed through, not listed; nobody's home inside it holds the program.
  TempFolder folder;
  fs::permissions(folder.Path(), fs::perms::others_exec, fs::perm_options::add);
  const fs::path home = folder.Path() / "home";
  fs::create_directory(home);
  const fs::path program = home / fs::read_symlink("/proc/self/exe").filename();
  fs::copy_file("/proc/self/exe", program);
  for (const fs::path& path : {home, program}) {
    if (::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
      return ::testing::AssertionFailure() << "cannot give " << path << " to nobody";
  }
  const fs::path output = folder.Path() / "child.out";

  // The environment as it is (sanitizer options, the display), with nobody's own folders.
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry(*variable);
    const std::string_view key = entry.substr(0, entry.find('='));
    if (key != "HOME" && key != "TMPDIR" && key != "GTEST_OUTPUT" && !key.starts_with("XDG_"))
      environment.emplace_back(entry);
  }
  for (const char* key : {"HOME=", "TMPDIR=", "XDG_RUNTIME_DIR=", "XDG_CACHE_HOME="})
    environment.push_back(key + home.string());
  environment.push_back(std::string(UnprivilegedChildVariable) + "=1");
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string filter = "--gtest_filter=" + name;
  std::string programName = program.string();
  char* argv[] = {programName.data(), filter.data(), nullptr};

  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(out, STDERR_FILENO) < 0) ::_exit(125);
    const gid_t group = nobody->pw_gid;
    const uid_t user = nobody->pw_uid;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0 ||
        ::setresuid(user, user, user) != 0 || ::chdir(home.c_str()) != 0)
      ::_exit(126);
    ::execve(argv[0], argv, envp.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child)
    return ::testing::AssertionFailure() << "lost the child";
  const std::string said = ReadBytes(output);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return ::testing::AssertionFailure() << name << " failed as nobody (status " << status << "):\n"
                                         << said;
  // It ran, rather than skipped or filtered out.
  if (said.find("[       OK ] " + name) == std::string::npos)
    return ::testing::AssertionFailure() << name << " did not run as nobody:\n" << said;
  return ::testing::AssertionSuccess();
}

}  // namespace liftconv::testing
