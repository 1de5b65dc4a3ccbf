/*
 * Runs the window's menu entries and checks their effect on the global answers, the grids, the
 * saved files and the message boxes. Each test queues the file names and box answers first and
 * then triggers the entry, because the command asks for them while it runs. Most tests trigger the
 * QAction found by its object name; one clicks through the menu bar with the mouse. Every test
 * gets a newly opened window, while the temporary folder is shared, and cleanup checks that no
 * queued answer is left over.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "app/application_setup.h"
#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "model/globals.h"
#include "window_harness.h"

namespace {

// Follows the error's own message in the box, so the failing-file test can compare the complete
// text.
const QString kAdvice = QStringLiteral(
    "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");

}  // namespace

// Each menu entry runs its command through the window's dialogs and grids.
class MenuCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    SetUpApplication();
    QVERIFY(folder.isValid());
  }
  void init() { QVERIFY(harness.Open()); }
  void cleanup() {
    // An answer still queued means the command asked less often than the test expected, and it
    // would otherwise go to a question of the next test.
    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    QCOMPARE(FileChoice::PendingFileNames(), 0);
    harness.Close();
  }

  // The row names are the menu texts, while "entry" is the object name by which Action() finds the
  // command.
  void fileCommandsAskForTheirFile_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<FileDialogKind>("kind");
    QTest::newRow("Norm&tabelle lesen") << "Normtabelleeinlesen" << FileDialogKind::Open;
    QTest::newRow("Profil &\u00f6ffnen") << "Profiloeffnen" << FileDialogKind::Open;
    QTest::newRow("Profil &Speichern") << "Profilspeichern" << FileDialogKind::Save;
    QTest::newRow("Ite&m Deutsch") << "ItemDeutsch" << FileDialogKind::Open;
    QTest::newRow("Pro&fil Deutsch") << "ProfilDeutsch" << FileDialogKind::Open;
  }
  void fileCommandsAskForTheirFile() {
    QFETCH(QString, entry);
    QFETCH(FileDialogKind, kind);
    FileChoice::SetNextFileName(std::nullopt);  // the operator cancels
    Action(entry).trigger();
    // The list has exactly one element, so a command that asked twice or opened the wrong kind of
    // dialog fails.
    QCOMPARE(FileChoice::TakeRequests(), QList<FileDialogKind>{kind});
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
    // Cancelling must leave the profile as it was at the start: item 1 still has its preset 2, and
    // its row in the FE grid carries no mark.
    QCOMPARE(FEINT[1], 2);
    QCOMPARE(harness.Marks(QStringLiteral("StringGridFE"), 1), QString());
  }

  void entriesChosenWithTheMouse_data() {
    QTest::addColumn<QString>("menu");  // empty for the top-level entry itself
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::newRow("&Info") << ""
                           << "Info"
                           << "TIRAL\nTIRAL \u2013 Selbst- und Fremdeinsch\u00e4tzung im Vergleich";
    QTest::newRow("N&eues Profil") << "Profil"
                                   << "Neu"
                                   << "Neues Profil im Arbeitsspeicher angelegt\n"
                                      "mit Vorbelegung - Trifft teilweise zu- ";
  }
  void entriesChosenWithTheMouse() {
    QFETCH(QString, menu);
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QMenuBar* bar = harness.Form().menuBar();
    // Queued before the click, since the box may open while the click is still being handled.
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    if (menu.isEmpty()) {
      // An entry without a menu is an action of the bar itself, so one click on the centre of its
      // rectangle runs it.
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(&Action(entry)).center());
    } else {
      auto* popup = bar->findChild<QMenu*>(menu);
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup->menuAction()).center());
      // The entry can be clicked only once the popup is on the screen.
      QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kStateTimeout);
      QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(&Action(entry)).center());
    }
    // The queue becomes empty when the box takes its answer. Waiting for that also covers a
    // command that runs only after the click has returned.
    QTRY_COMPARE_WITH_TIMEOUT(MessageBoxes::PendingAnswers(), 0, kStateTimeout);
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, text);
    QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
  }

  void savedProfileOpensAgain_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "profile.txt";
    QTest::newRow("umlauts in folder and name") << "Pr\u00fcfungen/M\u00fcller \u00c4.txt";
  }
  void savedProfileOpensAgain() {
    QFETCH(QString, name);
    const QString path = folder.filePath(name);
    // The second row names a subfolder that does not exist yet, and opening a file for writing
    // creates no folders.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Column 2 stands for the answer 4, so FE item 7 becomes the one value that differs from the
    // preset 2.
    harness.ClickCell(QStringLiteral("StringGridFE"), 2, 7);
    FileChoice::SetNextFileName(path);
    Action(QStringLiteral("Profilspeichern")).trigger();
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QByteArray expected =
        QByteArray("2\r\n").repeated(42) + "4\r\n" + QByteArray("2\r\n").repeated(29);
    QCOMPARE(saved.readAll(), expected);

    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    Action(QStringLiteral("Neu")).trigger();
    // Shows that the 4 is gone from memory, so its return below can come only from the file.
    QCOMPARE(FEINT[7], 2);
    FileChoice::SetNextFileName(path);
    Action(QStringLiteral("Profiloeffnen")).trigger();
    QCOMPARE(FEINT[7], 4);
    // One character for each answer column: 4 is marked in the first and 2 in the third. Item 8
    // and the SE row show that the 4 went to one item of one sheet only.
    QCOMPARE(harness.Marks(QStringLiteral("StringGridFE"), 7), QStringLiteral("X   "));
    QCOMPARE(harness.Marks(QStringLiteral("StringGridFE"), 8), QStringLiteral("  X "));
    QCOMPARE(harness.Marks(QStringLiteral("StringGridSE"), 7), QStringLiteral("  X "));
  }

  void labelsAndNormsFillTheGrids() {
    QByteArray items;
    for (int item = 1; item <= 36; ++item) {
      items += "Aussage " + QByteArray::number(item) + " \xc3\xa4\r\n";  // a UTF-8 umlaut
    }
    FileChoice::SetNextFileName(Write(QStringLiteral("items.txt"), items));
    Action(QStringLiteral("ItemDeutsch")).trigger();
    // Six lines for six scales. The umlaut is given as its two UTF-8 bytes, and the grids must
    // show it as one character.
    FileChoice::SetNextFileName(Write(QStringLiteral("scales.txt"),
                                      "Eins\r\nZwei\r\nDrei\r\nVier\r\nF\xc3\xbcnf\r\nSechs\r\n"));
    Action(QStringLiteral("ProfilDeutsch")).trigger();
    // Twelve pairs of mean and deviation, 24 lines in all: one pair for each of the six scales on
    // each of the two sheets.
    FileChoice::SetNextFileName(
        Write(QStringLiteral("norms.txt"), QByteArray("25\r\n5\r\n").repeated(12)));
    Action(QStringLiteral("Normtabelleeinlesen")).trigger();

    // Row 36 is the last item, so its text is right only if the whole file was read and no line
    // was skipped.
    for (const char* grid : {"StringGridSE", "StringGridFE", "StringGridPSEFE"}) {
      QCOMPARE(harness.Grid(QString::fromLatin1(grid)).CellText(1, 36),
               QStringLiteral("Aussage 36 \u00e4"));
    }
    for (const char* grid : {"StringGridPSE", "StringGridPFE", "StringGridNSE", "StringGridNFE"}) {
      QCOMPARE(harness.Grid(QString::fromLatin1(grid)).CellText(0, 5), QStringLiteral("F\u00fcnf"));
    }
    QStringList row;
    for (int column = 1; column <= 7; ++column) {
      row << harness.Grid(QStringLiteral("StringGridNSE")).CellText(column, 1);
    }
    // Columns 1 to 5 are the mean 25 minus two, minus one, plus no, plus one and plus two
    // deviations of 5: 15, 20, 25, 30, 35. Columns 6 and 7 repeat the mean and the deviation as
    // read.
    QCOMPARE(row, (QStringList{"15", "20", "25", "30", "35", "25", "5"}));
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
  }

  void failingFileCommandShowsTheErrorBox() {
    // No test creates this file, so the command fails when it opens it, after the file choice
    // itself has succeeded.
    FileChoice::SetNextFileName(folder.filePath(QStringLiteral("missing.txt")));
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    Action(QStringLiteral("Normtabelleeinlesen")).trigger();
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].text, "File not found." + kAdvice);
    // The failed command has put nothing into the norm grid.
    QCOMPARE(harness.Grid(QStringLiteral("StringGridNSE")).CellText(1, 1), QString());
  }

 private:
  // The name must be that of an existing action, as the result is dereferenced unchecked.
  QAction& Action(const QString& name) const { return *harness.Form().findChild<QAction*>(name); }

  QString Write(const QString& name, const QByteArray& content) const {
    return WriteFile(folder, name, content);
  }

  QTemporaryDir folder;
  WindowHarness harness;
};

QTEST_MAIN(MenuCommandsTest)
#include "menu_commands_test.moc"
