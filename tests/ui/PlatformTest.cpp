// The stand-in platform: the error box text, the dialogs' setup, the panes' 8-bit text, and the
// edge that keeps exceptions out of Qt's event loop.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <new>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "platform/Dialogs.h"
#include "platform/internal/ErrorBox.h"
#include "core/Errors.h"
#include "platform/FormatSettings.h"
#include "platform/Forms.h"
#include "files/PaneText.h"
#include "tests/ui/UiFixture.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;

TEST(ErrorBoxTextTest, FullStopUnlessTheMessageEndsInAFullStopOrBelow) {
  struct Case {
    const char* message;
    const char* shown;
  };
  // message                         shown in the box
  const Case cases[] = {
      {"Out of memory", "Out of memory."},
      {"Stream write error", "Stream write error."},
      {"Done.", "Done."},
      {"", ""},
      {"(3)", "(3)"},
      {"it's '", "it's '"},
      {"a,", "a,"},
      {"a-", "a-"},
      {"a ", "a "},
      {"a\n", "a\n"},
      {"a!", "a!"},
      {"1", "1."},
      {"why?", "why?."},
      {"at:", "at:."},
      {"/", "/."},
      {"caf\xE9", "caf\xE9."},
      {"caf\xC3\xA9", "caf\xC3\xA9."},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

TEST(ErrorBoxTextTest, MessageBytesShowAsUtf8WhereValidElseLatin1) {
  EXPECT_EQ(MessageToQString("caf\xC3\xA9"), QStringLiteral(u"caf\u00E9"));
  EXPECT_EQ(MessageToQString("'caf\xE9' is"), QStringLiteral(u"'caf\u00E9' is"));
}

TEST(DialogsTest, FiltersInQtForm) {
  EXPECT_EQ(QtFilter("Cam Text Files|*.txt"), "Cam Text Files (*.txt)");
  EXPECT_EQ(QtFilter("S96 Text Files|*.S96"), "S96 Text Files (*.S96)");
  EXPECT_EQ(QtFilter("Lift|*.txt;*.dat|All|*"), "Lift (*.txt *.dat);;All (*)");
  EXPECT_EQ(QtFilter(""), "");
}

TEST(DialogsTest, FileDialogsAskNothingAndAddNothing) {
  for (const FileDialogKind kind : {FileDialogKind::Open, FileDialogKind::Save}) {
    QFileDialog dialog;
    ConfigureFileDialog(dialog, {kind, "Cam Text Files (*.txt)", "/tmp/cam1.txt"});
    EXPECT_EQ(dialog.acceptMode(),
              kind == FileDialogKind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog.testOption(QFileDialog::HideNameFilterDetails));
    EXPECT_FALSE(dialog.testOption(QFileDialog::ReadOnly));
    EXPECT_TRUE(dialog.defaultSuffix().isEmpty());
    EXPECT_EQ(dialog.nameFilters(), QStringList{"Cam Text Files (*.txt)"});
    EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog.directory().absolutePath(), "/tmp");
  }
}

TEST(DialogsTest, ErrorBoxIsCriticalWithOnlyOkAndPlainText) {
  QMessageBox box;
  ConfigureErrorBox(box, "Tarvek lift conversion", "'<b>1</b>' is not a valid value.");
  EXPECT_EQ(box.icon(), QMessageBox::Critical);
  EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
  EXPECT_EQ(box.windowTitle(), "Tarvek lift conversion");
  EXPECT_EQ(box.text(), "'<b>1</b>' is not a valid value.");
  EXPECT_EQ(box.textFormat(), Qt::PlainText);
}

using PaneTest = WindowTest;

TEST_F(PaneTest, EveryByteRoundTripsThroughAPane) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  bytes += "\n\xA0\xA0 end\r";  // non-breaking spaces stay what they are
  WriteBytes(dir / "bytes.txt", bytes);
  TStrings& lines = *form->memo1->Lines;
  lines.LoadFromFile((dir / "bytes.txt").string());
  EXPECT_EQ(lines.Text(), MakePaneText(bytes));
  lines.SaveToFile((dir / "copy").string());
  EXPECT_EQ(ReadBytes(dir / "copy"), MakePaneText(bytes));
}

TEST_F(PaneTest, LinesAreLogicalLinesHoweverThePaneWraps) {
  const std::string wide(400, '7');
  WriteBytes(dir / "wide.txt", wide + "\r\n\r\n1\r\n");
  TStrings& lines = *form->memo1->Lines;
  lines.LoadFromFile((dir / "wide.txt").string());
  QPlainTextEdit* pane = form->memo1->Pane();
  QApplication::processEvents();
  // The wide line does wrap on the screen...
  EXPECT_GT(pane->document()->firstBlock().layout()->lineCount(), 1);
  // ...and still reads as one line.
  ASSERT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines[0], wide);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "1");

  lines.Clear();
  EXPECT_EQ(lines.Count(), 0);
  lines.Add("a");
  lines.Add("");
  EXPECT_EQ(lines.Text(), "a\r\n\r\n");
  EXPECT_EQ(lines.Count(), 2);
  lines.Add("b");
  EXPECT_EQ(lines.Count(), 3);
  EXPECT_EQ(pane->toPlainText(), "a\n\nb\n");
}

TEST_F(PaneTest, TypedOrPastedTextWithoutAn8BitFormBecomesAQuestionMark) {
  QPlainTextEdit* pane = form->memo2->Pane();
  QTest::keyClicks(pane, "1");
  QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral(u"\u20AC"));
  QApplication::sendEvent(pane, &euro);
  QKeyEvent eAcute(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral(u"\u00E9"));
  QApplication::sendEvent(pane, &eAcute);
  // On the screen at once, not only in the saved file.
  EXPECT_EQ(pane->toPlainText(), QStringLiteral(u"1?\u00E9"));
  QTest::keyClick(pane, Qt::Key_Return, Qt::ShiftModifier);

  QGuiApplication::clipboard()->setText(QStringLiteral(u"\u03B1b\u2028c\r\nd"));
  pane->paste();
  EXPECT_EQ(pane->toPlainText(), QStringLiteral(u"1?\u00E9\n?b\nc\nd"));
  EXPECT_EQ(form->memo2->Lines->Text(), "1?\xE9\r\n?b\r\nc\r\nd");
}

TEST_F(PaneTest, TabMovesTheFocusAndEnterBreaksTheLine) {
  QPlainTextEdit* pane = form->memo1->Pane();
  QTest::keyClicks(pane, "1");
  QTest::keyClick(pane, Qt::Key_Return);
  QTest::keyClicks(pane, "2");
  QTest::keyClick(pane, Qt::Key_Tab);
  EXPECT_EQ(form->memo1->Lines->Text(), "1\r\n2");
  EXPECT_EQ(form->Window()->focusWidget(), form->Button1->Widget());
}

// A window of one button, for what happens at the edge of its click handler.
constexpr std::array<ComponentDescription, 1> OneButton{{
    {"Button1", ComponentKind::Button, 8, 8, 75, 25, "Go", 0, TScrollStyle::ssNone, "Go"},
}};
constexpr FormDescription OneButtonForm{"Edge", 0, 0, 200, 100, "MS Sans Serif", 8, OneButton};

class EdgeForm : public TForm {
 public:
  explicit EdgeForm(std::function<void()> go) : TForm(OneButtonForm), go_(std::move(go)) {
    BindEvent("Go", [this](TObject*) { go_(); });
  }
  TButton* Button() const { return Component<TButton>("Button1"); }

 private:
  std::function<void()> go_;
};

TEST(EventEdgeTest, AnythingThrownByAHandlerEndsInTheErrorBox) {
  struct Case {
    std::function<void()> handler;
    const char* shown;
  };
  // what the handler throws                                               the box text
  const Case cases[] = {
      {[] { throw EFOpenError("Cannot open file x"); }, "Cannot open file x."},
      {[] { throw std::bad_alloc(); }, "Out of memory."},
      {[] { throw 42; }, ""},
      {[] {}, nullptr},
  };
  for (const Case& c : cases) {
    ScriptedDialogs dialogs;
    EdgeForm form(c.handler);
    form.Button()->Button()->click();
    if (c.shown == nullptr) {
      EXPECT_TRUE(dialogs.boxes.empty());
      continue;
    }
    ASSERT_EQ(dialogs.boxes.size(), 1U);
    EXPECT_EQ(dialogs.boxes[0].Text, c.shown);
    EXPECT_EQ(dialogs.boxes[0].Caption, "Tarvek lift conversion");
  }
}

TEST(EventEdgeTest, AddsBeforeAFailureReachTheScreen) {
  ScriptedDialogs dialogs;
  QPlainTextEdit* pane = nullptr;
  std::unique_ptr<TMemo> memo;
  EdgeForm form([&] {
    memo->Lines->Add("shown");
    throw Exception("stop");
  });
  memo = std::make_unique<TMemo>("memo", form.Canvas());
  pane = memo->Pane();
  form.Button()->Button()->click();
  EXPECT_EQ(pane->toPlainText(), "shown\n");
  EXPECT_EQ(dialogs.boxes.size(), 1U);
}

TEST(FormatSettingsTest, ALocaleChangeReadsTheDecimalSymbolAgain) {
  SetDecimalSeparator('#');
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(qApp, &change);
  EXPECT_EQ(DecimalSeparator(), SystemDecimalSeparator());
  EXPECT_NE(DecimalSeparator(), '#');
}

}  // namespace
}  // namespace liftconv
