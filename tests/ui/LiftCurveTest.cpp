// The "Lift curve" window: opened from the panes' context menu and by its shortcut, following
// "Open File", drawn from the plot's layout at any size and scale, and out of the way when unused.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMetaEnum>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTest>
#include <QTimer>

#include "tests/ui/UiFixture.h"
#include "ui/LiftCurve.h"

namespace liftconv {
namespace {

namespace fs = std::filesystem;

class LiftCurveTest : public WindowTest {
 protected:
  LiftCurve& Curve() const { return LiftCurve::Of(*form); }
  LiftCurveWindow* Window() const { return Curve().Window(); }
  bool CurveShown() const { return Window() != nullptr && Window()->isVisible(); }

  // The title of the plot on the screen; "" when it shows no curve.
  std::string PlotTitle() const {
    const PlotLayout* layout = Window()->Plot()->Layout();
    return layout == nullptr ? "" : layout->title.text;
  }
  std::string Figures() const { return Window()->Figures()->toPlainText().toStdString(); }

  fs::path LiftFile(const std::string& name, const std::string& text) const {
    WriteBytes(dir / name, text);
    return dir / name;
  }

  // Right-clicks `memo` and returns the menu that opens.
  static QMenu* OpenContextMenu(TMemo* memo) {
    QWidget* viewport = memo->Pane()->viewport();
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }

  void PressShortcutIn(QWidget* widget) {
    form->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_L, Qt::ControlModifier);
  }
};

TEST_F(LiftCurveTest, EveryPanesContextMenuEndsInShowLiftCurve) {
  OpenFile(SampleDir / "cam1.txt");
  for (TMemo* memo : {form->memo1, form->memo2, form->memo3, form->s96memo}) {
    if (Window() != nullptr) Window()->close();
    QMenu* menu = OpenContextMenu(memo);
    ASSERT_NE(menu, nullptr) << memo->Name;
    const QList<QAction*> actions = menu->actions();
    // The pane's own entries stay, in their places; the new one comes last.
    QStringList names;
    for (const QAction* action : actions) names << action->objectName();
    EXPECT_EQ(names.mid(0, 2), QStringList({"edit-undo", "edit-redo"})) << memo->Name;
    EXPECT_TRUE(names.contains("edit-copy")) << memo->Name;
    EXPECT_TRUE(names.contains("select-all")) << memo->Name;
    QAction* show = actions.back();
    EXPECT_EQ(show->text(), "Show Lift Curve") << memo->Name;
    EXPECT_EQ(show->shortcut(), ShowLiftCurveKey()) << memo->Name;

    show->trigger();
    menu->close();
    EXPECT_TRUE(CurveShown()) << memo->Name;
    EXPECT_EQ(Window()->windowTitle(), "Lift curve");
    EXPECT_EQ(PlotTitle(), "cam1.txt") << memo->Name;
  }
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(LiftCurveTest, TheShortcutOpensItAndTheFocusedPaneIgnoresIt) {
  OpenFile(SampleDir / "cam1.txt");
  const std::string input = form->memo1->Lines->Text();
  PressShortcutIn(form->memo1->Pane());
  ASSERT_TRUE(CurveShown());
  EXPECT_EQ(PlotTitle(), "cam1.txt");
  EXPECT_EQ(form->memo1->Lines->Text(), input);

  Window()->close();
  PressShortcutIn(form->Button2->Button());
  EXPECT_TRUE(CurveShown());
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(dialogs.requests.size(), 1U) << "the shortcut ran a command";
}

TEST_F(LiftCurveTest, TheShortcutIsNoStandardKeyAndTheWindowsOnlyOne) {
  const QKeySequence key = ShowLiftCurveKey();
  const QMetaEnum standardKeys = QMetaEnum::fromType<QKeySequence::StandardKey>();
  for (int i = 0; i < standardKeys.keyCount(); ++i) {
    const auto standard = static_cast<QKeySequence::StandardKey>(standardKeys.value(i));
    EXPECT_FALSE(QKeySequence::keyBindings(standard).contains(key)) << standardKeys.key(i);
  }
  int uses = 0;
  for (const QShortcut* shortcut : form->Window()->findChildren<QShortcut*>())
    uses += shortcut->key() == key;
  for (const QAction* action : form->Window()->findChildren<QAction*>())
    uses += action->shortcuts().contains(key);
  EXPECT_EQ(uses, 1);
  // No button caption carries a mnemonic that Alt or the shortcut could reach.
  for (TButton* button : {form->Button1, form->Button2, form->Button3})
    EXPECT_FALSE(button->Button()->text().contains(u'&')) << button->Name;
}

TEST_F(LiftCurveTest, FollowsEveryOpenFileThatConverts) {
  PressShortcutIn(form->memo1->Pane());
  ASSERT_TRUE(CurveShown());
  EXPECT_FALSE(Window()->Plot()->HasCurve());
  EXPECT_EQ(Figures(), "");

  OpenFile(SampleDir / "cam1.txt");
  EXPECT_EQ(PlotTitle(), "cam1.txt");
  EXPECT_NE(Figures().find("values: 271"), std::string::npos) << Figures();
  EXPECT_NE(Figures().find("No warnings."), std::string::npos) << Figures();

  // A curve that starts above zero: its warning stands beside the plot with its line.
  OpenFile(LiftFile("raised.txt", "0.5\n1\n3\n2\n0\n"));
  EXPECT_EQ(PlotTitle(), "raised.txt");
  EXPECT_NE(Figures().find("values: 5"), std::string::npos) << Figures();
  EXPECT_NE(Figures().find("line 1: the curve starts at 0.5"), std::string::npos) << Figures();

  // A file that fails to convert, and a cancelled dialog, leave the curve of the result panes.
  OpenFile(LiftFile("bad.txt", "0\n1\nx\n0\n"));
  ASSERT_EQ(dialogs.boxes.size(), 1U);
  dialogs.Cancel();
  Click(form->Button1);
  EXPECT_EQ(PlotTitle(), "raised.txt");
  EXPECT_NE(Figures().find("values: 5"), std::string::npos) << Figures();

  // Closed, it still follows: it shows the file opened meanwhile when it opens again.
  Window()->close();
  OpenFile(SampleDir / "cam1.txt");
  PressShortcutIn(form->memo2->Pane());
  EXPECT_EQ(PlotTitle(), "cam1.txt");
  EXPECT_NE(Figures().find("values: 271"), std::string::npos) << Figures();
}

TEST_F(LiftCurveTest, UnusedItMakesNoWindowAndClosingTheMainWindowEndsTheRun) {
  OpenFile(SampleDir / "cam1.txt");
  EXPECT_EQ(Window(), nullptr);
  for (const QWidget* top : QApplication::topLevelWidgets())
    EXPECT_FALSE(top->isVisible() && top != form->Window()) << top->metaObject()->className();

  // Open, the curve window does not keep the program running once the main window is closed.
  PressShortcutIn(form->memo1->Pane());
  ASSERT_TRUE(CurveShown());
  bool stuck = false;
  QTimer::singleShot(10000, qApp, [&stuck] {
    stuck = true;
    QApplication::quit();
  });
  QMetaObject::invokeMethod(form->Window(), "close", Qt::QueuedConnection);
  QApplication::exec();
  EXPECT_FALSE(stuck);
}

// Whether a pixel within `reach` of `point` (in layout units) has about `rgb`'s colour.
bool ColourNear(const QImage& picture, double scale, PlotPoint point, std::uint32_t rgb,
                int reach = 2) {
  const QColor want = QColor::fromRgb(static_cast<QRgb>(rgb));
  const int cx = static_cast<int>(point.x * scale);
  const int cy = static_cast<int>(point.y * scale);
  for (int y = cy - reach; y <= cy + reach; ++y)
    for (int x = cx - reach; x <= cx + reach; ++x) {
      if (!picture.rect().contains(x, y)) continue;
      const QColor got = picture.pixelColor(x, y);
      if (std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
              std::abs(got.blue() - want.blue()) <
          60)
        return true;
    }
  return false;
}

// The picture of the plot follows its layout: the curves in their colours on their points, the
// peak marked, the band behind.
void ExpectDrawnAsLaidOut(const QImage& picture, double scale, const PlotLayout& layout) {
  ASSERT_EQ(layout.curves.size(), 2U);
  for (const PlotCurve& curve : layout.curves) {
    const std::uint32_t colour =
        curve.side == PlotSide::Opening ? PlotOpeningColour : PlotClosingColour;
    int drawn = 0;
    const std::size_t step = std::max<std::size_t>(1, curve.points.size() / 20);
    for (std::size_t i = step / 2; i < curve.points.size(); i += step)
      drawn += ColourNear(picture, scale, curve.points[i], colour);
    EXPECT_GE(drawn, 15) << "of 20 points on the "
                         << (curve.side == PlotSide::Opening ? "opening" : "closing") << " side";
  }
  EXPECT_TRUE(ColourNear(picture, scale, layout.peak, PlotPeakColour, 1));
  const PlotRect& band = layout.s96Band;
  ASSERT_GT(band.width, 4);
  EXPECT_TRUE(ColourNear(picture, scale, {band.left + 2, band.Bottom() - 2}, PlotBandColour, 0));
}

TEST_F(LiftCurveTest, RedrawsForEverySize) {
  OpenFile(SampleDir / "cam1.txt");
  PressShortcutIn(form->memo1->Pane());
  for (const QSize size : {QSize(700, 360), QSize(1400, 800), QSize(520, 300)}) {
    Window()->resize(size);
    QApplication::processEvents();
    LiftPlotView* plot = Window()->Plot();
    const QImage picture = plot->grab().toImage();
    const PlotLayout* layout = plot->Layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->width, plot->width());
    EXPECT_EQ(layout->height, plot->height());
    // The plot takes the space that the window gives it, beside the figures.
    EXPECT_GT(plot->width(), size.width() - 400);
    ExpectDrawnAsLaidOut(picture, picture.devicePixelRatio(), *layout);
  }
}

TEST_F(LiftCurveTest, DrawsEveryCurveThatConverts) {
  std::string longCurve = "0\n";
  for (int i = 1; i < 50000; ++i) longCurve += std::to_string(i % 977 == 0 ? 2 : 1) + "\n";
  std::string latePeak;
  for (int i = 0; i < 300; ++i) latePeak += std::to_string(i) + "\n";
  struct Case {
    const char* name;
    std::string text;
  };
  // file            its lines
  const Case cases[] = {
      {"one.txt", "5\n"},      {"flat.txt", "0\n0\n0\n"}, {"below.txt", "-1\n0\n-2\n"},
      {"late.txt", latePeak},   // the S96 window ends before the curve begins
      {"long.txt", longCurve},  // many values to a pixel column
  };
  OpenFile(SampleDir / "cam1.txt");
  PressShortcutIn(form->memo1->Pane());
  for (const Case& c : cases) {
    OpenFile(LiftFile(c.name, c.text));
    ASSERT_TRUE(dialogs.boxes.empty()) << c.name << ": " << dialogs.boxes.front().Text;
    QApplication::processEvents();
    LiftPlotView* plot = Window()->Plot();
    const QImage picture = plot->grab().toImage();
    const PlotLayout* layout = plot->Layout();
    ASSERT_NE(layout, nullptr) << c.name;
    EXPECT_EQ(layout->title.text, c.name);
    EXPECT_TRUE(ColourNear(picture, picture.devicePixelRatio(), layout->peak, PlotPeakColour, 1))
        << c.name;
  }
}

// The whole window after "Open File", saved for a look by eye. ctest runs this once as it
// stands and once more with QT_SCALE_FACTOR=2, where the picture has twice the pixels and the
// plot uses them: a plot drawn at the logical size and scaled up would be blocks of 2 x 2 equal
// pixels.
TEST_F(LiftCurveTest, PictureAtTheScreensScale) {
  OpenFile(SampleDir / "cam1.txt");
  PressShortcutIn(form->memo1->Pane());
  Window()->resize(1040, 480);
  QApplication::processEvents();
  const QImage picture = Window()->grab().toImage();
  const double scale = picture.devicePixelRatio();
  const QString file =
      QStringLiteral(LIFTCONV_CURVE_PICTURE_DIR "/LiftCurve-x%1.png").arg(static_cast<int>(scale));
  ASSERT_TRUE(picture.save(file)) << file.toStdString();
  EXPECT_EQ(picture.size(), Window()->size() * scale);

  LiftPlotView* plot = Window()->Plot();
  const QImage plotPicture = plot->grab().toImage();
  ASSERT_NE(plot->Layout(), nullptr);
  ExpectDrawnAsLaidOut(plotPicture, scale, *plot->Layout());
  EXPECT_NE(Figures().find("peak: 9.2500000000 on line 136"), std::string::npos) << Figures();

  if (scale < 2) return;
  int finer = 0;
  for (int y = 0; y + 1 < plotPicture.height(); y += 2)
    for (int x = 0; x + 1 < plotPicture.width(); x += 2) {
      const QRgb corner = plotPicture.pixel(x, y);
      finer += plotPicture.pixel(x + 1, y) != corner || plotPicture.pixel(x, y + 1) != corner ||
               plotPicture.pixel(x + 1, y + 1) != corner;
    }
  EXPECT_GT(finer, 5000) << "blocks with detail finer than a logical pixel";
}

}  // namespace
}  // namespace liftconv
