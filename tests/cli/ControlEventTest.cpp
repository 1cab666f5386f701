// Ctrl+Break sent to a running batch, as a console sends it: liftconv ends with the status of an
// interrupt, leaves no temporary behind, and the outputs it had not renamed yet keep their old
// bytes.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/TempFolder.h"

#ifndef LIFTCONV_BINARY
#error "LIFTCONV_BINARY must name the built liftconv program"
#endif

namespace liftconv {
namespace {

using testing::PathOf;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

constexpr int Files = 40;
constexpr DWORD InterruptStatus = 130;

bool HasTemporary(const TempFolder& folder) {
  for (const std::string& name : folder.Names())
    if (name.ends_with(".tmp")) return true;
  return false;
}

// Ctrl+Break delivered as the console delivers it: a thread started in the process at kernel32's
// CtrlRoutine, which runs the handlers the program installed. GenerateConsoleCtrlEvent would
// need a console (wine without a terminal has none) and a process group of the program's own,
// and wine ignores every event, not only Ctrl+C, in a group made with 0.
bool SendCtrlBreak(const PROCESS_INFORMATION& process) {
  const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine")));
  if (routine == nullptr) return false;
  const HANDLE thread = ::CreateRemoteThread(process.hProcess, nullptr, 0, routine,
                                             reinterpret_cast<void*>(CTRL_BREAK_EVENT), 0, nullptr);
  if (thread == nullptr) return false;
  ::CloseHandle(thread);
  return true;
}

TEST(ControlEvent, CtrlBreakRemovesTheTemporariesAndKeepsTheOldOutputs) {
  TempFolder folder;
  std::string values;
  for (int i = 0; i < 200'000; ++i) values += std::to_string(i % 1000) + ".125\n";
  values += "0\n";
  std::wstring command = L"\"" + PathOf(LIFTCONV_BINARY).wstring() + L"\" -q";
  for (int i = 0; i < Files; ++i) {
    const std::string base = "cam" + std::to_string(i);
    WriteBytes(folder.Path() / (base + ".txt"), values);
    for (const char* suffix : {".OPN", ".CLS", ".S96"})
      WriteBytes(folder.Path() / (base + suffix), "old");
    command += L" " + PathOf(base + ".txt").wstring();
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               folder.Path().c_str(), &startup, &process))
      << ::GetLastError();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!HasTemporary(folder) && std::chrono::steady_clock::now() < deadline &&
         ::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(HasTemporary(folder)) << "the batch ended or never staged a file";
  ASSERT_TRUE(SendCtrlBreak(process))
      << "no route to send Ctrl+Break (error " << ::GetLastError() << ")";
  ASSERT_EQ(::WaitForSingleObject(process.hProcess, 60'000), WAIT_OBJECT_0);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);

  EXPECT_EQ(status, InterruptStatus);
  EXPECT_FALSE(HasTemporary(folder));
  // The batch is one group: staged whole, then renamed whole. Sent while it stages, the event
  // leaves every old output; one that came as the renames began would wait for their end.
  int renamed = 0;
  for (int i = 0; i < Files; ++i) {
    for (const char* suffix : {".OPN", ".CLS", ".S96"}) {
      const std::filesystem::path output = folder.Path() / ("cam" + std::to_string(i) + suffix);
      const std::string bytes = ReadBytes(output);
      if (bytes != "old") {
        ++renamed;
        EXPECT_TRUE(bytes.ends_with("\r\n")) << output << " is cut short";
      }
    }
  }
  EXPECT_TRUE(renamed == 0 || renamed == 3 * Files) << renamed << " outputs renamed";
}

}  // namespace
}  // namespace liftconv
