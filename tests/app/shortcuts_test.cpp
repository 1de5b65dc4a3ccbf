/*
 * Presses Ctrl shortcuts in the application's window and checks which command ran and that the
 * focused widget was left alone. Around each data row, init opens the window with the example
 * profile and cleanup closes it. Dialogs and message boxes take answers queued before the key
 * press, and the requests they record are read afterwards, so a row has to queue exactly what its
 * command will ask for.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/application_setup.h"
#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "model/globals.h"
#include "window_harness.h"

namespace {

// Set during static initialisation, so ExampleFile runs before main has created the QApplication.
const QString kExampleProfile = ExampleFile(QStringLiteral("profil.txt"));

}  // namespace

// The desktop's usual keys run the profile commands and close the window, wherever the focus
// is, and take nothing from the grids, the result fields or the page tabs.
class ShortcutsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    SetUpApplication();
    // Every row closes its window, which by default would make Qt quit the application with
    // further rows still to run.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void init() {
    QVERIFY(harness.Open());
    // Loaded answers: the profile computes, and nothing is asked on closing.
    harness.OpenProfile(kExampleProfile);
    // Takes the request made by loading the profile, so that keys() later finds only those its own
    // key caused.
    QCOMPARE(FileChoice::TakeRequests(), QList<FileDialogKind>{FileDialogKind::Open});
  }
  void cleanup() {
    // An answer left in a queue means that an expected question never came.
    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    QCOMPARE(FileChoice::PendingFileNames(), 0);
    QCOMPARE(FileChoice::PendingFileNames(AnswerQueue::PdfReport), 0);
    harness.Close();
  }

  // Only the object name and the shortcut are checked; the row name is not compared with the
  // action's text.
  void entriesShowTheirKeys_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("key");
    QTest::newRow("N&eues Profil") << "Neu"
                                   << "Ctrl+N";
    QTest::newRow("Profil &\u00f6ffnen") << "Profiloeffnen"
                                         << "Ctrl+O";
    QTest::newRow("Profil &Speichern") << "Profilspeichern"
                                       << "Ctrl+S";
    QTest::newRow("Profil als &PDF speichern") << "ProfilalsPDFspeichern"
                                               << "Ctrl+P";
  }
  void entriesShowTheirKeys() {
    QFETCH(QString, entry);
    QFETCH(QString, key);
    auto* action = harness.Form().findChild<QAction*>(entry);
    // toString() gives the portable form by default, so "Ctrl+N" matches whatever the system's
    // language.
    QCOMPARE(action->shortcut().toString(), key);
    // In the menu, as the menu's own entry.
    QVERIFY(harness.Form()
                .menuBar()
                ->findChild<QMenu*>(QStringLiteral("Profil"))
                ->actions()
                .contains(action));
  }

  // Crosses six places with five keys into 30 rows, named for example "StringGridFE open dialog".
  void keys_data() {
    QTest::addColumn<QString>("focus");  // the widget that has the focus, by its name
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("effect");
    const QList<std::pair<int, QString>> keys{{Qt::Key_N, "new profile"},
                                              {Qt::Key_O, "open dialog"},
                                              {Qt::Key_S, "save dialog"},
                                              {Qt::Key_P, "report dialog"},
                                              {Qt::Key_Q, "closed"}};
    const QStringList places{"StringGridFE", "StringGridSE",         "StringGridPSEFE",
                             "Korrelation",  "UebereinstimmungSEFE", "tabs"};
    for (const QString& focus : places) {
      for (const auto& [key, effect] : keys) {
        QTest::newRow(qPrintable(focus + u' ' + effect)) << focus << key << effect;
      }
    }
  }
  void keys() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, effect);
    QWidget* target = FocusOn(focus);
    QVERIFY(target != nullptr);
    // Read after FocusOn, which may itself have switched the page.
    QWidget* page = harness.Pages().currentWidget();
    const QString correlation = harness.Field(QStringLiteral("Korrelation")).text();
    // The answer goes into the queue its command reads: message box, report dialog or the one
    // shared by open and save. Ctrl+Q queues nothing.
    if (effect == QLatin1String("new profile")) {
      MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    } else if (effect == QLatin1String("report dialog")) {
      FileChoice::SetNextFileName(std::nullopt, AnswerQueue::PdfReport);
    } else if (effect != QLatin1String("closed")) {
      FileChoice::SetNextFileName(std::nullopt);
    }

    // The key is handled before keyClick returns, so the answers must already be queued and the
    // results can be checked at once.
    QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::ControlModifier);

    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    QCOMPARE(FileChoice::PendingFileNames(), 0);
    QCOMPARE(FileChoice::PendingFileNames(AnswerQueue::PdfReport), 0);
    QCOMPARE(harness.Form().isVisible(), effect != QLatin1String("closed"));
    // The comparison serves as a count: 1 box for a new profile, 0 otherwise.
    QCOMPARE(MessageBoxes::TakeAnsweredBoxes().size(), effect == QLatin1String("new profile"));
    QCOMPARE(FileChoice::TakeRequests(),
             effect == QLatin1String("open dialog")   ? QList<FileDialogKind>{FileDialogKind::Open}
             : effect == QLatin1String("save dialog") ? QList<FileDialogKind>{FileDialogKind::Save}
                                                      : QList<FileDialogKind>{});
    QCOMPARE(FileChoice::TakeRequests(AnswerQueue::PdfReport),
             effect == QLatin1String("report dialog") ? QList<FileDialogKind>{FileDialogKind::Save}
                                                      : QList<FileDialogKind>{});
    // The key reached neither the grid nor the field nor the page control.
    QCOMPARE(
        harness.Marks(QStringLiteral("StringGridFE"), 2),
        effect == QLatin1String("new profile") ? QStringLiteral("  X ") : QStringLiteral(" X  "));
    // The report computes the profile, as its command does.
    if (effect != QLatin1String("report dialog")) {
      QCOMPARE(harness.Field(QStringLiteral("Korrelation")).text(), correlation);
    }
    QCOMPARE(harness.Pages().currentWidget(), page);
  }

 private:
  // Gives the widget the focus as a click would; "tabs" is the page control's tab bar.
  QWidget* FocusOn(const QString& name) const {
    // Stays null only until a branch sets it; the caller also gets null when the focus does not
    // arrive in time.
    QWidget* target = nullptr;
    if (name == QLatin1String("tabs")) {
      harness.ClickTab(QStringLiteral("TabSheetSE"));
      target = &harness.Tabs();
    } else {
      target = harness.Form().findChild<QWidget*>(name);
      // The page has to be shown first, since a widget on a hidden page cannot take the focus.
      // This relies on the widget being a direct child of its page.
      harness.Pages().setCurrentWidget(target->parentWidget());
      target->setFocus(Qt::MouseFocusReason);
    }
    // The focus counts only once the window is active, which the window system may report later,
    // so events are processed while waiting.
    if (!QTest::qWaitFor([target] { return QApplication::focusWidget() == target; },
                         kStateTimeout)) {
      return nullptr;
    }
    return target;
  }

  // One harness serves all rows, opened and closed anew around each.
  WindowHarness harness;
};

QTEST_MAIN(ShortcutsTest)
#include "shortcuts_test.moc"
