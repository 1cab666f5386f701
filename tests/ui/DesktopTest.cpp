// The window as a desktop program: a file named on the command line or dropped onto the window,
// Enter on a focused button, a busy cursor during long work, the dialogs and the error box on
// the screen, and what a failed start-up says.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>
#include <QUrl>

#include "liftconv/Version.h"
#include "platform/UserDialogs.h"
#include "platform/internal/EventEdge.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"
#include "tests/ui/UiFixture.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;

using DesktopTest = WindowTest;

void ExpectSampleOpened(const TForm1& form, const fs::path& file) {
  EXPECT_TRUE(SameText(form.memo1->Lines->Text(), ReadBytes(SampleDir / "cam1.txt")));
  EXPECT_TRUE(PanesShow(form, SampleTables()));
  // The open dialog offers it next, as after "Open File".
  EXPECT_EQ(form.open1->FileName, file.string());
}

TEST_F(DesktopTest, OpenLiftFileDoesWhatOpenFileDoesAfterItsDialog) {
  form->OpenLiftFile((SampleDir / "cam1.txt").string());
  EXPECT_TRUE(dialogs.requests.empty());
  ExpectSampleOpened(*form, SampleDir / "cam1.txt");

  // A file that fails leaves the input pane empty and the tables as they were.
  const fs::path missing = dir / "missing.txt";
  RunAtEventEdge([&] { form->OpenLiftFile(missing.string()); });
  ASSERT_EQ(dialogs.boxes.size(), 1U);
  EXPECT_EQ(dialogs.boxes[0].Text, "Cannot open file " + missing.string() + ".");
  EXPECT_EQ(form->memo1->Lines->Text(), "");
  EXPECT_TRUE(PanesShow(*form, SampleTables()));
}

// A drag from a file manager: the file's URL, and its name as text as many of them add.
QMimeData* FileDrag(const fs::path& file) {
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
  data->setText(QString::fromStdString(file.string()));
  return data;
}

// Drags `data` onto `target` and drops it there; true when the target took the drag.
bool DragAndDrop(QWidget* target, QMimeData* data) {
  const QPoint middle = target->rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(middle), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

TEST_F(DesktopTest, AFileDroppedOntoThePanesOrTheWindowIsOpened) {
  const fs::path sample = SampleDir / "cam1.txt";
  QWidget* targets[] = {form->memo2->Pane()->viewport(), form->memo1->Pane()->viewport(),
                        form->Canvas(), form->Label4->Widget()};
  for (QWidget* target : targets) {
    form->memo1->Lines->Clear();
    form->memo2->Lines->Clear();
    std::unique_ptr<QMimeData> data(FileDrag(sample));
    EXPECT_TRUE(DragAndDrop(target, data.get())) << target->objectName().toStdString();
    ExpectSampleOpened(*form, sample);
  }
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(DesktopTest, TextDraggedBetweenPanesIsStillText) {
  QMimeData text;
  text.setText(QStringLiteral("1.5"));
  EXPECT_TRUE(DragAndDrop(form->memo2->Pane()->viewport(), &text));
  EXPECT_EQ(form->memo2->Lines->Text(), "1.5");
  EXPECT_EQ(form->memo1->Lines->Text(), "");
}

TEST_F(DesktopTest, EnterAndKeypadEnterPressTheFocusedButton) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Case keys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
  std::size_t asked = 0;
  for (TButton* button : {form->Button1, form->Button2, form->Button3}) {
    for (const Case& key : keys) {
      button->Widget()->setFocus();
      dialogs.Cancel();
      QTest::keyClick(button->Widget(), key.key, key.modifiers);
      EXPECT_EQ(dialogs.requests.size(), ++asked) << button->Name << " key " << key.key;
    }
  }
  // Enter in a pane still breaks the line and presses nothing.
  QTest::keyClick(form->memo2->Pane(), Qt::Key_Return);
  EXPECT_EQ(dialogs.requests.size(), asked);
  EXPECT_EQ(form->memo2->Lines->Text(), "\r\n");
}

TEST_F(DesktopTest, LongWorkShowsABusyCursorOnARepaintedWindow) {
  int paintsAfterDialog = -1;
  int paints = 0;
  struct PaintCounter final : QObject {
    explicit PaintCounter(int& count) : count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++count_;
      return false;
    }
    int& count_;
  } counter(paints);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
  QApplication::processEvents();
  qApp->installEventFilter(&counter);

  // What the load sees: the cursor, and the paints since the dialog answered.
  std::optional<Qt::CursorShape> cursorDuringLoad;
  QObject::connect(form->memo1->Pane()->document(), &QTextDocument::contentsChanged,
                   form->memo1->Pane(), [&] {
                     if (form->memo1->Pane()->document()->isEmpty()) return;
                     const QCursor* cursor = QApplication::overrideCursor();
                     cursorDuringLoad = cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
                     paintsAfterDialog = paints;
                   });
  dialogs.Choose((SampleDir / "cam1.txt").string());
  dialogs.onAnswer = [&] { paints = 0; };
  Click(form->Button1);
  ASSERT_TRUE(cursorDuringLoad.has_value());
  EXPECT_EQ(*cursorDuringLoad, Qt::WaitCursor);
  EXPECT_GT(paintsAfterDialog, 0) << "the window was not repainted before the load";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor outlived the command";

  // A failure gives the cursor back before its box opens.
  std::optional<bool> busyAtBox;
  dialogs.onBox = [&] { busyAtBox = QApplication::overrideCursor() != nullptr; };
  OpenFile(dir / "missing.txt");
  ASSERT_TRUE(busyAtBox.has_value());
  EXPECT_FALSE(*busyAtBox);
  qApp->removeEventFilter(&counter);
}

TEST(QtDialogsTest, ALongMessageWrapsInsideTheScreen) {
  QMainWindow owner;
  owner.setGeometry(265, 291, 683, 538);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  const std::string line(600, 'a');
  QMessageBox box(&owner);
  ConfigureErrorBox(box, "Tarvek lift conversion",
                    "'" + line + "' is not a valid floating point value.");
  box.setWindowModality(Qt::NonModal);
  box.show();
  QApplication::processEvents();
  const QRect screen = box.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(box.frameGeometry()))
      << "box " << box.frameGeometry().x() << "," << box.frameGeometry().width();
  EXPECT_LE(box.width(), screen.width() * 2 / 3);
  // The label shows the whole text in its lines: nothing is cut at its right edge.
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->wordWrap());
  EXPECT_LE(label->minimumSizeHint().width(), label->width());
  EXPECT_GE(label->height(), label->heightForWidth(label->width()));
  // The text reads as it was, apart from the invisible places to break.
  EXPECT_EQ(label->text().remove(QChar(0x200B)),
            QString::fromStdString("'" + line + "' is not a valid floating point value."));
}

// A folder of two lift files, and Qt's file dialog set up as the window sets it up, showing it.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt's dialog keeps its column widths and last folder in the user's settings; each test
    // starts from none.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(temp / "settings"));
    fs::create_directory(folder);
    WriteBytes(folder / "cam1.txt", "1\r\n");
    WriteBytes(folder / "cam2.txt", "2\r\n");
  }

  // The dialog, shown and with its folder listed.
  // Shows `dialog` in the folder, offering no name: as it opens in the current folder.
  void Show(QFileDialog& dialog) {
    ConfigureFileDialog(dialog, {FileDialogKind::Open, "Cam Text Files (*.txt)", ""});
    dialog.setDirectory(QString::fromStdString(folder.string()));
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 2; }));
    QTest::qWait(200);
  }

  liftconv::testing::TempFolder temp;
  fs::path folder = temp.Path() / "lifts";
};

TEST_F(FileDialogTest, AFullPathTypedInTheShownFolderIsAccepted) {
  QFileDialog dialog;
  Show(dialog);
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  name->setFocus();
  const QString typed = QString::fromStdString((folder / "cam2.txt").string());
  QTest::keyClicks(name, typed);
  // The dialog's list follows the typed name as its folder's listing comes in.
  QTest::qWait(400);
  QPushButton* open = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                          ->button(QDialogButtonBox::Open);
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->isEnabled());
  open->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_FALSE(dialog.selectedFiles().isEmpty());
  EXPECT_EQ(dialog.selectedFiles().front(), typed);
}

// Qt greys out the accept button whenever its own checks of the name and the list's selection
// fail (an empty name is the simplest); the window's dialogs keep it enabled, so that every name
// typed reaches the load, which reports what is wrong with it.
TEST_F(FileDialogTest, TheAcceptButtonNeverGreysOut) {
  QFileDialog dialog;
  Show(dialog);
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  QPushButton* open = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                          ->button(QDialogButtonBox::Open);
  ASSERT_NE(open, nullptr);
  for (const std::string& typed :
       {std::string(), folder.string(), (folder / "cam1.txt").string(), std::string()}) {
    SCOPED_TRACE(typed);
    name->setText(QString::fromStdString(typed));
    QApplication::processEvents();
    EXPECT_TRUE(open->isEnabled());
  }
}

TEST_F(FileDialogTest, ColumnsAreWideEnoughForTheirTexts) {
  QFileDialog dialog;
  Show(dialog);
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  QApplication::processEvents();
  const QModelIndex file = view->model()->index(0, 0, view->rootIndex());
  const QFontMetrics metrics = view->fontMetrics();
  // size, type, date modified
  for (int column = 1; column <= 3; ++column) {
    const QString text = file.siblingAtColumn(column).data().toString();
    EXPECT_GE(view->header()->sectionSize(column), metrics.horizontalAdvance(text) + 12)
        << "column " << column << ": " << text.toStdString();
  }
  EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.geometry()));
}

TEST_F(DesktopTest, AFileTheUserMayNotReadIsReportedByTheLoad) {
  if (::geteuid() == 0) {
    EXPECT_TRUE(testing::CurrentTestPassesAsNobody());
    return;
  }
  const fs::path locked = dir / "locked.txt";
  WriteBytes(locked, "1\r\n");
  ::chmod(locked.c_str(), 0);
  OpenFile(locked);
  ASSERT_EQ(dialogs.boxes.size(), 1U);
  EXPECT_EQ(dialogs.boxes[0].Text, "Cannot open file " + locked.string() + ".");
  EXPECT_EQ(form->memo1->Lines->Text(), "");
}

// The program itself, started as the desktop starts it.
QProcess::ExitStatus RunProgram(QProcess& program, const QStringList& arguments,
                                const QProcessEnvironment& environment) {
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(LIFTCONV_GUI_PROGRAM), arguments);
  EXPECT_TRUE(program.waitForFinished(30000));
  return program.exitStatus();
}

// Dark pixels of text inside the S96 pane of a picture of the window.
int TextInS96Pane(const QImage& picture) {
  int dark = 0;
  for (int y = 40; y < 440; ++y)
    for (int x = 520; x < 630; ++x)
      if (qGray(picture.pixel(x, y)) < 100) ++dark;
  return dark;
}

TEST(ProgramTest, AFileOnTheCommandLineIsOpenedAtStart) {
  liftconv::testing::TempFolder temp;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  const QString withFile = QString::fromStdString(temp / "with.png");
  const QString withoutFile = QString::fromStdString(temp / "without.png");

  QProcess opened;
  environment.insert("LIFTCONV_GUI_PICTURE", withFile);
  ASSERT_EQ(
      RunProgram(opened, {QString::fromStdString((SampleDir / "cam1.txt").string())}, environment),
      QProcess::NormalExit);
  EXPECT_EQ(opened.exitCode(), 0) << opened.readAllStandardError().toStdString();
  QProcess empty;
  environment.insert("LIFTCONV_GUI_PICTURE", withoutFile);
  ASSERT_EQ(RunProgram(empty, {}, environment), QProcess::NormalExit);
  EXPECT_EQ(empty.exitCode(), 0);

  EXPECT_GT(TextInS96Pane(QImage(withFile)), 500);
  EXPECT_EQ(TextInS96Pane(QImage(withoutFile)), 0);
}

TEST(ProgramTest, UsageVersionAndBadArguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  struct Case {
    QStringList arguments;
    int status;
    std::string says;
  };
  // arguments            status  what it writes
  const Case cases[] = {
      {{"--version"}, 0, std::string("liftconv-gui ") + ProgramVersion},
      {{"--help"}, 0, "Usage: liftconv-gui [FILE]"},
      {{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
      {{"a.txt", "b.txt"}, 2, "one lift file at a time"},
  };
  for (const Case& c : cases) {
    QProcess program;
    ASSERT_EQ(RunProgram(program, c.arguments, environment), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.status) << c.says;
    const QByteArray said = program.readAllStandardOutput() + program.readAllStandardError();
    EXPECT_TRUE(said.contains(c.says.c_str())) << said.toStdString();
  }
}

TEST(ProgramTest, AStartUpFailureNamesTheDisplay) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("DISPLAY", ":9876");
  QProcess program;
  ASSERT_EQ(RunProgram(program, {}, environment), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  const QByteArray said = program.readAllStandardError();
  EXPECT_TRUE(said.contains("liftconv-gui: cannot open the X display \":9876\" named by DISPLAY"))
      << said.toStdString();
  EXPECT_FALSE(said.contains("Reinstalling")) << said.toStdString();
}

}  // namespace
}  // namespace liftconv
