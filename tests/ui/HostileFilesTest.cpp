// "Open File" on files no one should feed it: each ends in its tables or in one error box, with
// the panes as the window's failure rules leave them, and never hangs or crashes the window.
#include <QApplication>
#include <QMessageBox>

#include <random>

#include "names/Names.h"
#include "platform/UserDialogs.h"
#include "tests/support/HostileBytes.h"
#include "tests/ui/UiFixture.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;
using testing::BinaryBytes;
using testing::Repeat;
using testing::SizedLiftFile;
using testing::Utf16;
using testing::ZeroFiveOne;

using HostileFilesTest = WindowTest;

std::string NotANumber(std::string_view text) {
  // Appended piece by piece: GCC 12 at -O3 takes "..." + std::string for an overlapping copy
  // (-Wrestrict) and a Release build would stop there.
  std::string message = "'";
  message += text;
  message += "' is not a valid floating point value.";
  return message;
}

TEST_F(HostileFilesTest, EachFileGivesItsTablesOrOneErrorBox) {
  const Tables sample = SampleTables();
  const SizedLiftFile atCapacity(PaneCapacity, 4096);
  const SizedLiftFile overCapacity(PaneCapacity + 1, 4096);
  const std::string binary = BinaryBytes(3000, 8192);
  const std::string longLine = Repeat("0123456789", 1000000);     // 10 MB of digits
  const std::string zeros = Repeat("0\n", PaneCapacity / 3 + 1);  // CR LF: 1.5 times longer
  const std::string folder = (dir / "folder.txt").string();
  fs::create_directory(folder);

  // file, its bytes ("" for the folder), the input pane after, the tables (none: the sample's
  // stay), the error box ("" for none)
  struct Row {
    std::string file;
    std::string bytes;
    std::string input;
    std::optional<Tables> tables;
    std::string box;
  };
  const Row rows[] = {
      {"binary.txt", binary, binary.substr(0, 3000), {}, NotANumber(binary.substr(0, 3000))},
      // A 16-bit text is told by its byte order mark and not loaded.
      {"utf16bom.txt",
       "\xFF\xFE" + Utf16("0\r\n5\r\n1\r\n"),
       "",
       {},
       "UTF-16 text: save it as UTF-8 or ANSI."},
      // The text ends at the first zero byte: one value.
      {"utf16.txt", Utf16("0\r\n5\r\n1\r\n"), "0",
       Tables{"", "0.0000000000\r\n", Repeat("0.0000000000\r\n", 360)}, ""},
      // A UTF-8 byte order mark is no part of the pane's text.
      {"utf8bom.txt",
       "\xEF\xBB\xBF"
       "0\r\n5\r\n1\r\n",
       "0\r\n5\r\n1\r\n", ZeroFiveOne(), ""},
      {"capacity.txt", atCapacity.bytes, atCapacity.bytes, atCapacity.tables, ""},
      {"over.txt", overCapacity.bytes, "", {}, "Text exceeds memo capacity."},
      {"zeros.txt", zeros, "", {}, "Text exceeds memo capacity."},
      {"long.txt", longLine + "\n0\n", longLine + "\r\n0\r\n", {}, NotANumber(longLine)},
      {"empties.txt", std::string(100000, '\n'), Repeat("\r\n", 100000), {}, NotANumber("")},
      {"empty.txt", "", "", {}, "The lift file holds no values."},
      {"folder.txt", "", "", {}, "Cannot open file " + folder + "."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const fs::path file = dir / row.file;
    if (!fs::is_directory(file)) WriteBytes(file, row.bytes);
    OpenFile(SampleDir / "cam1.txt");
    dialogs.boxes.clear();
    OpenFile(file);
    fs::remove(file);

    if (row.box.empty()) {
      EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().Text.substr(0, 200);
    } else {
      ASSERT_EQ(dialogs.boxes.size(), 1U);
      EXPECT_TRUE(dialogs.boxes[0].Text == row.box) << dialogs.boxes[0].Text.substr(0, 200);
    }
    EXPECT_TRUE(SameText(form->memo1->Lines->Text(), row.input));
    EXPECT_TRUE(PanesShow(*form, row.tables ? *row.tables : sample));
  }
}

TEST(ErrorBoxTest, AMessageOfMegabytesShowsItsStartAndItsEnd) {
  const std::string message = NotANumber(Repeat("0123456789", 1000000));
  QMessageBox box;
  ConfigureErrorBox(box, "Tarvek lift conversion", message);
  // The places where the box may break a long run are invisible and no part of the message.
  const QString shown = box.text().remove(QChar(u'\u200B'));
  EXPECT_EQ(shown.size(), 961);
  EXPECT_TRUE(shown.startsWith("'0123456789")) << shown.left(20).toStdString();
  EXPECT_TRUE(shown.endsWith("6789' is not a valid floating point value."));
  EXPECT_EQ(shown.count(QChar(u'\u2026')), 1);
  box.show();  // lays the label out: minutes for the whole message
  QApplication::processEvents();
  box.close();

  // Up to 961 characters the message is shown whole.
  for (const std::size_t size : {std::size_t{960}, std::size_t{961}}) {
    const std::string whole(size, '7');
    ConfigureErrorBox(box, "Tarvek lift conversion", whole);
    EXPECT_EQ(box.text().remove(QChar(u'\u200B')).toStdString(), whole);
  }
}

}  // namespace
}  // namespace liftconv
