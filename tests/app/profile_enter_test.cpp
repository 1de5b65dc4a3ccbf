/*
 * Drives the main window through WindowHarness and checks which user actions make the profile page
 * compute. Two kinds of evidence are used: the texts of the page's fields and grids, read by
 * NotComputed() and Computed(), and the queue of message box answers, where each failing run uses
 * up one answer. Qt Test calls init() and cleanup() around every test function and data row, so
 * each starts with a newly opened window and has to leave the answer queue empty.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "app/application_setup.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "window_harness.h"

namespace {

const QString kProfilePage = QStringLiteral("TabSheetProfil");

}  // namespace

// The profile is computed when the focus moves into its page from outside, and by its button;
// never by selecting the page's tab alone.
class ProfileEnterTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  // QVERIFY here also stops the test function from running when the window could not be opened.
  void init() { QVERIFY(harness.Open()); }
  void cleanup() {
    // Every queued answer was meant for a box that had to appear.
    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    harness.Close();
  }

  void tabSelectionAloneDoesNotCompute_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("focused");  // a grid of that page, or empty for the tabs
    QTest::newRow("grid on the SE page") << "TabSheetSE"
                                         << "StringGridSE";
    QTest::newRow("grid on the FE page") << "TabSheetFE"
                                         << "StringGridFE";
    QTest::newRow("first norm grid") << "TabSheetNorm"
                                     << "StringGridNFE";
    QTest::newRow("second norm grid") << "TabSheetNorm"
                                      << "StringGridNSE";
    QTest::newRow("the tabs") << "TabSheetSE"
                              << "";
  }
  void tabSelectionAloneDoesNotCompute() {
    QFETCH(QString, page);
    QFETCH(QString, focused);
    harness.ClickTab(page);
    if (!focused.isEmpty()) {
      harness.ClickCell(focused, 0, 0);
      // Confirms the starting point: unless the focus really sits in the other page's grid, the
      // checks after the tab click would say nothing about leaving that grid.
      QCOMPARE(QApplication::focusWidget(), &harness.Grid(focused));
    }
    harness.ClickTab(kProfilePage);
    QCOMPARE(harness.Pages().currentWidget(), &harness.Page(kProfilePage));
    // isAncestorOf() returns false for a null pointer, so this also holds when no widget has the
    // focus.
    QVERIFY(!harness.Page(kProfilePage).isAncestorOf(QApplication::focusWidget()));
    QVERIFY(NotComputed());

    // Now the focus enters the page.
    harness.ClickCell(QStringLiteral("StringGridPSE"), 0, 0);
    // The same window computes once a cell is clicked, which shows that the result above came from
    // the missing focus entry and not from a page unable to compute.
    QVERIFY(Computed());
  }

  void focusEntryComputes_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("SE profile grid") << "StringGridPSE";
    QTest::newRow("FE profile grid") << "StringGridPFE";
    QTest::newRow("per-item table") << "StringGridPSEFE";
    QTest::newRow("correlation field") << "Korrelation";
    QTest::newRow("agreement field") << "UebereinstimmungSEFE";
  }
  void focusEntryComputes() {
    QFETCH(QString, target);
    harness.ClickTab(kProfilePage);
    QVERIFY(NotComputed());
    auto* widget = harness.Page(kProfilePage).findChild<QWidget*>(target);
    // A grid is clicked on a cell through the harness, any other target in its middle; the focus
    // check in each branch makes sure the click landed on the widget named by the row.
    if (auto* grid = qobject_cast<StringGrid*>(widget)) {
      harness.ClickCell(target, 1, 1);
      QCOMPARE(QApplication::focusWidget(), grid);
    } else {
      QTest::mouseClick(widget, Qt::LeftButton);
      QCOMPARE(QApplication::focusWidget(), widget);
    }
    QVERIFY(Computed());
  }

  void tabKeyFromThePageTabsComputes() {
    harness.ClickTab(kProfilePage);
    // Clicking a tab leaves the focus on the tab bar, so the Tab key below is what carries it into
    // the page.
    QCOMPARE(QApplication::focusWidget(), &harness.Tabs());
    QVERIFY(NotComputed());
    QTest::keyClick(&harness.Tabs(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &harness.Grid(QStringLiteral("StringGridPSE")));
    QVERIFY(Computed());
  }

  void buttonComputes_data() {
    QTest::addColumn<bool>("focusInside");
    QTest::addColumn<int>("runs");
    QTest::newRow("focus outside the page: entry, then click") << false << 2;
    QTest::newRow("focus already inside the page") << true << 1;
  }
  // With the focus outside, one mouse click causes two runs: taking the focus counts as entry,
  // then the button itself computes, giving two boxes. With the focus already inside, only the
  // button's run is left, giving one.
  void buttonComputes() {
    QFETCH(bool, focusInside);
    QFETCH(int, runs);
    // With equal SE scale sums every run ends in the error box, so the boxes count the runs.
    harness.AnswerSheet(QStringLiteral("StringGridSE"), kEqualScaleSums);
    harness.ClickTab(kProfilePage);
    if (focusInside) {
      MessageBoxes::SetNextAnswer(QMessageBox::Ok);
      harness.ClickCell(QStringLiteral("StringGridPSEFE"), 1, 1);
      // Taking the box of the entry run here keeps it out of the final count, which then covers
      // the button click alone.
      QCOMPARE(MessageBoxes::TakeAnsweredBoxes().size(), 1);
    }
    for (int run = 0; run < runs; ++run) {
      MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    }
    auto* button = harness.Page(kProfilePage).findChild<QPushButton*>(QStringLiteral("Button1"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(MessageBoxes::TakeAnsweredBoxes().size(), runs);
  }

  // Here the runs succeed and show no box, so this checks the button's result, not how many runs
  // led to it.
  void buttonComputesWithPresetAnswers() {
    harness.ClickTab(kProfilePage);
    auto* button = harness.Page(kProfilePage).findChild<QPushButton*>(QStringLiteral("Button1"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(Computed());
  }

  void focusComingBackIsNoEntry_data() {
    QTest::addColumn<QString>("excursion");
    QTest::newRow("file dialog") << "dialog";
    QTest::newRow("menu") << "menu";
    QTest::newRow("another window") << "window";
  }
  void focusComingBackIsNoEntry() {
    QFETCH(QString, excursion);
    harness.AnswerSheet(QStringLiteral("StringGridSE"), kEqualScaleSums);
    harness.ClickTab(kProfilePage);
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    StringGrid& grid = harness.Grid(QStringLiteral("StringGridPSE"));
    harness.ClickCell(QStringLiteral("StringGridPSE"), 0, 0);
    // The first entry has to compute and use up its answer; otherwise the answer queued next could
    // be taken by this run instead of a later one.
    QCOMPARE(MessageBoxes::TakeAnsweredBoxes().size(), 1);

    // A run now would take this answer, and the test would see it gone.
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    if (excursion == QLatin1String("dialog")) {
      // The handler is registered before trigger(), because it is what closes the dialog that the
      // action opens.
      WhenModalShown([](QWidget& dialog) {
        QVERIFY(AwaitActive(dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
      });
      harness.Form().findChild<QAction*>(QStringLiteral("Profiloeffnen"))->trigger();
    } else if (excursion == QLatin1String("menu")) {
      // Alt+P opens a menu by its mnemonic while the grid has the focus, so the popup takes the
      // keyboard from inside the page.
      QTest::keyClick(&grid, Qt::Key_P, Qt::AltModifier);
      QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() != nullptr, kStateTimeout);
      QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
      QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == nullptr, kStateTimeout);
      // The menu bar keeps the keyboard until a second Esc.
      QTest::keyClick(harness.Form().menuBar(), Qt::Key_Escape);
    } else {
      // The second window lives only to the end of this branch, so it is already gone when the
      // form is activated again.
      QWidget other;
      other.setWindowTitle(QStringLiteral("other"));
      other.resize(200, 100);
      other.show();
      other.activateWindow();
      QVERIFY(AwaitActive(other));
    }
    harness.Form().activateWindow();
    QVERIFY(AwaitActive(harness.Form()));
    // Waiting until the grid has the focus again proves that it did come back; without that, an
    // untouched answer would prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &grid, kStateTimeout);
    // Lets events still queued by the focus change run first, so a computation started from them
    // would take the answer before it is counted.
    QCoreApplication::processEvents();
    // Taking the answer also empties the queue, which cleanup() requires.
    QCOMPARE(MessageBoxes::TakePendingAnswers().size(), 1);
  }

 private:
  // Every condition has to hold, so a run that filled only some of these places is noticed too.
  // The start texts "0.0" and "0" differ from the "1.00" and "100" that Computed() expects, so the
  // two checks cannot both be true.
  bool NotComputed() const {
    StringGrid& items = harness.Grid(QStringLiteral("StringGridPSEFE"));
    StringGrid& bands = harness.Grid(QStringLiteral("StringGridPSE"));
    return harness.Field(QStringLiteral("Korrelation")).text() == QLatin1String("0.0") &&
           harness.Field(QStringLiteral("UebereinstimmungSEFE")).text() == QLatin1String("0") &&
           items.CellText(2, 1).isEmpty() && items.CellText(3, 36).isEmpty() &&
           bands.CellText(5, 1).isEmpty();
  }

  // With the preset answers on both sheets and no norms.
  bool Computed() const {
    StringGrid& bands = harness.Grid(QStringLiteral("StringGridPFE"));
    return harness.Field(QStringLiteral("Korrelation")).text() == QLatin1String("1.00") &&
           harness.Field(QStringLiteral("UebereinstimmungSEFE")).text() == QLatin1String("100") &&
           bands.CellText(5, 6) == QLatin1String("X");
  }

  WindowHarness harness;
};

// QTEST_MAIN creates the QApplication before initTestCase() runs. The .moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ProfileEnterTest)
#include "profile_enter_test.moc"
