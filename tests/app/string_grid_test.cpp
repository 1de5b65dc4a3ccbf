#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include "app/application_setup.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "window_harness.h"

namespace {

// The room the grid's item delegate leaves for text in a column.
int TextWidth(const StringGrid& grid, int column) {
  const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  return grid.columnWidth(column) - 1 - 2 * margin;
}

QFont ShownFont(const StringGrid& grid, int column, int row) {
  const QTableWidgetItem* cell = grid.item(row, column);
  return cell != nullptr && cell->data(Qt::FontRole).isValid() ? cell->font() : grid.font();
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
      const QString caption = table.CellText(column, 0);
      QVERIFY2(QFontMetrics(ShownFont(table, column, 0)).horizontalAdvance(caption) <=
                   TextWidth(table, column),
               qPrintable(caption));
    }
  }

  void normValuesOfFourDigitsFit_data() {
    QTest::addColumn<QString>("grid");
    QTest::newRow("SE") << "StringGridNSE";
    QTest::newRow("FE") << "StringGridNFE";
  }
  void normValuesOfFourDigitsFit() {
    QFETCH(QString, grid);
    const StringGrid& table = harness.Grid(grid);
    for (int column = 1; column < table.columnCount(); ++column) {
      QVERIFY(QFontMetrics(table.font()).horizontalAdvance(QStringLiteral("88.88")) <=
              TextWidth(table, column));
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
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid.viewport(), &help);
    if (toolTip.isEmpty()) {
      QVERIFY(!QToolTip::isVisible());
    } else {
      QTRY_VERIFY(QToolTip::isVisible());
      QCOMPARE(QToolTip::text(), toolTip);
      QToolTip::hideText();
    }
  }

 private:
  WindowHarness harness;
};

QTEST_MAIN(StringGridTest)
#include "string_grid_test.moc"
