#pragma once
// The lift file in two halves: what every system shares (files/LiftFile.cpp), and the few calls
// that each system's half (LiftFilePosix.cpp, LiftFileWindows.cpp) gives the shared one.

#include <cstddef>
#include <functional>
#include <string>

namespace liftconv::lift_file {

// --- Shared -------------------------------------------------------------------------------------

// The failures, each with its one message.
[[noreturn]] void CannotOpen(const std::string& fileName);    // EFOpenError "Cannot open file NAME"
[[noreturn]] void ReadFailed();                               // EReadError "Stream read error"
[[noreturn]] void CannotCreate(const std::string& fileName);  // EFCreateError
[[noreturn]] void WriteFailed();                              // EWriteError "Stream write error"

// Unique temporary names tried before a save gives up.
inline constexpr int MaxTemporaryTries = 100;

// A name in the target's folder for the bytes staged before they take the target's name:
// ".NAME.XXXXXXXX.tmp", NAME cut to at most 200 bytes (never inside a UTF-8 sequence) and X a
// base-36 digit, different for each process, call and attempt.
//   TemporaryName("out/cam.OPN", 0) -> "out/.cam.OPN.k3v9x0qa.tmp"
std::string TemporaryName(const std::string& target, int attempt);

// Reads up to `size` bytes into `buffer` and says how many came: 0 at the end, never less than
// 0; a failure throws (ReadFailed).
using ReadSome = std::function<std::size_t(char* buffer, std::size_t size)>;

// The text of an open file (MakePaneText), read through `read` in bounded pieces: to `size`
// bytes, the length the file has now, or to its end when `size` is 0 (a pipe, or a file that
// says it is empty as those of /proc do). Reading stops at the first NUL; a text over
// `capacity` fails with EInvalidOperation "Text exceeds memo capacity" as soon as it is seen.
std::string ReadPieces(std::size_t size, std::size_t capacity, const ReadSome& read);

// --- Each system's ------------------------------------------------------------------------------

// This process's id, mixed into temporary names.
unsigned long long ProcessId();

// Closes a staged file's descriptor (or handle number), ignoring a failure: its file is removed
// next.
void CloseQuietly(int fd) noexcept;

// Removes a staged temporary, ignoring a failure.
void RemoveQuietly(const std::string& name) noexcept;

// Renames the written temporary over the target, replacing it; false when that failed.
bool MoveOver(const std::string& temporary, const std::string& target);

// What giving an unnamed staged file a name came to.
enum class LinkResult { Linked, NameTaken, Failed };

// Gives the unnamed file open as `fd` the name `name`. Only Linux stages unnamed files; elsewhere
// this is never reached and fails.
LinkResult LinkUnnamed(int fd, const std::string& name);

// Closes a staged file's descriptor (or handle number); false when the close reported an error.
bool CloseStaged(int fd);

}  // namespace liftconv::lift_file
