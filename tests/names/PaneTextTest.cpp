// File bytes to pane text to lines, and lines back to pane text.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/Errors.h"
#include "core/PaneLines.h"
#include "names/Names.h"

namespace liftconv {
namespace {

using namespace std::string_literals;

// File bytes -> the lines that the conversion reads; CR, LF and NUL are those bytes.
struct LoadCase {
  std::string fileBytes;
  LineList lines;
};

const std::string Mark = "\xEF\xBB\xBF";  // UTF-8's byte order mark

const LoadCase LoadCases[] = {
    {"1.5\r\n2.5\r\n", {"1.5", "2.5"}},
    {"1.5\n2.5", {"1.5", "2.5"}},
    {"1.5\r2.5\r", {"1.5", "2.5"}},
    {"1.5\r\n\r\n2.5", {"1.5", "", "2.5"}},
    {"1.5\n\r2.5", {"1.5", "", "2.5"}},  // LF CR: the CR is never joined to the LF before it
    {"1.5\r\r\n2.5", {"1.5", "", "2.5"}},
    {"1.5\r\n2.5\r\n\r\n", {"1.5", "2.5", ""}},
    {"", {}},
    {"\r\n", {""}},
    {"1.5\r\n\0 2.5"s, {"1.5"}},
    {"\0 1.5"s, {}},
    {"\n1.5", {"", "1.5"}},  // a first LF is a line break of its own
    // Beyond the table: bytes are kept as they are, whatever they are, but for a UTF-8 byte
    // order mark at the start, which is no part of the text.
    {Mark + "1.5\n", {"1.5"}},
    {Mark + "\n1", {"", "1"}},
    {Mark, {}},
    {"1\n" + Mark + "2", {"1", Mark + "2"}},  // later, it is a character of its line
    {"\xEF\xBB", {"\xEF\xBB"}},
    {"\xFF", {"\xFF"}},
    {" 1.5\t \n\t2.5", {" 1.5\t ", "\t2.5"}},
    {"1\0.\0005\0\n\0"s, {"1"}},  // a 16-bit text gives the bytes before its first zero byte
    {"1\n\r\n\r\r", {"1", "", "", ""}},
    {"1\n\n2\r\r3", {"1", "", "2", "", "3"}},
};

TEST(PaneText, FileBytesGiveTheLinesOfTheLoadTable) {
  for (const LoadCase& c : LoadCases) {
    const std::string text = MakePaneText(c.fileBytes);
    EXPECT_EQ(PaneLines(text), c.lines) << "file bytes: " << ::testing::PrintToString(c.fileBytes);
    // Whatever the file, the pane holds CR LF breaks only, and joining its lines gives it back
    // (with a final break when it had none).
    const std::string joined = JoinPaneLines(c.lines);
    EXPECT_TRUE(text == joined || text + "\r\n" == joined) << ::testing::PrintToString(text);
  }
}

TEST(PaneText, AUtf16TextIsRefusedByName) {
  // As a 16-bit text's bytes come: a mark, then each character with a zero byte before or after.
  const std::string refused[] = {"\xFF\xFE"s + "1\0\n\0"s, "\xFE\xFF\0"s + "1\0\n"s, "\xFF\xFE"s};
  for (const std::string& bytes : refused) {
    try {
      MakePaneText(bytes);
      ADD_FAILURE() << ::testing::PrintToString(bytes);
    } catch (const EEncodingError& refusal) {
      EXPECT_EQ(refusal.Message(), "UTF-16 text: save it as UTF-8 or ANSI");
    }
  }
  // Its mark is known across pieces too.
  PaneTextBuilder builder;
  builder.Append("\xFF");
  EXPECT_THROW(builder.Append("\xFE"
                              "1"),
               EEncodingError);
}

TEST(PaneText, LineBreaksBecomeCrLfAndNothingElseChanges) {
  EXPECT_EQ(MakePaneText("a\rb\nc\r\nd\n\re\r"), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
  EXPECT_EQ(MakePaneText("\x01\x7f\xff\x80"s), "\x01\x7f\xff\x80"s);
  EXPECT_EQ(MakePaneText("1.5\r\0\n2"s), "1.5\r\n");  // a CR before the NUL still ends its line
}

// A file read in pieces gives the text of the file read at once, wherever the pieces split it:
// a piece without a CR takes the quick road, one with a CR the other, and a CR LF may be split.
TEST(PaneText, PiecesGiveTheTextOfTheWhole) {
  // bytes -> pane text; the second starts with a byte order mark, which pieces may split
  const std::pair<std::string, std::string> wholes[] = {
      {"a\n\nbc\r\n\rd\r\r\n\ne\nf", "a\r\n\r\nbc\r\n\r\nd\r\n\r\n\r\ne\r\nf"},
      {"\xEF\xBB\xBF\r\na\r", "\r\na\r\n"},
      // Marks past the start are text, wherever a piece starts.
      {"1\n" + Mark + "2\xFF\xFE", "1\r\n" + Mark + "2\xFF\xFE"},
  };
  for (const auto& [bytes, expected] : wholes) {
    ASSERT_EQ(MakePaneText(bytes), expected);
    for (std::size_t first = 0; first <= bytes.size(); ++first) {
      for (std::size_t second = first; second <= bytes.size(); ++second) {
        PaneTextBuilder builder;
        builder.Append(std::string_view(bytes).substr(0, first));
        builder.Append(std::string_view(bytes).substr(first, second - first));
        builder.Append(std::string_view(bytes).substr(second));
        EXPECT_EQ(builder.Take(), expected) << "split at " << first << " and " << second;
      }
    }
  }
  EXPECT_EQ(MakePaneText("1\n2\n\n3\n"), "1\r\n2\r\n\r\n3\r\n");
}

TEST(PaneText, CountingRules) {
  EXPECT_EQ(PaneLines(""), LineList{});
  EXPECT_EQ(PaneLines("\r\n"), LineList{""});
  EXPECT_EQ(PaneLines("a"), LineList{"a"});
  EXPECT_EQ(PaneLines("a\r\n"), LineList{"a"});
  EXPECT_EQ(PaneLines("a\r\n\r\n"), (LineList{"a", ""}));
  EXPECT_EQ(PaneLines("\r\n\r\n\r\n"), (LineList{"", "", ""}));
}

TEST(PaneText, LogicalLinesAreNeverCutOrWrapped) {
  const std::string wide(10000, '7');
  EXPECT_EQ(PaneLines(MakePaneText("1\n" + wide + "\n2")), (LineList{"1", wide, "2"}));
}

TEST(PaneText, JoinedLinesEachEndInCrLf) {
  EXPECT_EQ(JoinPaneLines({}), "");
  EXPECT_EQ(JoinPaneLines({""}), "\r\n");
  EXPECT_EQ(JoinPaneLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
  const LineList three(3, "1.2345678901");  // three lines of twelve characters
  const std::string text = JoinPaneLines(three);
  EXPECT_EQ(text.size(), 42u);
  EXPECT_TRUE(text.ends_with("1.2345678901\r\n"));
  EXPECT_EQ(PaneLines(text), three);
}

}  // namespace
}  // namespace liftconv
