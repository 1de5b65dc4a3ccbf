/*
 * Drives the main window through WindowHarness and checks that a clicked tab brings up its page,
 * that certain key combinations leave the current page alone, and that Alt combinations still open
 * their menus. Each test runs once per row of its _data function, and init and cleanup open and
 * close the window around each row, so no row inherits the page, focus or marks of the one before.
 * Focus is set by a real click first, because the keys are sent to whatever widget holds it at
 * that moment.
 */
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/application_setup.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "model/globals.h"
#include "window_harness.h"

// Pages change only by clicking their tabs.
class PageSwitchingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  void init() { QVERIFY(harness.Open()); }
  void cleanup() { harness.Close(); }

  void clickingATabShowsItsPage_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("self") << "TabSheetSE";
    QTest::newRow("profile") << "TabSheetProfil";
    QTest::newRow("norms") << "TabSheetNorm";
    QTest::newRow("external") << "TabSheetFE";
  }
  void clickingATabShowsItsPage() {
    QFETCH(QString, page);
    // Starting from TabSheetNorm makes the second click a real change of page in the other rows;
    // the "norms" row checks that clicking the current tab again keeps its page.
    harness.ClickTab(QStringLiteral("TabSheetNorm"));
    harness.ClickTab(page);
    QCOMPARE(harness.Pages().currentWidget(), &harness.Page(page));
  }

  void keysSwitchNoPage_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("focusOnTabs");
    const struct {
      const char* name;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Alt+S", Qt::Key_S, Qt::AltModifier},
        {"Alt+F", Qt::Key_F, Qt::AltModifier},
        {"Alt+P", Qt::Key_P, Qt::AltModifier},
        {"Alt+N", Qt::Key_N, Qt::AltModifier},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+PgDown", Qt::Key_PageDown, Qt::ControlModifier},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier},
    };
    // Eight keys with two places for the focus give sixteen rows, such as "Alt+S on the tabs" and
    // "Alt+S on the grid".
    for (const auto& entry : keys) {
      for (const bool focusOnTabs : {false, true}) {
        const QByteArray name =
            QByteArray(entry.name) + (focusOnTabs ? " on the tabs" : " on the grid");
        // A value must have exactly the type its column was declared with, hence the casts to int;
        // the test casts them back.
        QTest::newRow(name.constData())
            << int(entry.key) << int(entry.modifiers.toInt()) << focusOnTabs;
      }
    }
  }
  void keysSwitchNoPage() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, focusOnTabs);
    const QString grid = QStringLiteral("StringGridFE");
    if (focusOnTabs) {
      harness.ClickTab(QStringLiteral("TabSheetFE"));
    } else {
      // Row 0 lies outside the item rows 1 to 36, so this click gives the grid the focus without
      // answering anything.
      harness.ClickCell(grid, 0, 0);
    }
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    // Alt+P belongs to the "S&prache" menu; close whatever opened.
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
    }
    // Whatever the key set going has happened once the posted events are delivered.
    QCoreApplication::processEvents();
    QCOMPARE(harness.Pages().currentWidget(), &harness.Page(QStringLiteral("TabSheetFE")));
    QCOMPARE(harness.Field(QStringLiteral("Korrelation")).text(), QStringLiteral("0.0"));
    // A key could leave the page alone and still mark an answer in the focused grid, so the marks
    // of the items are checked too.
    for (int item = 1; item <= 36; ++item) {
      QCOMPARE(harness.Marks(grid, item), QString());
    }
  }

  void menuAcceleratorsStillWork_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+R") << int(Qt::Key_R) << "TabSheetFE"
                           << "Profil";
    QTest::newRow("Alt+O") << int(Qt::Key_O) << "TabSheetFE"
                           << "Normtabelle";
    QTest::newRow("Alt+P, shared with the tab \"&Profil\"") << int(Qt::Key_P) << "TabSheetFE"
                                                            << "Sprache";
    // Differs from the earlier Alt+O row only in the page, since the button competes for the
    // letter on TabSheetProfil.
    QTest::newRow("Alt+O, shared with the button \"Pr&ofil berechnen\"")
        << int(Qt::Key_O) << "TabSheetProfil"
        << "Normtabelle";
  }
  void menuAcceleratorsStillWork() {
    QFETCH(int, key);
    QFETCH(QString, page);
    QFETCH(QString, menu);
    harness.ClickTab(page);
    // Every time, not every other time.
    for (int press = 0; press < 2; ++press) {
      QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), Qt::AltModifier);
      QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() != nullptr, kStateTimeout);
      QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
      QApplication::activePopupWidget()->close();
      // With the popup closed the menu bar still holds the keyboard; Esc hands the focus back to
      // the tabs, where the second press has to start.
      QTest::keyClick(harness.Form().menuBar(), Qt::Key_Escape);
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &harness.Tabs(), kStateTimeout);
    }
    // Had Alt+O reached the button as well, the profile would have been computed and this text
    // would have changed.
    QCOMPARE(harness.Field(QStringLiteral("Korrelation")).text(), QStringLiteral("0.0"));
  }

 private:
  WindowHarness harness;
};

QTEST_MAIN(PageSwitchingTest)
#include "page_switching_test.moc"
