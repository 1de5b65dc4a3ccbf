/*
 * Checks that a window too large for its screen is still usable. A data-driven test feeds
 * PlaceWindow made-up screens and compares the numbers. The other tests drive the form that init
 * opens afresh for each of them through the shared harness, so they depend on the real screen's
 * size. Controls out of sight are brought up by turning the wheel until Shown accepts them, and
 * only then clicked.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "app/application_setup.h"
#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "app/window_fit.h"
#include "window_harness.h"

namespace {

// Position and size without the frame: with the margins passed in placement, the frame adds 4
// pixels left, right and below and 32 above, so it spans x 436 to 1144 and y 375 to 1239.
const QRect kWindow(440, 407, 700, 828);

}  // namespace

// On a 1366 x 768 screen the window fits into the screen and its content scrolls; every item,
// grid and field can be reached with the mouse.
class SmallScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  void init() { QVERIFY(harness.Open()); }
  void cleanup() {
    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    harness.Close();
  }

  void placement_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("large screen") << QRect(0, 0, 1920, 1280) << kWindow << false;
    QTest::newRow("just holds it") << QRect(0, 0, 1148, 1239) << kWindow << false;
    // Large enough, but the fixed place would put the frame off the screen: moved.
    QTest::newRow("a pixel too short")
        << QRect(0, 0, 1148, 1238) << QRect(440, 406, 700, 828) << false;
    // Only the height is short, so the window moves up and keeps its size: 1080 - 4 - 828 = 248.
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QRect(440, 248, 700, 828) << false;
    // The height left inside the frame is 768 - 32 - 4 = 732, less than 828, so the content
    // scrolls and the width grows by the 15 of the scroll bar to 715.
    QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << QRect(440, 32, 715, 732) << true;
    // The available area need not start at 0: the top is 40 + 32 = 72 and the height 728 - 36 =
    // 692.
    QTest::newRow("panel on top") << QRect(0, 40, 1366, 728) << QRect(440, 72, 715, 692) << true;
    // The widened window no longer fits at x 440 and moves left to 800 - 4 - 715 = 81.
    QTest::newRow("800x600") << QRect(0, 0, 800, 600) << QRect(81, 32, 715, 564) << true;
    // Here the width is short, 640 - 8 = 632, so the bar's 15 go to the height instead: 828 + 15 =
    // 843, which still fits at y 407.
    QTest::newRow("tall and narrow") << QRect(0, 0, 640, 1280) << QRect(4, 407, 632, 843) << true;
  }
  void placement() {
    QFETCH(QRect, available);
    QFETCH(QRect, geometry);
    QFETCH(bool, scrolls);
    const WindowPlacement placed = PlaceWindow(kWindow, available, QMargins(4, 32, 4, 4), 15);
    QCOMPARE(placed.geometry, geometry);
    QCOMPARE(placed.scrolls, scrolls);
  }

  void windowFitsAndControlsKeepTheirPlaces() {
    TFormTIRAL& form = harness.Form();
    // The frame is known once the window manager has put it around the window.
    QTRY_VERIFY_WITH_TIMEOUT(form.frameGeometry() != form.geometry(), kStateTimeout);
    const QRect available = form.screen()->availableGeometry();
    QVERIFY2(available.contains(form.frameGeometry()),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                            .arg(form.frameGeometry().x())
                            .arg(form.frameGeometry().y())
                            .arg(form.frameGeometry().width())
                            .arg(form.frameGeometry().height())
                            .arg(available.width())
                            .arg(available.height())));
    auto* scroll = qobject_cast<QScrollArea*>(form.centralWidget());
    QVERIFY(scroll != nullptr);
    QWidget* client = scroll->widget();
    // The content keeps its full size however small the window is; only the menu bar's height is
    // taken off.
    QCOMPARE(client->size(), QSize(700, 828 - form.menuBar()->height()));
    QCOMPARE(harness.Pages().parentWidget(), client);
    QCOMPARE(harness.Pages().geometry(), QRect(8, 8, 680, 816));
    QCOMPARE(harness.Grid(QStringLiteral("StringGridSE")).geometry(), QRect(8, 8, 552, 747));
    QCOMPARE(harness.Grid(QStringLiteral("StringGridPSEFE")).geometry(), QRect(312, 12, 264, 748));
    QCOMPARE(harness.Field(QStringLiteral("Korrelation")).geometry(), QRect(264, 434, 32, 21));
  }

  void lastItemIsReachable() {
    harness.ClickTab(QStringLiteral("TabSheetSE"));
    StringGrid& grid = harness.Grid(QStringLiteral("StringGridSE"));
    const QRect cell = grid.visualRect(grid.model()->index(36, 2));
    // The cell must start out of sight, or the scrolling below would prove nothing.
    QVERIFY(!Shown(*grid.viewport(), cell));
    QVERIFY(ScrollDownUntilShown(*grid.viewport(), cell));
    QVERIFY(RealClick(*grid.viewport(), cell.center()));
    QTRY_COMPARE_WITH_TIMEOUT(harness.Marks(QStringLiteral("StringGridSE"), 36),
                              QStringLiteral("X   "), kStateTimeout);
  }

  void profilePageIsReachable() {
    harness.OpenProfile(ExampleFile(QStringLiteral("profil.txt")));
    harness.ClickTab(QStringLiteral("TabSheetProfil"));
    QLineEdit& correlation = harness.Field(QStringLiteral("Korrelation"));
    QVERIFY(ScrollDownUntilShown(correlation, correlation.rect()));
    // The focus entering the page computes the profile.
    QVERIFY(RealClick(correlation, correlation.rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(correlation.text(), QStringLiteral("0.81"), kStateTimeout);
    QCOMPARE(QApplication::focusWidget(), &correlation);

    StringGrid& table = harness.Grid(QStringLiteral("StringGridPSEFE"));
    // The model takes row before column, while CellText below takes column before row; both mean
    // row 36, column 3.
    const QRect lastItem = table.visualRect(table.model()->index(36, 3));
    QVERIFY(ScrollDownUntilShown(*table.viewport(), lastItem));
    QCOMPARE(table.CellText(3, 36), QStringLiteral("2"));
  }

 private:
  QScrollArea& Scroll() const {
    return *qobject_cast<QScrollArea*>(harness.Form().centralWidget());
  }

  // Whether the whole area of the widget lies in the visible part of the scrolled content.
  bool Shown(const QWidget& widget, const QRect& area) const {
    QWidget* viewport = Scroll().viewport();
    // mapTo needs the viewport to be an ancestor of the widget, which holds for whatever lies in
    // the scrolled content.
    const QRect onViewport(widget.mapTo(viewport, area.topLeft()), area.size());
    return viewport->rect().contains(onViewport);
  }

  // Turns the mouse wheel over the widget, as the operator would, until the area shows. The
  // pointer stays where it was put first, while the widget moves up under it.
  bool ScrollDownUntilShown(const QWidget& widget, const QRect& area) const {
    QScrollBar* bar = Scroll().verticalScrollBar();
    const QWidget& window = *widget.window();
    // Kept in window coordinates and worked out once, because the widget's own coordinates shift
    // with each turn of the wheel.
    const QPoint pointer = window.mapFromGlobal(widget.mapToGlobal(QPoint(widget.width() / 2, 10)));
    constexpr int kWheelDown = 5;
    while (!Shown(widget, area)) {
      const int before = bar->value();
      // At the end of the bar another turn would change nothing, so the search gives up. Otherwise
      // it waits for the value to change, since the wheel input arrives through the event loop,
      // before looking again.
      if (before == bar->maximum() || !RealClick(window, pointer, kWheelDown) ||
          !QTest::qWaitFor([bar, before] { return bar->value() != before; }, kStateTimeout)) {
        return false;
      }
    }
    return true;
  }

  WindowHarness harness;
};

QTEST_MAIN(SmallScreenTest)
#include "small_screen_test.moc"
