// The three commands of the window, from the click to the files on disk.
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include "platform/FormatSettings.h"
#include "tests/ui/UiFixture.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;

using CommandsTest = WindowTest;

TEST_F(CommandsTest, OneConversionFromTheSampleToItsThreeFiles) {
  const Tables expected = SampleTables();
  OpenFile(SampleDir / "cam1.txt");
  ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().Text;
  EXPECT_TRUE(SameText(form->memo1->Lines->Text(), ReadBytes(SampleDir / "cam1.txt")));
  EXPECT_TRUE(PanesShow(*form, expected));
  EXPECT_EQ(form->memo1->Lines->Count(), 271);
  EXPECT_EQ(form->s96memo->Lines->Count(), 360);
  // What the screen shows, not only what the pane's lines say.
  EXPECT_EQ(form->s96memo->Pane()->document()->blockCount(), 361);

  SaveFiles(dir / "cam1");
  SaveS96(dir / "cam1");
  EXPECT_TRUE(FilesHold(dir / "cam1", expected));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
  EXPECT_TRUE(dialogs.boxes.empty());

  ASSERT_EQ(dialogs.requests.size(), 3U);
  EXPECT_EQ(dialogs.requests[0].Kind, FileDialogKind::Open);
  EXPECT_EQ(dialogs.requests[0].Filter, "Cam Text Files (*.txt)");
  EXPECT_EQ(dialogs.requests[0].FileName, "");
  EXPECT_EQ(dialogs.requests[1].Kind, FileDialogKind::Save);
  EXPECT_EQ(dialogs.requests[1].Filter, "Cam Text Files (*.txt)");
  EXPECT_EQ(dialogs.requests[2].Kind, FileDialogKind::Save);
  EXPECT_EQ(dialogs.requests[2].Filter, "S96 Text Files (*.S96)");
  // The shared save dialog offers the name chosen in "Save Files".
  EXPECT_EQ(dialogs.requests[2].FileName, (dir / "cam1").string());
}

TEST_F(CommandsTest, NamesGetTheSuffixAppendedAndNothingElse) {
  OpenFile(SampleDir / "cam1.txt");
  SaveFiles(dir / "cam1.txt");
  SaveS96(dir / "table.S96");
  EXPECT_TRUE(fs::exists(dir / "cam1.txt.OPN"));
  EXPECT_TRUE(fs::exists(dir / "cam1.txt.CLS"));
  EXPECT_TRUE(fs::exists(dir / "table.S96.S96"));
}

TEST_F(CommandsTest, CancelsEndTheCommandWhereTheyHappen) {
  const Tables expected = SampleTables();
  OpenFile(SampleDir / "cam1.txt");
  SaveFiles(dir / "first");
  fs::remove(dir / "first.OPN");
  fs::remove(dir / "first.CLS");

  dialogs.Cancel();
  Click(form->Button1);
  EXPECT_EQ(form->memo1->Lines->Text(), "");
  EXPECT_TRUE(PanesShow(*form, expected));
  // The cancelled dialog offered the file opened last, and keeps offering it.
  EXPECT_EQ(dialogs.requests.back().FileName, (SampleDir / "cam1.txt").string());
  EXPECT_EQ(form->open1->FileName, (SampleDir / "cam1.txt").string());

  dialogs.Cancel();
  Click(form->Button2);
  dialogs.Cancel();
  Click(form->Button3);
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_EQ(form->save1->FileName, (dir / "first").string());
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(CommandsTest, BadFifthLineKeepsThePreviousTablesAndTheWindowGoesOn) {
  const Tables expected = SampleTables();
  OpenFile(SampleDir / "cam1.txt");
  const std::string bad = "0\r\n1\r\n2\r\n1\r\n1.2.3\r\n0\r\n";
  WriteBytes(dir / "bad.txt", bad);

  OpenFile(dir / "bad.txt");
  ASSERT_EQ(dialogs.boxes.size(), 1U);
  EXPECT_EQ(dialogs.boxes[0].Caption, "Tarvek lift conversion");
  EXPECT_EQ(dialogs.boxes[0].Text, "'1.2.3' is not a valid floating point value.");
  EXPECT_EQ(form->memo1->Lines->Text(), bad);
  EXPECT_TRUE(PanesShow(*form, expected));

  // The previous tables are what a save now writes.
  SaveFiles(dir / "after");
  SaveS96(dir / "after");
  EXPECT_TRUE(FilesHold(dir / "after", expected));

  // And every command still works: a good file replaces all four panes.
  WriteBytes(dir / "small.txt", "0\n1\n3\n2\n0\n");
  OpenFile(dir / "small.txt");
  EXPECT_EQ(dialogs.boxes.size(), 1U);
  EXPECT_EQ(form->memo2->Lines->Text(), "3.0000000000\r\n1.0000000000\r\n");
  EXPECT_EQ(form->memo3->Lines->Text(), "3.0000000000\r\n2.0000000000\r\n0.0000000000\r\n");
  EXPECT_EQ(form->s96memo->Lines->Count(), 360);
}

TEST_F(CommandsTest, FileFailuresShowTheirMessageAndLeaveThePanesAsTheyWere) {
  const Tables expected = SampleTables();
  OpenFile(SampleDir / "cam1.txt");

  // A typed name of a file that does not exist: the load fails, the input pane stays empty.
  const fs::path missing = dir / "nothing.txt";
  OpenFile(missing);
  ASSERT_EQ(dialogs.boxes.size(), 1U);
  EXPECT_EQ(dialogs.boxes[0].Text, "Cannot open file " + missing.string() + ".");
  EXPECT_EQ(form->memo1->Lines->Text(), "");
  EXPECT_TRUE(PanesShow(*form, expected));

  // A folder that does not exist: no .OPN, so no .CLS either.
  SaveFiles(dir / "no-such-folder" / "out");
  ASSERT_EQ(dialogs.boxes.size(), 2U);
  EXPECT_EQ(dialogs.boxes[1].Text,
            "Cannot create file " + (dir / "no-such-folder" / "out.OPN").string() + ".");
  EXPECT_TRUE(fs::is_empty(dir));

  // The .CLS name is taken by a folder: the .OPN written just before stays whole, the old
  // one it replaced is gone, and the folder is untouched.
  WriteBytes(dir / "out.OPN", "old\r\n");
  fs::create_directory(dir / "out.CLS");
  SaveFiles(dir / "out");
  ASSERT_EQ(dialogs.boxes.size(), 3U);
  EXPECT_EQ(dialogs.boxes[2].Text, "Cannot create file " + (dir / "out.CLS").string() + ".");
  EXPECT_TRUE(SameText(ReadBytes(dir / "out.OPN"), expected.opening));
  EXPECT_TRUE(fs::is_directory(dir / "out.CLS"));
  EXPECT_TRUE(fs::is_empty(dir / "out.CLS"));

  SaveS96(dir / "no-such-folder" / "t");
  ASSERT_EQ(dialogs.boxes.size(), 4U);
  EXPECT_EQ(dialogs.boxes[3].Text,
            "Cannot create file " + (dir / "no-such-folder" / "t.S96").string() + ".");
  for (const auto& box : dialogs.boxes) EXPECT_EQ(box.Caption, "Tarvek lift conversion");
}

TEST_F(CommandsTest, EditsToAResultPaneAreSavedAsTyped) {
  WriteBytes(dir / "small.txt", "0\n1\n3\n2\n0\n");
  OpenFile(dir / "small.txt");
  QPlainTextEdit* pane = form->memo2->Pane();
  pane->moveCursor(QTextCursor::End);
  QTest::keyClicks(pane, "9,75 x");
  QTest::keyClick(pane, Qt::Key_Return);
  pane->moveCursor(QTextCursor::Start);
  QTest::keyClick(pane, Qt::Key_Delete);

  SaveFiles(dir / "edited");
  EXPECT_EQ(ReadBytes(dir / "edited.OPN"), ".0000000000\r\n1.0000000000\r\n9,75 x\r\n");

  // The user took away the last line break: the file ends without one.
  QPlainTextEdit* closing = form->memo3->Pane();
  closing->moveCursor(QTextCursor::End);
  QTest::keyClick(closing, Qt::Key_Backspace);
  SaveFiles(dir / "edited");
  EXPECT_EQ(ReadBytes(dir / "edited.CLS"), "3.0000000000\r\n2.0000000000\r\n0.0000000000");
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(CommandsTest, EditsToTheInputPaneChangeNothing) {
  WriteBytes(dir / "small.txt", "0\n1\n3\n2\n0\n");
  OpenFile(dir / "small.txt");
  const std::string opening = form->memo2->Lines->Text();
  const std::string s96 = form->s96memo->Lines->Text();

  QPlainTextEdit* input = form->memo1->Pane();
  input->moveCursor(QTextCursor::Start);
  QTest::keyClicks(input, "7");
  EXPECT_EQ(form->memo1->Lines->Text(), "70\r\n1\r\n3\r\n2\r\n0\r\n");
  SaveFiles(dir / "out");
  SaveS96(dir / "out");
  EXPECT_TRUE(SameText(ReadBytes(dir / "out.OPN"), opening));
  EXPECT_TRUE(SameText(ReadBytes(dir / "out.S96"), s96));
}

TEST_F(CommandsTest, SavesBeforeAnyOpenWriteEmptyFiles) {
  SaveFiles(dir / "empty");
  SaveS96(dir / "empty");
  for (const char* suffix : {".OPN", ".CLS", ".S96"}) {
    const fs::path file = dir / ("empty" + std::string(suffix));
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(fs::file_size(file), 0U) << file;
  }
}

TEST_F(CommandsTest, TheUsersDecimalSymbolReadsTheLines) {
  WriteBytes(dir / "comma.txt", "0\n1,5\n3\n2,25\n0\n");
  const char before = DecimalSeparator();
  SetDecimalSeparator(',');
  OpenFile(dir / "comma.txt");
  SetDecimalSeparator(before);
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(form->memo2->Lines->Text(), "3.0000000000\r\n1.5000000000\r\n");

  // Under "." the same file fails on its second line.
  OpenFile(dir / "comma.txt");
  ASSERT_EQ(dialogs.boxes.size(), 1U);
  EXPECT_EQ(dialogs.boxes[0].Text, "'1,5' is not a valid floating point value.");
}

}  // namespace
}  // namespace liftconv
