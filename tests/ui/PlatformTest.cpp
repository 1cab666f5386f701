// The stand-in platform: the error box text, the dialogs' setup, the panes' 8-bit text, and the
// edge that keeps exceptions out of Qt's event loop.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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
#include <QTextDocument>
#include <QTextLayout>

#include "core/Errors.h"
#include "files/DecimalSymbol.h"
#include "liftconv/Version.h"
#include "names/Names.h"
#include "platform/Dialogs.h"
#include "platform/FormatSettings.h"
#include "platform/Forms.h"
#include "platform/internal/ErrorBox.h"
#include "tests/support/GermanLocale.h"
#include "tests/ui/UiFixture.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;

// The rule looks at the last byte alone: a byte at or below '.' (0x2E) suppresses the added full
// stop. So ")" (0x29) and "\n" add nothing, while "/" (0x2F), one above, does. An empty message
// has no last byte and stays empty. The two "caf" rows need the byte compared as unsigned: as a
// signed char, 0xE9 would be negative and lose its full stop.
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

// The choice is made for the message as a whole. In the second text 0xE9 opens a multi-byte UTF-8
// sequence that the quote after it cannot continue, so the text is invalid UTF-8 and each byte is
// read as one Latin-1 character.
TEST(ErrorBoxTextTest, MessageBytesShowAsUtf8WhereValidElseLatin1) {
  EXPECT_EQ(MessageToQString("caf\xC3\xA9"), QStringLiteral(u"caf\u00E9"));
  EXPECT_EQ(MessageToQString("'caf\xE9' is"), QStringLiteral(u"'caf\u00E9' is"));
}

TEST(DialogsTest, FiltersInQtForm) {
  EXPECT_EQ(QtFilter("Cam Text Files|*.txt"), "Cam Text Files (*.txt)");
  EXPECT_EQ(QtFilter("S96 Text Files|*.S96"), "S96 Text Files (*.S96)");
  // Captions and patterns alternate between the bars: ";" between patterns becomes a space, and
  // ";;" separates one caption-and-patterns pair from the next.
  EXPECT_EQ(QtFilter("Lift|*.txt;*.dat|All|*"), "Lift (*.txt *.dat);;All (*)");
  EXPECT_EQ(QtFilter(""), "");
}

TEST(DialogsTest, FileDialogsAskNothingAndAddNothing) {
  for (const FileDialogKind kind : {FileDialogKind::Open, FileDialogKind::Save}) {
    QFileDialog dialog;
    // The dialog is configured but never shown, so the test reads its options back without
    // blocking in a modal loop.
    ConfigureFileDialog(dialog, {kind, "Cam Text Files (*.txt)", "/tmp/cam1.txt"});
    EXPECT_EQ(dialog.acceptMode(),
              kind == FileDialogKind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // AnyFile also accepts the name of a file that does not exist, for opening as well as for
    // saving, so the dialog itself does not turn such a name away.
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog.testOption(QFileDialog::HideNameFilterDetails));
    EXPECT_FALSE(dialog.testOption(QFileDialog::ReadOnly));
    // With no default suffix a name typed without an extension is returned as typed.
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
  // Under Qt's default, AutoText, the "<b>" in this message could be taken for markup and vanish;
  // plain text keeps quoted input visible character for character.
  EXPECT_EQ(box.textFormat(), Qt::PlainText);
}

using PaneTest = WindowTest;

TEST_F(PaneTest, EveryByteRoundTripsThroughAPane) {
  std::string bytes;
  // Zero is left out of the range. The counter is an int because a char could not count up to 256
  // and the loop would not end.
  for (int b = 1; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  bytes += "\n\xA0\xA0 end\r";  // non-breaking spaces stay what they are
  WriteBytes(dir / "bytes.txt", bytes);
  TStrings& lines = *form->memo1->Lines;
  lines.LoadFromFile((dir / "bytes.txt").string());
  // The expected value is MakePaneText(bytes) and not the raw bytes, because the text contains
  // lone CR and LF bytes, and a pane holds its line breaks in one form.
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
  // Lets the pending show and resize events run, so that the document is laid out at the pane's
  // real width before its wrapped rows are counted.
  QApplication::processEvents();
  // The wide line does wrap on the screen...
  EXPECT_GT(pane->document()->firstBlock().layout()->lineCount(), 1);
  // ...and still reads as one line.
  ASSERT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines[0], wide);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "1");

  lines.Clear();
  // A cleared Qt document still has one empty block, so the count cannot simply be the number of
  // blocks.
  EXPECT_EQ(lines.Count(), 0);
  lines.Add("a");
  lines.Add("");
  // Each Add ends its line with CR LF, which is how an added empty line still counts: "a\r\n" and
  // "\r\n" make two lines, and the last break opens no third.
  EXPECT_EQ(lines.Text(), "a\r\n\r\n");
  EXPECT_EQ(lines.Count(), 2);
  lines.Add("b");
  EXPECT_EQ(lines.Count(), 3);
  EXPECT_EQ(pane->toPlainText(), "a\n\nb\n");
}

TEST_F(PaneTest, TypedOrPastedTextWithoutAn8BitFormBecomesAQuestionMark) {
  QPlainTextEdit* pane = form->memo2->Pane();
  QTest::keyClicks(pane, "1");
  // The character travels in the event's text, so the key code is immaterial. U+20AC lies outside
  // Latin-1 and must turn into "?", while U+00E9 below fits in one byte and must stay.
  QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral(u"\u20AC"));
  QApplication::sendEvent(pane, &euro);
  QKeyEvent eAcute(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral(u"\u00E9"));
  QApplication::sendEvent(pane, &eAcute);
  // On the screen at once, not only in the saved file.
  EXPECT_EQ(pane->toPlainText(), QStringLiteral(u"1?\u00E9"));
  // In a Qt text edit Shift+Return inserts the line separator U+2028 instead of a new paragraph;
  // it too must count as a line break and not become "?".
  QTest::keyClick(pane, Qt::Key_Return, Qt::ShiftModifier);

  // Three conversions in one paste: the alpha becomes "?", U+2028 becomes a line break, and CR LF
  // becomes one break, not two.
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
  // QWidget::focusWidget gives the window's own focus child, so the check holds even if the window
  // is not the active one.
  EXPECT_EQ(form->Window()->focusWidget(), form->Button1->Widget());
}

// A window of one button, for what happens at the edge of its click handler.
constexpr std::array<ComponentDescription, 1> OneButton{{
    {"Button1", ComponentKind::Button, 8, 8, 75, 25, "Go", 0, TScrollStyle::ssNone, "Go"},
}};
// The button's click names the method "Go", so a form built from this description has to supply a
// method of that name.
constexpr FormDescription OneButtonForm{"Edge", 0, 0, 200, 100, "MS Sans Serif", 8, OneButton};

class EdgeForm : public TForm {
 public:
  // The base class is constructed before go_, so the lambda captures `this` and reads go_ at the
  // click; calling the method during TForm's construction would use an uninitialised member.
  explicit EdgeForm(std::function<void()> go)
      : TForm(OneButtonForm, std::array<FormMethod, 1>{{{"Go", [this](TObject*) { go_(); }}}}),
        go_(std::move(go)) {}
  TButton* Button() const { return Component<TButton>("Button1"); }

 private:
  std::function<void()> go_;
};

// The edge of a click handler and the program's last-resort catch clauses (ReportFailure) show
// every failure the same way.
TEST(EventEdgeTest, AnythingThrownByAHandlerEndsInTheErrorBox) {
  struct Case {
    std::function<void()> handler;
    // Null means that no box may appear, whereas "" means a box with empty text, as for a thrown
    // int, which carries no message.
    const char* shown;
  };
  // what the handler throws                                               the box text
  const Case cases[] = {
      {[] { throw EFOpenError("Cannot open file x"); }, "Cannot open file x."},
      {[] { throw std::bad_alloc(); }, "Out of memory."},
      {[] { throw std::logic_error("no such component"); }, "no such component."},
      {[] { throw 42; }, ""},
      {[] {}, nullptr},
  };
  for (const Case& c : cases) {
    for (const bool atTheEntry : {false, true}) {
      SCOPED_TRACE(atTheEntry ? "at the entry" : "at the edge");
      // Made anew for each pass, so the box count starts at zero and boxes[0] belongs to this
      // failure.
      ScriptedDialogs dialogs;
      if (atTheEntry) {
        try {
          c.handler();
        } catch (...) {
          // std::current_exception returns the exception only while it is being handled, so it has
          // to be called inside the catch clause.
          ReportFailure(std::current_exception());
        }
      } else {
        EdgeForm form(c.handler);
        form.Button()->Button()->click();
      }
      if (c.shown == nullptr) {
        EXPECT_TRUE(dialogs.boxes.empty());
        continue;
      }
      ASSERT_EQ(dialogs.boxes.size(), 1U);
      EXPECT_EQ(dialogs.boxes[0].Text, c.shown);
      EXPECT_EQ(dialogs.boxes[0].Caption, "Tarvek lift conversion");
    }
  }
}

TEST(EventEdgeTest, AddsBeforeAFailureReachTheScreen) {
  ScriptedDialogs dialogs;
  QPlainTextEdit* pane = nullptr;
  std::unique_ptr<TMemo> memo;
  // The handler captures `memo` by reference while it is still null: the memo needs the form's
  // canvas, so it can be created only after the form. The click must therefore come after that
  // assignment.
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

TEST(FormTest, AnOnClickWithoutItsMethodFailsAtCreation) {
  try {
    // No methods are passed, so the constructor itself must throw; the mismatch shows when the
    // form is created and not at the first click.
    const TForm form(OneButtonForm);
    ADD_FAILURE() << "a form whose button names a missing method was created";
  } catch (const std::logic_error& failure) {
    EXPECT_STREQ(failure.what(), "The form has no method Go for the OnClick of Button1");
  }
}

TEST_F(PaneTest, AnUpdateReachesTheScreenInOneStepAtItsEnd) {
  TStrings& lines = *form->memo2->Lines;
  QPlainTextEdit* pane = form->memo2->Pane();
  int changes = 0;
  QObject::connect(pane->document(), &QTextDocument::contentsChanged, [&changes] { ++changes; });
  lines.Add("a");  // outside an update: on the screen at once
  EXPECT_EQ(pane->toPlainText(), "a\n");
  EXPECT_EQ(changes, 1);

  // Traced by depth: 1 here, 2 at the nested BeginUpdate, back to 1 at the first EndUpdate, so "d"
  // is still held back. The second EndUpdate reaches 0 and puts b, c and d on the screen as one
  // change, which takes `changes` from 1 to 2.
  lines.BeginUpdate();
  lines.Add("b");
  lines.BeginUpdate();  // updates nest
  lines.Add("c");
  lines.EndUpdate();
  lines.Add("d");
  EXPECT_EQ(pane->toPlainText(), "a\n");
  EXPECT_EQ(changes, 1);
  lines.EndUpdate();
  EXPECT_EQ(pane->toPlainText(), "a\nb\nc\nd\n");
  EXPECT_EQ(changes, 2);

  // A read during an update sees every line added so far, and the update goes on.
  lines.BeginUpdate();
  lines.Add("e");
  // Four lines are on the screen and "e" is pending, so the count is 5 and "e" has index 4.
  EXPECT_EQ(lines.Count(), 5);
  EXPECT_EQ(lines[4], "e");
  lines.Add("f");
  lines.EndUpdate();
  EXPECT_EQ(lines.Text(), "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
  lines.EndUpdate();  // one too many changes nothing
  EXPECT_EQ(lines.Count(), 6);
}

TEST(ApplicationTest, CarriesTheProgramVersion) {
  EXPECT_EQ(QApplication::applicationVersion(), ProgramVersion);
}

// The window takes its decimal symbol from the converter's own source, UserDecimalSymbol, at
// start and again on every locale change: "," under a German locale.
TEST(FormatSettingsTest, ALocaleChangeReadsTheUsersDecimalSymbol) {
  const testing::GermanLocale german;
  // The skip comes before any variable is changed, so it leaves nothing to restore.
  if (!german.Available()) GTEST_SKIP() << "cannot compile a de_DE locale here";
  const char* const variables[] = {"LOCPATH", "LC_ALL", "LC_NUMERIC", "LANG"};
  std::vector<std::optional<std::string>> saved;
  for (const char* name : variables) {
    const char* value = std::getenv(name);
    // The value is copied because a later setenv may invalidate the pointer from getenv; nullopt
    // keeps an unset variable apart from one set to an empty string.
    saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }
  ::setenv("LOCPATH", german.Path().c_str(), 1);
  struct Case {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    char symbol;
  };
  // LC_ALL          LC_NUMERIC      LANG            symbol
  const Case cases[] = {
      {"de_DE.UTF-8", "C", "C", ','},
      {"", "de_DE.UTF-8", "C", ','},
      {"", "", "de_DE.UTF-8", ','},
      {"C", "de_DE.UTF-8", "de_DE.UTF-8", '.'},
      {"", "", "", '.'},
  };
  // The rows follow the POSIX order: LC_ALL beats LC_NUMERIC, which beats LANG, and an empty value
  // counts as unset. So "C" in LC_ALL gives '.' although both others are German.
  for (const Case& c : cases) {
    ::setenv("LC_ALL", c.lcAll, 1);
    ::setenv("LC_NUMERIC", c.lcNumeric, 1);
    ::setenv("LANG", c.lang, 1);
    // No row expects '#', so a symbol that the event failed to refresh shows up as a mismatch
    // instead of passing on the previous row's value.
    SetDecimalSeparator('#');
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
    EXPECT_EQ(DecimalSeparator(), c.symbol) << c.lcAll << " " << c.lcNumeric << " " << c.lang;
  }
  for (std::size_t i = 0; i < std::size(variables); ++i) {
    if (saved[i])
      ::setenv(variables[i], saved[i]->c_str(), 1);
    else
      ::unsetenv(variables[i]);
  }
  // Must follow the restoring loop, since the symbol is read from the environment; earlier, it
  // would carry the last row's setting into later tests.
  SetDecimalSeparator(UserDecimalSymbol());
}

}  // namespace
}  // namespace liftconv

// glibc keeps the LOCPATH list of a locale that it loaded (the German one above) for the life of
// the process; a leak-checking run must not count that as the program's.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer looks this function up by name, hence the C linkage, and ignores leaks whose
  // allocation stack has a function matching the pattern.
  return "leak:__argz_add_sep\n";
}
