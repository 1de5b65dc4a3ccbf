/*
 * Drives the window through the reading of norm sets and compares the norm page and the norm
 * globals with values computed from the generated files. A test writes its set to a shared
 * temporary folder, prepares the answer for any dialog or box that is to come, and only then
 * triggers the command or shows the window. Where a cancel or a refused set must change nothing,
 * plain norms are read first, so that there is something to keep. After a test the answer queues
 * must be empty.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "app/application_setup.h"
#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/norm_group_chooser.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "model/file_sources.h"
#include "model/globals.h"
#include "window_harness.h"

namespace {

// Three groups, each with its own means (Leitung 20 + scale, Team 30 + scale, Azubi 40 +
// scale; FE 5 higher) and deviations (3, 4, 5), in this order.
QByteArray GroupedSet() {
  QByteArray text =
      "# Teams Nord, 2027\r\n# made by hand\r\n"
      "group,assessment,scale,n,mean,sd,reliability,distribution\r\n";
  const QList<std::pair<QByteArray, int>> groups{{"Leitung", 20}, {"Team", 30}, {"Azubi", 40}};
  for (const auto& [name, base] : groups) {
    for (const QByteArray assessment : {"SE", "FE"}) {
      for (int scale = 1; scale <= 6; ++scale) {
        // Team, FE, scale 2 gives 30 + 2 + 5 = 37 with the deviation 30 / 10 + 1 = 4. For the same
        // assessment and scale no two groups share a mean, so a row taken from the wrong group
        // shows.
        const int mean = base + scale + (assessment == "FE" ? 5 : 0);
        text += name + "," + assessment + "," + QByteArray::number(scale) + ",,";
        text += QByteArray::number(mean) + "," + QByteArray::number(base / 10 + 1) + ",0.8,\r\n";
      }
    }
  }
  return text;
}

// The norm page's row of a scale: the five thresholds, the mean and the deviation.
QStringList ShownRow(const QString& mean, const QString& sd) {
  // 25 and 5 give 15, 20, 25, 30, 35, 25, 5. The mean and the deviation are passed on as the text
  // given; the thresholds are formatted anew, so 25.5 and 4.25 give 17 and 34 at the ends, without
  // decimals.
  const double m = mean.toDouble();
  const double s = sd.toDouble();
  return {QString::number(m - 2 * s),
          QString::number(m - s),
          mean,
          QString::number(m + s),
          QString::number(m + 2 * s),
          mean,
          sd};
}

}  // namespace

// "Norm&tabelle lesen" and --norms with a norm set: a set without groups fills the norm table
// at once; of a set with groups the operator picks one in a list, by keyboard alone, or
// --norm-group names it; the norm page shows that group's means and deviations.
class NormSetTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  // An answer left in a queue means that a dialog the test counted on did not come.
  void cleanup() {
    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    QCOMPARE(FileChoice::PendingFileNames(), 0);
    QCOMPARE(NormGroupChooser::PendingChoices(), 0);
    harness.Close();
  }

  void aSetWithoutGroupsFillsTheNormTable() {
    QVERIFY(harness.Open());
    QByteArray text = "group,assessment,scale,n,mean,sd,reliability,distribution\n";
    for (const QByteArray assessment : {"SE", "FE"}) {
      for (int scale = 1; scale <= 6; ++scale) {
        // The group field is empty in all twelve rows, which makes this a set without groups; only
        // the mean and the deviation are filled in.
        text += "," + assessment + "," + QByteArray::number(scale) + ",,25.5,4.25,,\n";
      }
    }
    FileChoice::SetNextFileName(WriteFile(folder, QStringLiteral("ohne.csv"), text));
    Trigger();
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
    // FE scale 6 is the last row of the file, so the set must have been read to its end.
    QCOMPARE(Row(QStringLiteral("StringGridNFE"), 6),
             ShownRow(QStringLiteral("25.5"), QStringLiteral("4.25")));
    QCOMPARE(NormFileOfTable(), std::optional<std::string>("ohne.csv"));
  }

  // The real dialog by keyboard: it opens on the first group with the list focused, the arrow
  // keys and a first letter choose, Return takes the group, Esc changes nothing.
  void groupDialogWorksByKeyboard_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("group");  // empty: cancelled
    // From row 0 the keys lead to rows 1 and 2 and back to 1, which is Team.
    QTest::newRow("arrows") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}
                            << QStringLiteral("Team");
    QTest::newRow("first letter") << QList<int>{Qt::Key_A, Qt::Key_Return}
                                  << QStringLiteral("Azubi");
    QTest::newRow("Return at once") << QList<int>{Qt::Key_Return} << QStringLiteral("Leitung");
    // Down first moves away from the first group, then Esc has to discard that selection too.
    QTest::newRow("Esc") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << QString();
  }
  void groupDialogWorksByKeyboard() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, group);
    QVERIFY(harness.Open());
    // Norms read before: a cancel leaves them.
    FileChoice::SetNextFileName(
        WriteFile(folder, QStringLiteral("norms.txt"), QByteArray("25\r\n5\r\n").repeated(12)));
    // Twelve pairs of 25 and 5, one for each assessment and scale. This file has no groups, so no
    // group dialog comes yet.
    Trigger();
    FileChoice::SetNextFileName(WriteFile(folder, QStringLiteral("teams.csv"), GroupedSet()));
    QString title;
    QString question;
    QString description;
    QStringList groups;
    // Set before the trigger, which returns only when the dialog is closed. A failed check in here
    // leaves just the lambda, so the findings are stored outside and compared afterwards.
    WhenModalShown([&](QWidget& modal) {
      title = modal.windowTitle();
      auto* list = modal.findChild<QListWidget*>(QStringLiteral("NormGroupList"));
      QVERIFY(list != nullptr);
      // keyClick sends keys straight to the list, whether or not it has the focus, so the focus
      // needs this check of its own.
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), list, kStateTimeout);
      for (int row = 0; row < list->count(); ++row) {
        groups << list->item(row)->text();
      }
      QCOMPARE(list->currentRow(), 0);
      description = modal.findChild<QLabel*>(QStringLiteral("NormGroupDescription"))->text();
      for (const int key : keys) {
        QTest::keyClick(list, static_cast<Qt::Key>(key));
      }
    });
    Trigger();
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
    QCOMPARE(title, QStringLiteral("Normgruppe w\u00e4hlen"));
    QCOMPARE(groups, (QStringList{"Leitung", "Team", "Azubi"}));
    QCOMPARE(description, QStringLiteral("Teams Nord, 2027\nmade by hand"));
    if (group.isEmpty()) {
      QCOMPARE(Row(QStringLiteral("StringGridNSE"), 1), ShownRow("25", "5"));
      QCOMPARE(NormFileOfTable(), std::optional<std::string>("norms.txt"));
      // The plain norms are still in force, and they belong to no norm set.
      QVERIFY(!NORMSATZ);
      return;
    }
    const int base = group == "Leitung" ? 20 : group == "Team" ? 30 : 40;
    QCOMPARE(Row(QStringLiteral("StringGridNSE"), 1),
             ShownRow(QString::number(base + 1), QString::number(base / 10 + 1)));
    // FE scale 6 is base + 6 + 5, for Team 41 with the deviation 4.
    QCOMPARE(Row(QStringLiteral("StringGridNFE"), 6),
             ShownRow(QString::number(base + 11), QString::number(base / 10 + 1)));
    QCOMPARE(NormFileOfTable(), std::optional<std::string>("teams.csv"));
    // The global keeps the chosen group alone, not the whole set.
    QVERIFY(NORMSATZ && NORMSATZ->groups.size() == 1);
    QCOMPARE(QString::fromStdString(NORMSATZ->groups.front().name), group);
  }

  // The same through the X server and the window manager, as a person's keys come: the menu
  // by its mnemonics, the group by the arrow keys, Return.
  void groupDialogTakesRealKeys() {
    QVERIFY(harness.Open());
    FileChoice::SetNextFileName(WriteFile(folder, QStringLiteral("teams.csv"), GroupedSet()));
    bool shown = false;
    WhenModalShown([&](QWidget& modal) {
      QVERIFY(modal.objectName() == QStringLiteral("NormGroupDialog"));
      QVERIFY(AwaitActive(modal));
      shown = true;
      // Two steps down from Leitung lead to Azubi, whose SE mean for scale 2 is 42 and whose
      // deviation is 5.
      QVERIFY(RealKeys(modal, QStringLiteral("Down")));
      QVERIFY(RealKeys(modal, QStringLiteral("Down")));
      QVERIFY(RealKeys(modal, QStringLiteral("Return")));
    });
    // Alt+O opens the menu and T picks the command. Such keys arrive some time after they are
    // sent, so the results below are awaited instead of read at once.
    QVERIFY(RealKeys(harness.Form(), QStringLiteral("alt+o")));
    QVERIFY(RealKeys(harness.Form(), QStringLiteral("t")));
    QTRY_VERIFY_WITH_TIMEOUT(shown, kStateTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(Row(QStringLiteral("StringGridNSE"), 2), ShownRow("42", "5"),
                              kStateTimeout);
    QVERIFY(AwaitActive(harness.Form()));
  }

  // At start: --norm-group names the group, else the window asks.
  void startTakesTheGroupOfTheCommandLine() {
    // The group is given with a leading space and a small t and must still find Team: SE scale 3
    // is 30 + 3 with the deviation 4.
    QVERIFY(harness.Open(
        {.items = std::nullopt,
         .scales = std::nullopt,
         .norms = WriteFile(folder, QStringLiteral("teams.csv"), GroupedSet()).toStdString(),
         .normGroup = " team",
         .profile = std::nullopt,
         .person = std::nullopt}));
    QTRY_COMPARE_WITH_TIMEOUT(Row(QStringLiteral("StringGridNSE"), 3), ShownRow("33", "4"),
                              kStateTimeout);
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
  }
  void startAsksForTheGroup() {
    StartFiles files;
    files.norms = WriteFile(folder, QStringLiteral("teams.csv"), GroupedSet()).toStdString();
    // Create and Show are separate calls here so that the handler is in place before the start can
    // open the dialog.
    harness.Create(files);
    bool asked = false;
    WhenModalShown([&](QWidget& modal) {
      asked = modal.objectName() == QStringLiteral("NormGroupDialog");
      auto* list = modal.findChild<QListWidget*>(QStringLiteral("NormGroupList"));
      QVERIFY(list != nullptr);
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), list, kStateTimeout);
      // End goes to the last group, Azubi, where FE scale 1 is 40 + 1 + 5 = 46.
      QTest::keyClick(list, Qt::Key_End);
      QTest::keyClick(list, Qt::Key_Return);
    });
    QVERIFY(harness.Show());
    QTRY_VERIFY_WITH_TIMEOUT(asked, kStateTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(Row(QStringLiteral("StringGridNFE"), 1), ShownRow("46", "5"),
                              kStateTimeout);
  }

  // A set that cannot be used says the line and why, and changes nothing.
  void aBrokenSetChangesNothing() {
    QVERIFY(harness.Open());
    FileChoice::SetNextFileName(
        WriteFile(folder, QStringLiteral("norms.txt"), QByteArray("25\r\n5\r\n").repeated(12)));
    Trigger();
    QByteArray broken = GroupedSet().replace("Team,SE,2,,32,4,0.8,", "Team,SE,2,,32,4,1.2,");
    FileChoice::SetNextFileName(WriteFile(folder, QStringLiteral("kaputt.csv"), broken));
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    Trigger();
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text.section(u'\n', 0, 0),
             QStringLiteral("line 17: the reliability is 1.2, outside [0, 1)."));
    QCOMPARE(Row(QStringLiteral("StringGridNSE"), 2), ShownRow("25", "5"));
    QCOMPARE(NormFileOfTable(), std::optional<std::string>("norms.txt"));
  }

 private:
  void Trigger() const {
    harness.Form().findChild<QAction*>(QStringLiteral("Normtabelleeinlesen"))->trigger();
  }

  // Columns 1 to 7 are read, in the order in which ShownRow builds its list.
  QStringList Row(const QString& grid, int scale) const {
    QStringList row;
    for (int column = 1; column <= 7; ++column) {
      row << harness.Grid(grid).CellText(column, scale);
    }
    return row;
  }

  // One test object serves all test functions, so teams.csv is written again into the same folder
  // by several of them.
  QTemporaryDir folder;
  WindowHarness harness;
};

QTEST_MAIN(NormSetTest)
#include "norm_set_test.moc"
