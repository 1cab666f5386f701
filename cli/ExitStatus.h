#pragma once
// The exit statuses of `liftconv`.

namespace liftconv {

inline constexpr int ExitConverted = 0;  // every file converted (or help, version shown)
inline constexpr int ExitFailed = 1;     // a file failed, or standard output or error could not
                                         // be written
inline constexpr int ExitUsage = 2;      // the command line cannot be run

}  // namespace liftconv
