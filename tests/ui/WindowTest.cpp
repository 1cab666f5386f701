// The window as it stands: its components, their places and captions, the tab order, the
// scrolling, the icon, and a picture of it after "Open File".
#include <QApplication>
#include <QColor>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include "liftconv/Version.h"
#include "tests/ui/UiFixture.h"

namespace liftconv {
namespace {

using LayoutTest = WindowTest;

// The fixture's SetUp has already created and shown a fresh form, so these are the values it opens
// with.
TEST_F(LayoutTest, WindowOpensAtItsStoredPlaceWithItsCaption) {
  QMainWindow* window = form->Window();
  EXPECT_EQ(window->windowTitle(), "Split Lift in two Files and to S96 format");
  // frameGeometry takes in the title bar and borders, so 683 by 538 is the outer size of the
  // window, not the area inside it.
  EXPECT_EQ(window->frameGeometry(), QRect(265, 291, 683, 538));
  // family() gives the family that was asked for, not the one Qt found, so this holds on a machine
  // without that font. The style hint is what steers Qt's choice of a substitute.
  EXPECT_EQ(window->font().family(), "MS Sans Serif");
  EXPECT_EQ(window->font().pointSize(), 8);
  EXPECT_EQ(window->font().styleHint(), QFont::SansSerif);
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_EQ(QApplication::applicationVersion(), ProgramVersion);
}

TEST_F(LayoutTest, ComponentsStandWhereTheyAreStored) {
  struct Row {
    TControl* control;
    QRect bounds;
    QString caption;
  };
  // control        left top width height   caption
  const Row rows[] = {
      {form->memo1, {8, 36, 125, 449}, ""},
      {form->Button1, {8, 4, 125, 25}, "Open File"},
      {form->Button2, {196, 452, 261, 25}, "Save Files"},
      {form->memo2, {196, 36, 121, 405}, ""},
      {form->memo3, {332, 36, 125, 409}, ""},
      {form->s96memo, {516, 36, 137, 409}, ""},
      {form->Button3, {516, 452, 137, 25}, "Save"},
  };
  // geometry() is relative to the parent widget, so the bounds mean something only together with
  // the check that the parent is the canvas.
  for (const Row& row : rows) {
    EXPECT_EQ(row.control->Widget()->geometry(), row.bounds) << row.control->Name;
    EXPECT_EQ(row.control->Widget()->parentWidget(), form->Canvas()) << row.control->Name;
    // The cast gives null for the memos, so captions are compared for the three buttons only and
    // the empty captions in the table are not used.
    if (auto* button = qobject_cast<QPushButton*>(row.control->Widget())) {
      EXPECT_EQ(button->text(), row.caption);
      EXPECT_FALSE(button->isDefault());
      EXPECT_TRUE(button->isEnabled());
    }
  }
  // Labels keep their place and size themselves to their caption in the window's font.
  struct LabelRow {
    TLabel* label;
    QPoint place;
    QString caption;
  };
  const LabelRow labels[] = {
      {form->Label1, {240, 20}, "OPN"},
      {form->Label2, {384, 20}, "CLS"},
      {form->Label3, {572, 12}, "S96"},
      {form->Label4, {220, 4}, "Opening side" + QString(27, u' ') + "Closing side "},
  };
  for (const LabelRow& row : labels) {
    EXPECT_EQ(row.label->Widget()->pos(), row.place) << row.label->Name;
    EXPECT_EQ(row.label->Label()->text(), row.caption) << row.label->Name;
    // The label's size depends on the font that the machine supplies, so it is compared with the
    // size hint instead of fixed numbers.
    EXPECT_EQ(row.label->Widget()->size(), row.label->Label()->sizeHint()) << row.label->Name;
  }
  // 12 characters of "Opening side", 27 spaces and 13 of "Closing side " with its trailing space
  // make 52.
  EXPECT_EQ(form->Label4->Label()->text().size(), 52);
  // The two tables above list 7 + 4 = 11 controls; this count also notices a component that
  // neither table names.
  EXPECT_EQ(form->Components().size(), 13U);
}

TEST_F(LayoutTest, PanesWrapScrollVerticallyAndStartEmpty) {
  for (TMemo* memo : {form->memo1, form->memo2, form->memo3, form->s96memo}) {
    QPlainTextEdit* pane = memo->Pane();
    EXPECT_EQ(pane->lineWrapMode(), QPlainTextEdit::WidgetWidth) << memo->Name;
    EXPECT_EQ(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << memo->Name;
    EXPECT_EQ(pane->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << memo->Name;
    EXPECT_FALSE(pane->isReadOnly()) << memo->Name;
    // Without this a pane would take Tab as text, and the walk through the controls would stop at
    // the first memo.
    EXPECT_TRUE(pane->tabChangesFocus()) << memo->Name;
    EXPECT_EQ(memo->Lines->Count(), 0) << memo->Name;
  }
}

TEST_F(LayoutTest, TabWalksTheControlsInTheirStoredOrder) {
  const std::vector<TControl*> order = {form->memo1, form->Button1, form->Button2, form->memo2,
                                        form->memo3, form->s96memo, form->Button3};
  // The window's own focusWidget() is asked, not the application's, because it names the child
  // holding the focus even when the window is not the active one.
  EXPECT_EQ(form->Window()->focusWidget(), form->memo1->Widget());
  for (std::size_t i = 1; i <= order.size(); ++i) {
    QTest::keyClick(form->Window()->focusWidget(), Qt::Key_Tab);
    // The remainder closes the circle: after the seventh Tab, i is 7 and 7 % 7 is 0, so the focus
    // must be back on memo1.
    EXPECT_EQ(form->Window()->focusWidget(), order[i % order.size()]->Widget())
        << "after Tab from " << order[i - 1]->Name;
  }
}

TEST_F(LayoutTest, ResizingMovesNothingAndASmallWindowScrolls) {
  QMainWindow* window = form->Window();
  const QRect memo3 = form->memo3->Widget()->geometry();
  window->resize(1000, 800);
  // Lets pending resize and layout events run before any geometry is read.
  QApplication::processEvents();
  EXPECT_EQ(form->memo3->Widget()->geometry(), memo3);
  EXPECT_EQ(form->ScrollArea()->horizontalScrollBar()->maximum(), 0);

  // Smaller than the canvas both ways, so both scroll bars need a range while the controls keep
  // their places.
  window->resize(300, 200);
  QApplication::processEvents();
  EXPECT_EQ(form->memo3->Widget()->geometry(), memo3);
  // The canvas just encloses the controls: s96memo ends at 516 + 137 = 653 across and memo1 at 36
  // + 449 = 485 down.
  EXPECT_EQ(form->Canvas()->size(), QSize(653, 485));
  EXPECT_GT(form->ScrollArea()->horizontalScrollBar()->maximum(), 0);
  EXPECT_GT(form->ScrollArea()->verticalScrollBar()->maximum(), 0);
}

TEST_F(LayoutTest, RendersAfterOpenFile) {
  OpenFile(SampleDir / "cam1.txt");
  // The click runs its handler before it returns, so an error box from loading would already be
  // recorded here.
  ASSERT_TRUE(dialogs.boxes.empty());
  QApplication::processEvents();
  const QImage picture = form->Window()->grab().toImage();
  const QString file = QStringLiteral(LIFTCONV_UI_PICTURE);
  // The picture stays on disk at the path set by the build, where a person can look at it.
  ASSERT_TRUE(picture.save(file)) << file.toStdString();
  // It painted: panes, text and frame give many colours, not one flat fill.
  QSet<QRgb> colours;
  // Every second pixel both ways, a quarter of the picture, is enough to count colours.
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2) colours.insert(picture.pixel(x, y));
  EXPECT_GT(colours.size(), 20);
  // Some dark pixels of text inside the S96 pane.
  const QRect s96 = form->s96memo->Widget()->geometry();
  // The pane's place in the canvas serves as its place in the picture, which holds only while the
  // canvas sits unscrolled at the window's top left corner. The margins of 4 leave out the pane's
  // frame and the 20 at the right its scroll bar, so x runs from 520 to 631.
  int dark = 0;
  for (int y = s96.top() + 4; y < s96.bottom() - 4; ++y)
    for (int x = s96.left() + 4; x < s96.right() - 20; ++x)
      if (qGray(picture.pixel(x, y)) < 100) ++dark;
  EXPECT_GT(dark, 500);
}

// Uses no fixture, since the application object itself must create the form and take it as its
// main form.
TEST(StartupTest, ClosingTheMainWindowEndsTheRun) {
  Application->CreateForm(Form1);
  ASSERT_EQ(Application->MainForm(), Form1);
  // Queued, so that the close happens once Run has started its event loop; a direct call would
  // close the window before there was a loop to end.
  QMetaObject::invokeMethod(Form1->Window(), "close", Qt::QueuedConnection);
  EXPECT_EQ(Application->Run(), 0);
  EXPECT_FALSE(Form1->Window()->isVisible());
  // The form outlives the run, so its hidden window can still be asked for its place.
  EXPECT_EQ(Form1->Window()->frameGeometry(), QRect(265, 291, 683, 538));
}

// Runs the real program as a child process, because this process already has its one application
// object on the offscreen platform.
TEST(StartupTest, WithoutADisplayTheProgramSaysSoAndEndsWithStatus1) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The child would otherwise inherit QT_QPA_PLATFORM, which main in UiTestMain.cpp sets to
  // offscreen when it is empty, and would start without needing a display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(name);
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(LIFTCONV_GUI_PROGRAM), {});
  ASSERT_TRUE(program.waitForFinished(30000));
  // The exit code means something only after a normal exit; a process that aborts counts as a
  // crash.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  EXPECT_TRUE(program.readAllStandardError().contains("no display to show the window on"));
}

}  // namespace
}  // namespace liftconv
