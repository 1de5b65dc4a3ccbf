/*
 * Drives the answer grids of the real window with mouse and keys and checks what comes of it. Each
 * test compares up to three places that must agree: the value in the model, the marks stored
 * beside it and the marks the grid shows. A freshly opened window has the value 2 for every item
 * but no marks, while a new profile made through NeuClick marks that 2 as well, so the expected
 * marks depend on whether a test has called it. Grid rows 1 to 36 are the items, and columns 2 to
 * 5 hold the answers 4 down to 1.
 */
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QTest>

#include "app/application_setup.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "model/answer_coding.h"
#include "model/globals.h"
#include "window_harness.h"

namespace {

// These names serve both to find the widget and as test data that AssessmentOf turns into an
// assessment.
const QString kSE = QStringLiteral("StringGridSE");
const QString kFE = QStringLiteral("StringGridFE");

Assessment AssessmentOf(const QString& grid) {
  return grid == kSE ? Assessment::SE : Assessment::FE;
}

// Marks that are still null characters are left out, so an item never marked gives an empty text,
// while a marked one gives four characters, blanks included. That lets the tests tell a preset
// value from a marked one.
QString StoredMarks(Assessment assessment, int item) {
  const auto& marks = MarksOf(assessment)[item];
  QString text;
  for (int k = 1; k <= 4; ++k) {
    text += marks[k] == '\0' ? QString() : QString(QChar::fromLatin1(marks[k]));
  }
  return text;
}

// The highest value stands leftmost: 4 gives an X at index 0, and 2 an X at index 2 with two
// blanks before it and one after. The value has to be from 1 to 4.
QString MarksFor(int value) {
  QString marks(4, u' ');
  marks[4 - value] = u'X';
  return marks;
}

// Everything an answer changes for one item, compared as a whole by the cursor key test.
struct ItemState {
  int value;
  QString stored;
  QString shown;
  bool operator==(const ItemState&) const = default;
};

}  // namespace

class AnswerChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  // Qt Test runs init and cleanup around every data row, not just once for each test function, so
  // each row starts with a newly opened window.
  void init() { QVERIFY(harness.Open()); }
  void cleanup() { harness.Close(); }

  // The columns run against the values: column 2 gives 4 and column 5 gives 1, so the value is 6
  // minus the column. The rows include the first and the last item, where an index off by one
  // would show.
  void pressAnswers_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    QTest::newRow("SE first item fully") << kSE << 2 << 1 << 4;
    QTest::newRow("SE last item not") << kSE << 5 << 36 << 1;
    QTest::newRow("FE item 7 fully") << kFE << 2 << 7 << 4;
    QTest::newRow("FE item 12 agrees") << kFE << 3 << 12 << 3;
    QTest::newRow("FE item 20 partly") << kFE << 4 << 20 << 2;
  }
  void pressAnswers() {
    QFETCH(QString, grid);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, value);
    harness.ClickTab(grid == kSE ? QStringLiteral("TabSheetSE") : QStringLiteral("TabSheetFE"));
    harness.ClickCell(grid, column, row);

    const Assessment assessment = AssessmentOf(grid);
    const Assessment other = assessment == Assessment::SE ? Assessment::FE : Assessment::SE;
    QCOMPARE(ValuesOf(assessment)[row], value);
    QCOMPARE(StoredMarks(assessment, row), MarksFor(value));
    QCOMPARE(harness.Marks(grid, row), MarksFor(value));
    // The other sheet must be untouched, and so must the remaining items of this one. They still
    // have the preset 2 without marks, since no new profile was made.
    for (int item = 1; item <= 36; ++item) {
      QCOMPARE(ValuesOf(other)[item], 2);
      QCOMPARE(StoredMarks(other, item), QString());
      if (item != row) {
        QCOMPARE(ValuesOf(assessment)[item], 2);
        QCOMPARE(harness.Marks(grid, item), QString());
      }
    }
  }

  void pressOutsideAnswerCellsChangesNothing_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("corner") << 0 << 0;
    QTest::newRow("caption row") << 3 << 0;
    QTest::newRow("item number") << 0 << 5;
    QTest::newRow("item wording") << 1 << 5;
  }
  void pressOutsideAnswerCellsChangesNothing() {
    QFETCH(int, column);
    QFETCH(int, row);
    harness.ClickCell(kFE, column, row);
    // The cell does become current, which proves that the click arrived. The model's index takes
    // the row first, whereas ClickCell takes the column first.
    QCOMPARE(harness.Grid(kFE).currentIndex(), harness.Grid(kFE).model()->index(row, column));
    for (int item = 1; item <= 36; ++item) {
      QCOMPARE(FEINT[item], 2);
      QCOMPARE(StoredMarks(Assessment::FE, item), QString());
      QCOMPARE(harness.Marks(kFE, item), QString());
    }
  }

  void newProfileMarksEveryItemAndSaysSo() {
    // Gives item 9 the value 4 first, so that the new profile has an answer to overwrite.
    harness.ClickCell(kFE, 2, 9);
    // The reply has to be set before NeuClick, which brings up the message box that uses it.
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    harness.Form().NeuClick();
    for (int item = 1; item <= 36; ++item) {
      QCOMPARE(SEINT[item], 2);
      QCOMPARE(FEINT[item], 2);
      QCOMPARE(harness.Marks(kSE, item), QStringLiteral("  X "));
      QCOMPARE(harness.Marks(kFE, item), QStringLiteral("  X "));
    }
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    // Exactly one box: a second message would make the count fail before the box is looked at.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes[0].title, QStringLiteral("TIRAL"));
    QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxes[0].text, QStringLiteral("Neues Profil im Arbeitsspeicher angelegt\n"
                                           "mit Vorbelegung - Trifft teilweise zu- "));
  }

  void pressOnCurrentCellMarksItAgain() {
    // Column 3 answers 3 and the new profile puts item 4 back to 2. The second click lands on the
    // same cell, so an answer tied only to a change of the current cell would be lost.
    harness.ClickCell(kFE, 3, 4);
    QCOMPARE(FEINT[4], 3);
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    harness.Form().NeuClick();
    QCOMPARE(harness.Marks(kFE, 4), QStringLiteral("  X "));
    // The cell is still the grid's current cell; pressing it again still counts.
    QCOMPARE(harness.Grid(kFE).currentIndex(), harness.Grid(kFE).model()->index(4, 3));
    harness.ClickCell(kFE, 3, 4);
    QCOMPARE(FEINT[4], 3);
    QCOMPARE(StoredMarks(Assessment::FE, 4), QStringLiteral(" X  "));
    QCOMPARE(harness.Marks(kFE, 4), QStringLiteral(" X  "));
  }

  // A path may cross an item more than once. In "down and back up" item 11 gets 1 on the way down
  // and 2 on the way back, so 2 has to remain; "along one item" ends with 1.
  void dragAnswersEveryItemUnderThePointer_data() {
    QTest::addColumn<QList<QPoint>>("path");  // cells as (column, row)
    QTest::newRow("down the Trifft zu column")
        << QList<QPoint>{{3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}, {3, 9}};
    QTest::newRow("along one item") << QList<QPoint>{{2, 3}, {3, 3}, {4, 3}, {5, 3}};
    QTest::newRow("down and back up") << QList<QPoint>{{5, 10}, {5, 11}, {5, 12}, {4, 12}, {4, 11}};
    QTest::newRow("from the item numbers into the answers")
        << QList<QPoint>{{0, 20}, {1, 20}, {2, 20}, {2, 21}};
  }
  void dragAnswersEveryItemUnderThePointer() {
    QFETCH(QList<QPoint>, path);
    StringGrid& grid = harness.Grid(kFE);
    const auto centre = [&grid](QPoint cell) {
      // A QPoint here holds a cell, x the column and y the row, so the two are swapped for the
      // model's index.
      return grid.visualRect(grid.model()->index(cell.y(), cell.x())).center();
    };
    QMap<int, int> expected;  // item -> value of the last answer cell the pointer was on
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre(path.first()));
    for (const QPoint cell : path) {
      // The press already happened on the first cell, so only the later ones need a move.
      if (cell != path.first()) {
        QTest::mouseMove(grid.viewport(), centre(cell));
      }
      // Cells in the number and wording columns or in the caption row answer nothing, so they
      // leave no expectation.
      if (cell.x() >= 2 && cell.y() >= 1) {
        expected[cell.y()] = ValueOfMark(MarkOfColumn(cell.x()));
        // Answered at the move already, not only at the release.
        QCOMPARE(FEINT[cell.y()], ValueOfMark(MarkOfColumn(cell.x())));
        QCOMPARE(harness.Marks(kFE, cell.y()), MarksFor(ValueOfMark(MarkOfColumn(cell.x()))));
      }
    }
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre(path.last()));
    for (int item = 1; item <= 36; ++item) {
      // contains is asked first, because the map's operator[] would insert a 0 for an item that
      // the pointer never touched.
      if (expected.contains(item)) {
        QCOMPARE(FEINT[item], expected[item]);
        QCOMPARE(harness.Marks(kFE, item), MarksFor(expected[item]));
      } else {
        QCOMPARE(FEINT[item], 2);
        QCOMPARE(harness.Marks(kFE, item), QString());
      }
    }
  }

  void cursorKeysAnswerTheCellTheyLandOn_data() {
    QTest::addColumn<QPoint>("start");  // (column, row), pressed first
    // Keys are held as int, and the rows cast them, because the type of the data must match the
    // type of its column.
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("landing");
    QTest::addColumn<int>("value");  // of the landing item; 0 when the cell is no answer
    QTest::newRow("down") << QPoint(2, 5) << int(Qt::Key_Down) << QPoint(2, 6) << 4;
    QTest::newRow("up") << QPoint(5, 30) << int(Qt::Key_Up) << QPoint(5, 29) << 1;
    QTest::newRow("right") << QPoint(2, 5) << int(Qt::Key_Right) << QPoint(3, 5) << 3;
    QTest::newRow("left") << QPoint(5, 5) << int(Qt::Key_Left) << QPoint(4, 5) << 2;
    QTest::newRow("end") << QPoint(2, 8) << int(Qt::Key_End) << QPoint(5, 8) << 1;
    // Page down from item 1 is expected to go straight to item 36, and page up from there to the
    // caption row.
    QTest::newRow("page down") << QPoint(3, 1) << int(Qt::Key_PageDown) << QPoint(3, 36) << 3;
    QTest::newRow("left onto the wording")
        << QPoint(2, 5) << int(Qt::Key_Left) << QPoint(1, 5) << 0;
    QTest::newRow("up onto the captions") << QPoint(3, 1) << int(Qt::Key_Up) << QPoint(3, 0) << 0;
    QTest::newRow("home") << QPoint(4, 7) << int(Qt::Key_Home) << QPoint(0, 7) << 0;
    QTest::newRow("page up") << QPoint(4, 36) << int(Qt::Key_PageUp) << QPoint(4, 0) << 0;
  }
  void cursorKeysAnswerTheCellTheyLandOn() {
    QFETCH(QPoint, start);
    QFETCH(int, key);
    QFETCH(QPoint, landing);
    QFETCH(int, value);
    StringGrid& grid = harness.Grid(kFE);
    // The click makes the start cell current but also answers its item, which the new profile
    // below resets to 2.
    harness.ClickCell(kFE, start.x(), start.y());
    // A new profile in between shows that the key itself answers.
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    harness.Form().NeuClick();
    // Taken after the new profile and before the key, so a key that lands on no answer cell has to
    // leave all 36 items exactly as they were.
    QList<ItemState> before;
    for (int item = 1; item <= 36; ++item) {
      before.append({FEINT[item], StoredMarks(Assessment::FE, item), harness.Marks(kFE, item)});
    }

    QTest::keyClick(&grid, static_cast<Qt::Key>(key));
    QCOMPARE(grid.currentIndex(), grid.model()->index(landing.y(), landing.x()));
    for (int item = 1; item <= 36; ++item) {
      const ItemState now{FEINT[item], StoredMarks(Assessment::FE, item), harness.Marks(kFE, item)};
      if (value != 0 && item == landing.y()) {
        // The inner parentheses keep the commas within the braces from being read as further macro
        // arguments.
        QCOMPARE(now, (ItemState{value, MarksFor(value), MarksFor(value)}));
      } else {
        // The list counts from 0 and the items from 1.
        QCOMPARE(now, before[item - 1]);
      }
    }
  }

  // A paper sheet typed in: a digit 1..4 answers the current row with that value and moves to
  // the next item's wording; no other key or modifier answers.
  void digitsAnswerTheCurrentRowAndMoveOn_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QPoint>("start");  // (column, row) pressed first; row -1: none pressed
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("item");  // answered; 0 none
    QTest::addColumn<int>("value");
    QTest::addColumn<QPoint>("landing");
    const int none = Qt::NoModifier;
    QTest::newRow("4 on the wording")
        << kFE << QPoint(1, 5) << int(Qt::Key_4) << none << 5 << 4 << QPoint(1, 6);
    QTest::newRow("1 on an answer cell")
        << kFE << QPoint(3, 7) << int(Qt::Key_1) << none << 7 << 1 << QPoint(1, 8);
    QTest::newRow("3 on the item number")
        << kSE << QPoint(0, 20) << int(Qt::Key_3) << none << 20 << 3 << QPoint(1, 21);
    QTest::newRow("2 from the number pad") << kSE << QPoint(1, 2) << int(Qt::Key_2)
                                           << int(Qt::KeypadModifier) << 2 << 2 << QPoint(1, 3);
    // With the caption row current, or no cell at all, the digit goes to item 1 and the grid moves
    // on to item 2.
    QTest::newRow("from the caption row, item 1")
        << kFE << QPoint(4, 0) << int(Qt::Key_3) << none << 1 << 3 << QPoint(1, 2);
    QTest::newRow("before any cell, item 1")
        << kFE << QPoint(0, -1) << int(Qt::Key_4) << none << 1 << 4 << QPoint(1, 2);
    // There is no next item after 36, so the answer counts and the current cell stays on its
    // wording.
    QTest::newRow("the last item stays")
        << kFE << QPoint(1, 36) << int(Qt::Key_1) << none << 36 << 1 << QPoint(1, 36);
    QTest::newRow("5 is no answer")
        << kFE << QPoint(1, 5) << int(Qt::Key_5) << none << 0 << 0 << QPoint(1, 5);
    QTest::newRow("0 is no answer")
        << kFE << QPoint(1, 5) << int(Qt::Key_0) << none << 0 << 0 << QPoint(1, 5);
    QTest::newRow("Ctrl+2 is no answer") << kFE << QPoint(1, 5) << int(Qt::Key_2)
                                         << int(Qt::ControlModifier) << 0 << 0 << QPoint(1, 5);
    QTest::newRow("Alt+2 is no answer")
        << kSE << QPoint(1, 5) << int(Qt::Key_2) << int(Qt::AltModifier) << 0 << 0 << QPoint(1, 5);
  }
  void digitsAnswerTheCurrentRowAndMoveOn() {
    QFETCH(QString, grid);
    QFETCH(QPoint, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, item);
    QFETCH(int, value);
    QFETCH(QPoint, landing);
    StringGrid& target = harness.Grid(grid);
    harness.ClickTab(grid == kSE ? QStringLiteral("TabSheetSE") : QStringLiteral("TabSheetFE"));
    if (start.y() >= 0) {
      harness.ClickCell(grid, start.x(), start.y());
    }
    target.setFocus(Qt::MouseFocusReason);
    // Focus may arrive only with a later event, so the test waits for it instead of checking once.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &target, kStateTimeout);
    // What the click itself answered is put back, so that only the key's answer shows.
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    harness.Form().NeuClick();
    QTest::keyClick(&target, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    const Assessment assessment = AssessmentOf(grid);
    for (int row = 1; row <= 36; ++row) {
      // After the new profile every item is marked with 2, so the rows not answered are expected
      // to show that mark rather than an empty text.
      const int expected = row == item ? value : 2;
      QCOMPARE(ValuesOf(assessment)[row], expected);
      QCOMPARE(harness.Marks(grid, row), MarksFor(expected));
    }
    QCOMPARE(target.currentIndex(), target.model()->index(landing.y(), landing.x()));
  }

  // With the focus on the page tabs, as after a click on one, a digit answers on the sheet
  // shown, and the typing goes on in the sheet; on the other pages it answers nothing.
  void digitOnThePageTabsAnswersOnTheSheetShown_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("grid");  // the sheet answered; empty for none
    QTest::newRow("SE") << "TabSheetSE" << kSE;
    QTest::newRow("FE") << "TabSheetFE" << kFE;
    QTest::newRow("Profil") << "TabSheetProfil" << QString();
    QTest::newRow("Normtabelle") << "TabSheetNorm" << QString();
  }
  void digitOnThePageTabsAnswersOnTheSheetShown() {
    QFETCH(QString, page);
    QFETCH(QString, grid);
    harness.ClickTab(page);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &harness.Tabs(), kStateTimeout);
    // The first digit goes to the tabs and the second to whichever widget has the focus by then.
    // On a sheet's page, 3 has to reach item 1, and 1 has to reach item 2 through the grid that
    // took over the focus.
    QTest::keyClick(&harness.Tabs(), Qt::Key_3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    for (const QString& sheet : {kSE, kFE}) {
      // For the pages without a sheet the name is empty and equals neither grid, so both sheets
      // are expected to be unchanged.
      const bool answered = sheet == grid;
      QCOMPARE(ValuesOf(AssessmentOf(sheet))[1], answered ? 3 : 2);
      QCOMPARE(ValuesOf(AssessmentOf(sheet))[2], answered ? 1 : 2);
      QCOMPARE(harness.Marks(sheet, 1), answered ? MarksFor(3) : QString());
    }
    // Typing a digit must not switch the page either.
    QCOMPARE(harness.Pages().currentWidget(), &harness.Page(page));
    if (!grid.isEmpty()) {
      QCOMPARE(QApplication::focusWidget(), &harness.Grid(grid));
    }
  }

  // The grids of the other pages take no digit as an answer.
  void digitsAnswerNothingOutsideTheSheets() {
    harness.ClickTab(QStringLiteral("TabSheetProfil"));
    // This grid accepts the focus, so the key does reach a grid; what is checked is that neither
    // sheet takes it as an answer.
    StringGrid& items = harness.Grid(QStringLiteral("StringGridPSEFE"));
    items.setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &items, kStateTimeout);
    QTest::keyClick(&items, Qt::Key_4);
    for (int row = 1; row <= 36; ++row) {
      QCOMPARE(SEINT[row], 2);
      QCOMPARE(FEINT[row], 2);
      QCOMPARE(harness.Marks(kFE, row), QString());
      QCOMPARE(harness.Marks(kSE, row), QString());
    }
  }

 private:
  // One harness serves all tests, so whatever a test changes has to be undone by closing and
  // opening the window again.
  WindowHarness harness;
};

// Supplies main with a QApplication and runs the private slots. The moc output is included after
// it because a class with Q_OBJECT is defined in a source file here.
QTEST_MAIN(AnswerChoiceTest)
#include "answer_choice_test.moc"
