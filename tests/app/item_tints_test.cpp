#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QTest>

#include "app/application_setup.h"
#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "window_harness.h"

namespace {

const QString kSE = QStringLiteral("StringGridSE");
const QString kFE = QStringLiteral("StringGridFE");
const QString kItems = QStringLiteral("StringGridPSEFE");

// After "N&eues Profil" every answer is 2; these items then differ by one step (2, 3), two
// steps (4) and three steps (5); item 6 is answered on both sheets and stays equal.
struct SheetAnswer {
  QString grid;
  int item;
  int value;
};
const QList<SheetAnswer> kFirstAnswers{{kSE, 2, 3}, {kFE, 3, 1}, {kSE, 4, 4}, {kFE, 5, 4},
                                       {kSE, 5, 1}, {kSE, 6, 3}, {kFE, 6, 3}};

}  // namespace

// After every profile computation the rows of the per-item table whose SE and FE values
// differ are tinted, lighter for one step than for more; until the next computation they stay.
class ItemTintsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  void init() { QVERIFY(harness.Open()); }
  void cleanup() {
    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    QCOMPARE(FileChoice::PendingFileNames(AnswerQueue::PdfReport), 0);
    harness.Close();
  }

  void everyComputationTints_data() {
    QTest::addColumn<QString>("trigger");
    QTest::newRow("focus entering the profile page") << "focus";
    QTest::newRow("the button") << "button";
    QTest::newRow("the PDF command, file choice cancelled") << "pdf";
  }
  void everyComputationTints() {
    QFETCH(QString, trigger);
    NewProfile();
    AnswerItems(kFirstAnswers);
    harness.ClickTab(QStringLiteral("TabSheetProfil"));
    QVERIFY(NoRowTinted());

    if (trigger == QLatin1String("focus")) {
      harness.ClickCell(kItems, 1, 1);
    } else if (trigger == QLatin1String("button")) {
      QTest::mouseClick(Button(), Qt::LeftButton);
    } else {
      FileChoice::SetNextFileName(std::nullopt, AnswerQueue::PdfReport);
      Action(QStringLiteral("ProfilalsPDFspeichern")).trigger();
    }

    const QColor oneStep = RowTint(2);
    const QColor twoSteps = RowTint(4);
    QVERIFY(oneStep.isValid());
    QVERIFY(twoSteps.isValid());
    QVERIFY(oneStep != twoSteps);
    // The stronger tint is darker, also when printed or seen in grey.
    QVERIFY(qGray(oneStep.rgb()) > qGray(twoSteps.rgb()));
    QCOMPARE(RowTint(3), oneStep);
    QCOMPARE(RowTint(5), twoSteps);
    for (int item : {1, 6, 7, 36}) {
      QVERIFY2(!RowTint(item).isValid(), qPrintable(QString::number(item)));
    }
    // The texts are the values, as without tints.
    QCOMPARE(harness.Grid(kItems).CellText(2, 4), QStringLiteral("4"));
    QCOMPARE(harness.Grid(kItems).CellText(3, 4), QStringLiteral("2"));
    QCOMPARE(harness.Grid(kItems).CellText(0, 4), QStringLiteral("4"));
  }

  void answersBetweenComputationsChangeNoTint() {
    NewProfile();
    AnswerItems(kFirstAnswers);
    harness.ClickTab(QStringLiteral("TabSheetProfil"));
    QTest::mouseClick(Button(), Qt::LeftButton);
    const QColor oneStep = RowTint(2);
    const QColor twoSteps = RowTint(4);

    // Item 2 becomes equal, item 7 differs, item 3 grows to two steps.
    AnswerItems({{kFE, 2, 3}, {kSE, 7, 4}, {kSE, 3, 3}});
    harness.ClickTab(QStringLiteral("TabSheetProfil"));
    QCOMPARE(RowTint(2), oneStep);
    QVERIFY(!RowTint(7).isValid());
    QCOMPARE(RowTint(3), oneStep);

    QTest::mouseClick(Button(), Qt::LeftButton);
    QVERIFY(!RowTint(2).isValid());
    QCOMPARE(RowTint(7), twoSteps);
    QCOMPARE(RowTint(3), twoSteps);
    QCOMPARE(RowTint(4), twoSteps);
  }

  void computationStoppedAtTheCorrelationStillTints() {
    // No "new profile": the FE sheet keeps its preset 2 without marks, and the equal SE scale
    // sums make the correlation divide 0 by 0 after both value columns are written.
    harness.AnswerSheet(kSE, kEqualScaleSums);
    harness.ClickTab(QStringLiteral("TabSheetProfil"));
    // From the tabs, the click is a focus entry and a click: two runs, two boxes.
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(Button(), Qt::LeftButton);
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 2);
    QVERIFY(boxes.front().text.startsWith(QStringLiteral("Invalid floating point operation.")));

    for (int item = 1; item <= 36; ++item) {
      const int steps = std::abs(kEqualScaleSums[static_cast<std::size_t>(item - 1)] - 2);
      QVERIFY2(RowTint(item).isValid() == (steps != 0), qPrintable(QString::number(item)));
    }
    QCOMPARE(RowTint(3), RowTint(11));  // 4 and 4: two steps each
    QVERIFY(RowTint(1) != RowTint(3));  // 1 is one step from 2
  }

 private:
  void AnswerItems(const QList<SheetAnswer>& answers) const {
    for (const SheetAnswer& answer : answers) {
      harness.ClickTab(answer.grid == kSE ? QStringLiteral("TabSheetSE")
                                          : QStringLiteral("TabSheetFE"));
      harness.ClickCell(answer.grid, AnswerColumn(answer.value), answer.item);
    }
  }

  // "N&eues Profil", its information box confirmed.
  void NewProfile() const {
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    harness.Form().NeuClick();
    QCOMPARE(MessageBoxes::TakeAnsweredBoxes().size(), 1);
  }

  QPushButton* Button() const {
    return harness.Page(QStringLiteral("TabSheetProfil"))
        .findChild<QPushButton*>(QStringLiteral("Button1"));
  }

  QAction& Action(const QString& name) const { return *harness.Form().findChild<QAction*>(name); }

  // The tint of the whole row of the item, invalid when it has none. Fails the test when the
  // four cells of the row differ.
  QColor RowTint(int item) const {
    StringGrid& grid = harness.Grid(kItems);
    QList<QColor> tints;
    for (int column = 0; column < grid.columnCount(); ++column) {
      const QTableWidgetItem* cell = grid.item(item, column);
      const bool tinted = cell != nullptr && cell->background().style() != Qt::NoBrush;
      tints << (tinted ? cell->background().color() : QColor());
    }
    if (tints.count(tints.front()) != tints.size()) {
      QTest::qFail(qPrintable(QStringLiteral("row %1 is tinted in part").arg(item)), __FILE__,
                   __LINE__);
    }
    return tints.front();
  }

  bool NoRowTinted() const {
    for (int item = 1; item <= 36; ++item) {
      if (RowTint(item).isValid()) {
        return false;
      }
    }
    return true;
  }

  WindowHarness harness;
};

QTEST_MAIN(ItemTintsTest)
#include "item_tints_test.moc"
