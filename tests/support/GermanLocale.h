#pragma once
// A de_DE.UTF-8 locale, whose decimal symbol is ",", compiled with localedef into a temporary
// folder, so that a test can use it whether or not the machine has it installed: point LOCPATH
// at Path() and name "de_DE.UTF-8" in LC_ALL, LC_NUMERIC or LANG.

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <string>

#include "tests/support/TempFolder.h"

namespace liftconv::testing {

class GermanLocale {
 public:
  static constexpr const char* Name = "de_DE.UTF-8";

  GermanLocale() {
    // In the byte order of the program that reads it: a cross-built one may differ from
    // localedef's.
    const std::string byteOrder =
        std::endian::native == std::endian::big ? "--big-endian " : "--little-endian ";
    const std::string compile =
        "localedef " + byteOrder + "-i de_DE -f UTF-8 " + (folder_ / Name) + " >/dev/null 2>&1";
    available_ = std::system(compile.c_str()) == 0;
    // glibc keeps the LOCPATH list that it parsed for as long as the locale is loaded; a
    // leak-checking run must not count that as the program's.
    WriteBytes(folder_ / "lsan.supp", "leak:__argz_add_sep\n");
  }

  // False where the machine lacks the locale sources (Debian's "locales" package).
  bool Available() const { return available_; }
  std::string Path() const { return folder_.Path().string(); }
  // LSAN_OPTIONS for a child process that loads the locale.
  std::string LeakOptions() const { return "suppressions=" + (folder_ / "lsan.supp"); }

 private:
  TempFolder folder_;
  bool available_ = false;
};

}  // namespace liftconv::testing
