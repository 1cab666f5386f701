// The "Lift curve" window: opened from the panes' context menu and by its shortcut, following
// "Open File", drawn from the plot's layout at any size and scale, and out of the way when unused.
#include <charconv>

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

#include "plot/PlotStyle.h"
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

  // The plot's panels from the top down, as their captions.
  std::vector<std::string> PanelCaptions() const {
    std::vector<std::string> captions;
    for (const PlotPanel& panel : Window()->Plot()->Layout()->panels)
      captions.push_back(panel.caption.text);
    return captions;
  }
  bool FiguresHave(const std::string& text) const {
    return Figures().find(text) != std::string::npos;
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

TEST_F(LiftCurveTest, ThePlotsMenuShowsAndHidesTheMotionPanels) {
  OpenFile(SampleDir / "cam1.txt");
  PressShortcutIn(form->memo1->Pane());
  LiftPlotView* plot = Window()->Plot();
  const std::string plainFigures = Figures();
  const int plainHeight = Window()->height();

  // Right-clicking the plot opens its menu: both entries, the motion one unchecked.
  const QPoint at(20, 20);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, plot->mapToGlobal(at));
  QApplication::sendEvent(plot, &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QStringList entries;
  for (const QAction* action : menu->actions()) entries << action->text();
  EXPECT_EQ(entries, QStringList({"Show Motion Panels", "Use as Reference"}));
  QAction* motion = menu->actions().front();
  EXPECT_TRUE(motion->isCheckable());
  EXPECT_FALSE(motion->isChecked());
  EXPECT_TRUE(PanelCaptions().empty());

  motion->trigger();
  menu->close();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(plot->findChildren<QMenu*>().isEmpty()) << "a closed menu is kept";
  EXPECT_TRUE(motion->isChecked());
  EXPECT_EQ(PanelCaptions(), (std::vector<std::string>{"velocity", "acceleration"}));
  EXPECT_EQ(Window()->height(), plainHeight + 2 * static_cast<int>(PlotPanelBlock));
  // cam1's steepest flanks, per line.
  EXPECT_TRUE(FiguresHave("velocity: opening ")) << Figures();
  EXPECT_TRUE(FiguresHave("acceleration: largest ")) << Figures();
  EXPECT_TRUE(FiguresHave("lift area: above zero ")) << Figures();
  EXPECT_EQ(Figures().find("values: 271"), plainFigures.find("values: 271"));

  // It holds for the files opened next, and off again the window is as it was.
  OpenFile(LiftFile("small.txt", "0\n1\n3\n2\n0\n"));
  EXPECT_EQ(PanelCaptions().size(), 2U);
  EXPECT_TRUE(FiguresHave("velocity: opening 1.5 on line 2, closing -2 on line 5, per line"))
      << Figures();
  EXPECT_TRUE(FiguresHave("acceleration: largest 1 on line 1, most negative -3 on line 3"))
      << Figures();
  OpenFile(SampleDir / "cam1.txt");
  motion->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(motion->isChecked());
  EXPECT_TRUE(PanelCaptions().empty());
  EXPECT_EQ(Figures(), plainFigures);
  EXPECT_EQ(Window()->height(), plainHeight);
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(LiftCurveTest, UseAsReferenceComparesTheCurvesShownAfterIt) {
  // Without a curve there is nothing to hold.
  PressShortcutIn(form->memo1->Pane());
  QAction* reference = Window()->UseAsReferenceAction();
  EXPECT_FALSE(reference->isEnabled());
  EXPECT_FALSE(reference->isCheckable());
  OpenFile(LiftFile("master.txt", "0\n1\n3\n2\n0\n"));
  EXPECT_TRUE(reference->isEnabled());
  const std::string masterFigures = Figures();
  reference->trigger();
  // The curve shown stays as it was.
  EXPECT_EQ(Figures(), masterFigures);
  EXPECT_TRUE(PanelCaptions().empty());

  // lobe     its deviation from the master (aligned at the peak)
  struct Case {
    const char* name;
    const char* text;
    const char* masterLine;
  };
  const Case cases[] = {
      {"worn.txt", "0\n1\n3\n2.5\n0\n", "largest deviation 0.5 on line 4, rms 0.223607"},
      {"late.txt", "0\n0\n1\n3\n2\n0\n", "shift 1 line, largest deviation 0 on line"},
      {"master.txt", "0\n1\n3\n2\n0\n", "shift 0 lines, largest deviation 0 on line"},
  };
  for (const Case& c : cases) {
    OpenFile(LiftFile(c.name, c.text));
    const PlotLayout* layout = Window()->Plot()->Layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(layout->master.empty()) << c.name;
    EXPECT_EQ(PanelCaptions(), std::vector<std::string>{"deviation from master"}) << c.name;
    EXPECT_TRUE(FiguresHave("master: master.txt, ")) << c.name << Figures();
    EXPECT_TRUE(FiguresHave(c.masterLine)) << c.name << Figures();
  }

  // With the motion panels too, the deviation comes last; a new reference holds from then on.
  Window()->MotionPanelsAction()->trigger();
  EXPECT_EQ(PanelCaptions(),
            (std::vector<std::string>{"velocity", "acceleration", "deviation from master"}));
  OpenFile(LiftFile("worn.txt", "0\n1\n3\n2.5\n0\n"));
  reference->trigger();
  OpenFile(LiftFile("master.txt", "0\n1\n3\n2\n0\n"));
  EXPECT_TRUE(FiguresHave("master: worn.txt, ")) << Figures();
  EXPECT_TRUE(FiguresHave("largest deviation -0.5 on line 4")) << Figures();

  // The main window is untouched: its panes' menus end as before.
  QMenu* menu = OpenContextMenu(form->memo1);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->actions().back()->text(), "Show Lift Curve");
  menu->close();
  EXPECT_TRUE(dialogs.boxes.empty());
}

// cam1.txt worn and set two lines late: 0.99 of cam1's value two lines before.
std::string WornCam1() {
  const std::string sample = ReadBytes(SampleDir / "cam1.txt");
  std::vector<double> values;
  for (std::size_t at = 0; at < sample.size();) {
    std::size_t end = sample.find('\n', at);
    if (end == std::string::npos) end = sample.size();
    double value = 0;
    const std::size_t first = sample.find_first_not_of(" \r", at);
    std::from_chars(sample.data() + first, sample.data() + end, value);
    if (first < end) values.push_back(value);
    at = end + 1;
  }
  std::string worn = "0\n0\n";
  for (std::size_t i = 0; i + 2 < values.size(); ++i) {
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, 0.99 * values[i], std::chars_format::fixed, 4);
    worn += std::string(text, written.ptr) + "\n";
  }
  return worn;
}

// The window with every extra: cam1 as the reference, a worn copy of it shown with the motion
// panels, saved beside the plain pictures at each scale. Every panel is drawn inside the window.
TEST_F(LiftCurveTest, PictureWithPanelsAndAReference) {
  OpenFile(SampleDir / "cam1.txt");
  PressShortcutIn(form->memo1->Pane());
  Window()->resize(1040, 480);
  Window()->UseAsReferenceAction()->trigger();
  Window()->MotionPanelsAction()->trigger();
  OpenFile(LiftFile("worn.txt", WornCam1()));
  QApplication::processEvents();
  const QImage picture = Window()->grab().toImage();
  const double scale = picture.devicePixelRatio();
  const QString file = QStringLiteral(LIFTCONV_CURVE_PICTURE_DIR "/LiftCurve-panels-x%1.png")
                           .arg(static_cast<int>(scale));
  ASSERT_TRUE(picture.save(file)) << file.toStdString();
  EXPECT_EQ(Window()->height(), 480 + 3 * static_cast<int>(PlotPanelBlock));
  EXPECT_TRUE(FiguresHave("master: cam1.txt, shift 2 lines")) << Figures();

  LiftPlotView* plot = Window()->Plot();
  const QImage plotPicture = plot->grab().toImage();
  const PlotLayout* layout = plot->Layout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->height, plot->height());
  ExpectDrawnAsLaidOut(plotPicture, scale, *layout);
  ASSERT_EQ(layout->panels.size(), 3U);
  const std::uint32_t colours[] = {PlotVelocityColour, PlotAccelerationColour, PlotDeviationColour};
  for (std::size_t k = 0; k < 3; ++k) {
    const PlotPanel& panel = layout->panels[k];
    EXPECT_LE(panel.area.Bottom(), plot->height()) << panel.caption.text;
    int drawn = 0;
    const std::size_t step = std::max<std::size_t>(1, panel.points.size() / 20);
    for (std::size_t i = step / 2; i < panel.points.size(); i += step)
      drawn += ColourNear(plotPicture, scale, panel.points[i], colours[k]);
    EXPECT_GE(drawn, 15) << panel.caption.text;
  }
  int grey = 0;
  const std::size_t step = std::max<std::size_t>(1, layout->master.size() / 20);
  for (std::size_t i = step / 2; i < layout->master.size(); i += step)
    grey += ColourNear(plotPicture, scale, layout->master[i], PlotMasterColour);
  EXPECT_GE(grey, 10) << "of 20 points of the master's overlay";
  // Made smaller, the window keeps the lift its least height above the panels.
  Window()->resize(1040, 300);
  QApplication::processEvents();
  EXPECT_GE(plot->height(), PlotMinimumHeight + 3 * PlotPanelBlock);
}

}  // namespace
}  // namespace liftconv
