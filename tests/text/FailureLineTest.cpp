// Failure lines as the command line and the page print them: the line at fault, names quoted,
// quoted lines escaped and cut.
#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/Errors.h"
#include "text/FailureLine.h"

namespace liftconv {
namespace {

TEST(FailureLine, NamesTheLineWhereOneIsAtFault) {
  EConvertError badLine("'1,5' is not a valid floating point value");
  badLine.SetLineIndex(4);
  EXPECT_EQ(FailureLine("cam.txt", badLine),
            "cam.txt:5: '1,5' is not a valid floating point value");
  EXPECT_EQ(FailureLine("d/e.txt", EFOpenError("Cannot open file d/e.txt")),
            "d/e.txt: Cannot open file d/e.txt");
  EXPECT_EQ(FailureLine("cam.txt", std::bad_alloc()), "cam.txt: Out of memory");
}

TEST(FailureLine, QuotedLineIsEscapedAndCut) {
  const std::string suffix = "' is not a valid floating point value";
  // the bad line -> what stands between the quotes on standard error
  const std::pair<std::string, std::string> rows[] = {
      {"1\x1b[31m5", "1\\x1b[31m5"},
      {std::string("a\0b\tc\x7f", 6), "a\\x00b\\x09c\\x7f"},
      {"\xd9\xab", "\xd9\xab"},  // bytes of a character are no control characters
      {"1\xd9"
       "5\xff",
       "1\\xd95\\xff"},            // bytes that are not UTF-8 are
      {"\xc2\x9b", "\\xc2\\x9b"},  // and so is a C1 control (CSI)
      {std::string(QuotedLineLimit, '7'), std::string(QuotedLineLimit, '7')},
      {std::string(QuotedLineLimit + 1, '7'), std::string(QuotedLineLimit, '7') + "..."},
      {std::string(50000000, '8'), std::string(QuotedLineLimit, '8') + "..."},
  };
  for (const auto& [line, shown] : rows) {
    EConvertError failure("'" + line + suffix);
    failure.SetLineIndex(0);
    EXPECT_TRUE(FailureLine("f.txt", failure) == "f.txt:1: '" + shown + suffix)
        << FailureLine("f.txt", failure).substr(0, 300);
  }
  EXPECT_EQ(FailureLine("a\nb.txt", EFOpenError("Cannot open file a\nb.txt")),
            "'a\\x0ab.txt': Cannot open file 'a\\x0ab.txt'");
  EXPECT_EQ(FailureLine("my cam.txt", EFCreateError("Cannot create file out/my cam.OPN")),
            "'my cam.txt': Cannot create file 'out/my cam.OPN'");
}

TEST(FailureLineNumber, CountsFromOneAndOnlyOurOwnFailures) {
  EConvertError first("'x' is not a valid floating point value");
  first.SetLineIndex(0);
  EOverflow later("Floating point overflow");
  later.SetLineIndex(41);
  EXPECT_EQ(FailureLineNumber(first), 1u);
  EXPECT_EQ(FailureLineNumber(later), 42u);
  EXPECT_EQ(FailureLineNumber(EFOpenError("Cannot open file a.txt")), std::nullopt);
  EXPECT_EQ(FailureLineNumber(std::bad_alloc()), std::nullopt);
  EXPECT_EQ(FailureLineNumber(std::runtime_error("other")), std::nullopt);
}

}  // namespace
}  // namespace liftconv
