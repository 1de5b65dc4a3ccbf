/*
 * Opens the real main window and checks that its grids can be read: captions and four-digit norm
 * values must fit their fixed columns, and a text that is cut off must appear whole as a tool tip.
 * The _data functions supply the rows, and QtTest runs init and cleanup around each row, so every
 * row gets a freshly built window. The fit tests share CutOff, whose empty result means that the
 * text fits.
 */
#include <QAbstractItemDelegate>
#include <QHelpEvent>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolTip>

#include "app/application_setup.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "window_harness.h"

namespace {

// Empty when the cell shows its text whole: the width the grid's own item delegate asks for the
// text (in the cell's font, with its margins) fits the cell as the grid paints it, its visual
// rectangle. Otherwise says by how much it does not.
QString CutOff(const StringGrid& grid, int column, int row) {
  // The model takes the row first, while CutOff and CellText take the column first.
  const QModelIndex index = grid.model()->index(row, column);
  QStyleOptionViewItem option;
  option.initFrom(&grid);
  option.widget = &grid;
  option.font = grid.font();
  const int needed = grid.itemDelegate()->sizeHint(option, index).width();
  const int painted = grid.visualRect(index).width();
  if (needed <= painted) {
    return {};
  }
  return QStringLiteral("\"%1\" needs %2 pixels, the cell has %3")
      .arg(grid.CellText(column, row))
      .arg(needed)
      .arg(painted);
}

}  // namespace

// What the operator can read in the grids with their fixed column widths.
class StringGridTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  void init() { QVERIFY(harness.Open()); }
  void cleanup() { harness.Close(); }

  void captionsFitTheirColumns_data() {
    QTest::addColumn<QString>("grid");
    for (const char* grid : {"StringGridSE", "StringGridFE", "StringGridPSE", "StringGridPFE",
                             "StringGridPSEFE", "StringGridNSE", "StringGridNFE"}) {
      QTest::newRow(grid) << grid;
    }
  }
  void captionsFitTheirColumns() {
    QFETCH(QString, grid);
    const StringGrid& table = harness.Grid(grid);
    for (int column = 0; column < table.columnCount(); ++column) {
      // Comparing with an empty string, not a bool, puts the message in the test log: a text 52
      // pixels wide in a cell of 50 reports both widths.
      QCOMPARE(CutOff(table, column, 0), QString());
    }
  }

  void normValuesOfFourDigitsFit_data() {
    QTest::addColumn<QString>("grid");
    QTest::newRow("SE") << "StringGridNSE";
    QTest::newRow("FE") << "StringGridNFE";
  }
  void normValuesOfFourDigitsFit() {
    QFETCH(QString, grid);
    StringGrid& table = harness.Grid(grid);
    for (int column = 1; column < table.columnCount(); ++column) {
      table.SetCellText(column, 1, QStringLiteral("88.88"));
      QCOMPARE(CutOff(table, column, 1), QString());
    }
  }

  void cutTextShowsWholeAsToolTip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    const QString wording =
        QStringLiteral("Ich spreche Konflikte im Team offen an, auch wenn es unangenehm ist.");
    QTest::newRow("item wording cut off") << wording << wording;
    QTest::newRow("short wording") << "Kurz"
                                   << "";
  }
  void cutTextShowsWholeAsToolTip() {
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    StringGrid& grid = harness.Grid(QStringLiteral("StringGridFE"));
    grid.SetCellText(1, 4, text);
    const QRect cell = grid.visualRect(grid.model()->index(4, 1));
    // The event carries the position twice, in viewport and in screen coordinates. Sending it
    // straight to the viewport spares the test a hover delay.
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid.viewport(), &help);
    if (toolTip.isEmpty()) {
      QVERIFY(!QToolTip::isVisible());
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), kStateTimeout);
      QCOMPARE(QToolTip::text(), toolTip);
      // The tool tip belongs to the application, not to the window that cleanup closes, so it is
      // hidden here before a later row expects none.
      QToolTip::hideText();
    }
  }

 private:
  WindowHarness harness;
};

QTEST_MAIN(StringGridTest)
#include "string_grid_test.moc"
