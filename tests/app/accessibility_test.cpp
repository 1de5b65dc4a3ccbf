/*
 * Checks the window as assistive technology sees it: names, descriptions, table headers, check
 * states and label relations, all asked through Qt's accessibility interfaces rather than read
 * from the widgets' own properties. The helpers at the top turn those interfaces into plain
 * strings and lists, so that a test can compare a whole row at once. Each data row runs against a
 * freshly opened window held by the shared harness, so no test sees another's answers. The last
 * tests turn to what is visible: the pixels of a checked cell and the place, font and size of the
 * headings.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolTip>
#include <utility>

#include "app/application_setup.h"
#include "app/file_choice.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "window_harness.h"

namespace {

const QString kSE = QStringLiteral("StringGridSE");
const QString kFE = QStringLiteral("StringGridFE");

// Qt keeps the interface in its own cache and stays its owner, so callers use the reference
// briefly and never delete it.
QAccessibleInterface& Accessible(QWidget& widget) {
  return *QAccessible::queryAccessibleInterface(&widget);
}

// The tests name cells by column and then row, as the grid's users do, while Qt's table interface
// wants the row first; the swap is made here once.
QAccessibleInterface& Cell(StringGrid& grid, int column, int row) {
  return *Accessible(grid).tableInterface()->cellAt(row, column);
}

// Asks the cell in row 1, the first below the captions, which headers belong to it. No header or
// several give "?", which differs from the empty string that an empty caption gives, so a missing
// header cannot pass for an empty one.
QString ColumnHeader(StringGrid& grid, int column) {
  const QList<QAccessibleInterface*> headers =
      Cell(grid, column, 1).tableCellInterface()->columnHeaderCells();
  return headers.size() == 1 ? headers.front()->text(QAccessible::Name) : QStringLiteral("?");
}

// Works like ColumnHeader, but asks the cell in column 1, the first one beside the header column.
QString RowHeader(StringGrid& grid, int row) {
  const QList<QAccessibleInterface*> headers =
      Cell(grid, 1, row).tableCellInterface()->rowHeaderCells();
  return headers.size() == 1 ? headers.front()->text(QAccessible::Name) : QStringLiteral("?");
}

// "checked", "unchecked" or "plain", as a screen reader hears the cell.
QString CheckState(StringGrid& grid, int column, int row) {
  const QAccessible::State state = Cell(grid, column, row).state();
  // A cell that is checked without being checkable gets a text of its own, so this contradictory
  // state matches none of the expected strings and shows up by name in the failure message.
  if (!state.checkable) {
    return state.checked ? QStringLiteral("checked but not checkable") : QStringLiteral("plain");
  }
  return state.checked ? QStringLiteral("checked") : QStringLiteral("unchecked");
}

// The check states of the four answer cells of an item.
QStringList AnswerStates(StringGrid& grid, int item) {
  QStringList states;
  for (int column = 2; column <= 5; ++column) {
    states << CheckState(grid, column, item);
  }
  return states;
}

// Builds the list that AnswerStates should equal. For example, checked column 3 in the range 2 to
// 5 gives unchecked, checked, unchecked, unchecked. A checked column outside the range, such as 0,
// gives a list with nothing checked, which is how the tests describe an unanswered item.
QStringList StatesWithCheckedAt(int checkedColumn, int firstColumn, int lastColumn) {
  QStringList states;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    states << (column == checkedColumn ? QStringLiteral("checked") : QStringLiteral("unchecked"));
  }
  return states;
}

// The widgets that a screen reader says the widget is related to, e.g. the labels of a field
// (QAccessible::Label) or the field a label labels (QAccessible::Labelled).
QList<QObject*> Related(QWidget& widget, QAccessible::Relation relation) {
  QList<QObject*> related;
  // Qt returns pairs of an interface and the relation found; only the object behind the interface
  // is kept, so the result compares directly with widget pointers.
  for (const auto& [other, found] : Accessible(widget).relations(relation)) {
    related << other->object();
  }
  return related;
}

// Grabs just the cell's rectangle from the viewport, because visualRect gives viewport
// coordinates. The picture therefore includes whatever the delegate draws, a check box too if
// there were one.
QImage CellImage(StringGrid& grid, int column, int row) {
  return grid.viewport()->grab(grid.visualRect(grid.model()->index(row, column))).toImage();
}

}  // namespace

// What a screen reader learns from the window through Qt's accessibility interfaces, and the
// headings that tell sighted users the look-alike grids apart.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  // Runs before every data row, so a row always starts with unanswered grids and without loaded
  // scale names.
  void init() { QVERIFY(harness.Open()); }
  void cleanup() { harness.Close(); }

  // The first column holds the object name used to find the widget, the other two the exact texts
  // a screen reader should get.
  void namesAndDescriptions_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("StringGridSE")
        << kSE << "Selbsteinsch\u00e4tzung \u2013 Antworten"
        << "Die 36 Items der Selbsteinsch\u00e4tzung mit je vier Antworten; die gew\u00e4hlte "
           "Antwort ist angekreuzt.";
    QTest::newRow("StringGridFE")
        << kFE << "Fremdeinsch\u00e4tzung \u2013 Antworten"
        << "Die 36 Items der Fremdeinsch\u00e4tzung mit je vier Antworten; die gew\u00e4hlte "
           "Antwort ist angekreuzt.";
    QTest::newRow("StringGridPSE")
        << "StringGridPSE"
        << "Profil Selbsteinsch\u00e4tzung \u2013 B\u00e4nder"
        << "Die sechs Skalen der Selbsteinsch\u00e4tzung; angekreuzt ist das Band 1 bis 5, in "
           "das die Summe der Skala f\u00e4llt.";
    QTest::newRow("StringGridPFE")
        << "StringGridPFE"
        << "Profil Fremdeinsch\u00e4tzung \u2013 B\u00e4nder"
        << "Die sechs Skalen der Fremdeinsch\u00e4tzung; angekreuzt ist das Band 1 bis 5, in "
           "das die Summe der Skala f\u00e4llt.";
    QTest::newRow("StringGridPSEFE")
        << "StringGridPSEFE"
        << "Items \u2013 Antworten im Vergleich"
        << "Die 36 Items mit dem Wert ihrer Antwort in der Selbsteinsch\u00e4tzung (SE) und in "
           "der Fremdeinsch\u00e4tzung (FE); ungleiche Werte sind farbig hinterlegt.";
    QTest::newRow("StringGridNSE")
        << "StringGridNSE"
        << "Normtabelle Selbsteinsch\u00e4tzung"
        << "Die Normwerte der Selbsteinsch\u00e4tzung je Skala: die Grenzen der B\u00e4nder 1 "
           "bis 5, Mittelwert (Mit.) und Standardabweichung (Stw.).";
    QTest::newRow("StringGridNFE")
        << "StringGridNFE"
        << "Normtabelle Fremdeinsch\u00e4tzung"
        << "Die Normwerte der Fremdeinsch\u00e4tzung je Skala: die Grenzen der B\u00e4nder 1 "
           "bis 5, Mittelwert (Mit.) und Standardabweichung (Stw.).";
    QTest::newRow("Korrelation")
        << "Korrelation"
        << "Korrelation"
        << "Die Korrelation der sechs Skalensummen von Selbst- und Fremdeinsch\u00e4tzung.";
    QTest::newRow("UebereinstimmungSEFE")
        << "UebereinstimmungSEFE"
        << "\u00dcbereinstimmung SE FE in Prozent"
        << "Der Anteil der Items in Prozent, die in Selbst- und Fremdeinsch\u00e4tzung gleich "
           "beantwortet sind.";
  }
  void namesAndDescriptions() {
    QFETCH(QString, widget);
    QFETCH(QString, name);
    QFETCH(QString, description);
    // Looked up as a plain QWidget because the rows mix grids with line edits; the null check must
    // come before the reference is taken.
    auto* found = harness.Form().findChild<QWidget*>(widget);
    QVERIFY(found != nullptr);
    QCOMPARE(Accessible(*found).text(QAccessible::Name), name);
    QCOMPARE(Accessible(*found).text(QAccessible::Description), description);
  }

  void pageTabs_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("self") << 0 << "Selbsteinsch\u00e4tzung"
                          << "Der Antwortbogen der Selbsteinsch\u00e4tzung: 36 Items mit je vier "
                             "Antworten.";
    // The caption's misspelling is not read out.
    QTest::newRow("external") << 1 << "Fremdeinsch\u00e4tzung"
                              << "Der Antwortbogen der Fremdeinsch\u00e4tzung: 36 Items mit je "
                                 "vier Antworten.";
    QTest::newRow("profile") << 2 << "Profil"
                             << "Die B\u00e4nder der sechs Skalen beider Einsch\u00e4tzungen, die "
                                "Items im Vergleich, die Korrelation und die \u00dcbereinstimmung.";
    QTest::newRow("norms") << 3 << "Normtabelle"
                           << "Die Normwerte beider Einsch\u00e4tzungen: Bandgrenzen, Mittelwert "
                              "und Standardabweichung jeder Skala.";
  }
  void pageTabs() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, description);
    // The tab bar's accessible children start with its tabs in order, so the same index serves for
    // the tab here and for its page below.
    QAccessibleInterface* tab = Accessible(harness.Tabs()).child(index);
    QVERIFY(tab != nullptr);
    QCOMPARE(tab->role(), QAccessible::PageTab);
    QCOMPARE(tab->text(QAccessible::Name), name);
    QCOMPARE(tab->text(QAccessible::Description), description);
    // The page itself says the same.
    QWidget& page = *harness.Pages().widget(index);
    QCOMPARE(Accessible(page).text(QAccessible::Name), name);
    QCOMPARE(Accessible(page).text(QAccessible::Description), description);

    // The description comes from the tab's tool tip, which never shows.
    QTabBar& tabs = harness.Tabs();
    const QPoint centre = tabs.tabRect(index).center();
    // The help event is sent by hand at the tab's centre, which asks for the tip at once without
    // waiting for the pointer to rest there. A tab bar left to its defaults would answer it by
    // showing the tool tip.
    QHelpEvent help(QEvent::ToolTip, centre, tabs.mapToGlobal(centre));
    QApplication::sendEvent(&tabs, &help);
    QVERIFY(!QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString());
  }

  void columnHeadersAreTheCaptions_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("headers");
    // The first header is empty because the column of item numbers has no caption; it must still
    // be reported, or all later headers would shift by one.
    const QStringList answers{
        "", "Item", "Trifft voll zu", "Trifft zu", "Trifft teilweise zu", "Trifft nicht zu"};
    QTest::newRow("StringGridSE") << kSE << answers;
    QTest::newRow("StringGridFE") << kFE << answers;
    QTest::newRow("StringGridPSE") << "StringGridPSE" << QStringList{"", "1", "2", "3", "4", "5"};
    QTest::newRow("StringGridPSEFE") << "StringGridPSEFE" << QStringList{"", "Item", "SE", "FE"};
    QTest::newRow("StringGridNFE")
        << "StringGridNFE" << QStringList{"", "1", "2", "3", "4", "5", "Mit.", "Stw."};
  }
  void columnHeadersAreTheCaptions() {
    QFETCH(QString, grid);
    QFETCH(QStringList, headers);
    StringGrid& table = harness.Grid(grid);
    QAccessibleTableInterface& accessible = *Accessible(table).tableInterface();
    // This comparison leaves the test when the counts differ, so the loop below never asks for a
    // column that the grid or the list lacks.
    QCOMPARE(accessible.columnCount(), headers.size());
    for (int column = 0; column < headers.size(); ++column) {
      QCOMPARE(ColumnHeader(table, column), headers[column]);
      // What AT-SPI reports as the column's description.
      QCOMPARE(accessible.columnDescription(column), headers[column]);
    }
  }

  void rowHeadersAreTheFirstColumn_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("header");
    // The caption row is a row of the table like the others, and its first cell is the empty
    // corner, hence the empty header.
    QTest::newRow("SE caption row") << kSE << 0 << "";
    QTest::newRow("SE item 1") << kSE << 1 << "1";
    QTest::newRow("FE item 36") << kFE << 36 << "36";
    QTest::newRow("per-item item 10") << "StringGridPSEFE" << 10 << "10";
    // Scale names come from a file that is loaded later, so a fresh window has none to report.
    QTest::newRow("profile scale before names") << "StringGridPSE" << 3 << "";
  }
  void rowHeadersAreTheFirstColumn() {
    QFETCH(QString, grid);
    QFETCH(int, row);
    QFETCH(QString, header);
    QCOMPARE(RowHeader(harness.Grid(grid), row), header);
  }

  void rowHeadersFollowTheScaleNames() {
    // The name must be queued before the action is triggered, since the file is asked for and read
    // within that call. The directory is a macro holding a string literal, joined to the file name
    // at compile time.
    FileChoice::SetNextFileName(QStringLiteral(TIRAL_EXAMPLES_DIR "/skalen.txt"));
    harness.Form().findChild<QAction*>(QStringLiteral("ProfilDeutsch"))->trigger();
    // One load has to reach the profile grids as well as the norm grids, so one of each is
    // checked, with a different scale for each.
    QCOMPARE(RowHeader(harness.Grid(QStringLiteral("StringGridPFE")), 2),
             QStringLiteral("Beispielskala 2: Planung"));
    QCOMPARE(RowHeader(harness.Grid(QStringLiteral("StringGridNSE")), 6),
             QStringLiteral("Beispielskala 6: Verl\u00e4sslichkeit"));
  }

  void answerMarkReadsAsChecked_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("page");
    QTest::newRow("SE") << kSE << "TabSheetSE";
    QTest::newRow("FE") << kFE << "TabSheetFE";
  }
  void answerMarkReadsAsChecked() {
    QFETCH(QString, grid);
    QFETCH(QString, page);
    StringGrid& sheet = harness.Grid(grid);
    harness.ClickTab(page);
    // Unanswered: every answer cell can be checked, none is.
    QCOMPARE(AnswerStates(sheet, 5), StatesWithCheckedAt(0, 2, 5));

    // The mark text reads the answer columns 2 to 5 from left to right with value 4 first, so
    // answer 3 puts the X in second place.
    harness.ClickCell(grid, AnswerColumn(3), 5);
    QCOMPARE(harness.Marks(grid, 5), QStringLiteral(" X  "));
    QCOMPARE(AnswerStates(sheet, 5), StatesWithCheckedAt(AnswerColumn(3), 2, 5));
    QCOMPARE(Cell(sheet, AnswerColumn(3), 5).text(QAccessible::Name), QStringLiteral("X"));
    // The number and the wording are no answers.
    QCOMPARE(CheckState(sheet, 0, 5), QStringLiteral("plain"));
    QCOMPARE(CheckState(sheet, 1, 5), QStringLiteral("plain"));
    QCOMPARE(CheckState(sheet, AnswerColumn(3), 0), QStringLiteral("plain"));

    // A second answer to the same item must move the mark: the newly pressed cell is checked and
    // the earlier one is unchecked again, as with radio buttons.
    harness.ClickCell(grid, AnswerColumn(1), 5);
    QCOMPARE(AnswerStates(sheet, 5), StatesWithCheckedAt(AnswerColumn(1), 2, 5));
    // Other items stay as they were.
    QCOMPARE(AnswerStates(sheet, 4), StatesWithCheckedAt(0, 2, 5));
  }

  void onlyAnAnswerChangesTheCheckState() {
    StringGrid& sheet = harness.Grid(kFE);
    // The cell is answered first, which makes it both current and checked; a toggle by the key or
    // the press below would therefore show as a lost check. The press itself only gives the same
    // answer again, so the expected state stays the same throughout.
    harness.ClickCell(kFE, AnswerColumn(4), 9);
    // Space and a press where a check box would sit toggle a checkable cell in a plain table.
    QTest::keyClick(&sheet, Qt::Key_Space);
    const QRect cell = sheet.visualRect(sheet.model()->index(9, AnswerColumn(4)));
    QTest::mouseClick(sheet.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(6, 6));
    QCOMPARE(AnswerStates(sheet, 9), StatesWithCheckedAt(AnswerColumn(4), 2, 5));
    QCOMPARE(harness.Marks(kFE, 9), QStringLiteral("X   "));
  }

  void bandMarkReadsAsChecked() {
    // Calls the page's enter handler directly, as the bands are filled in when the page is entered
    // and not when the window opens.
    harness.Form().TabSheetProfilEnter();
    // No norms: every scale lands in band 5.
    for (const QString& grid : {QStringLiteral("StringGridPSE"), QStringLiteral("StringGridPFE")}) {
      StringGrid& profile = harness.Grid(grid);
      for (int scale = 1; scale <= 6; ++scale) {
        QStringList states;
        for (int band = 1; band <= 5; ++band) {
          states << CheckState(profile, band, scale);
        }
        // The band number is also the column number in the profile grids, so band 5 means that
        // column 5 alone is checked.
        QCOMPARE(states, StatesWithCheckedAt(5, 1, 5));
      }
      QCOMPARE(CheckState(profile, 0, 1), QStringLiteral("plain"));
    }
    // The comparison grid shows the answer's value as a number instead of a mark, so its cells
    // must not offer a check state at all.
    QCOMPARE(CheckState(harness.Grid(QStringLiteral("StringGridPSEFE")), 2, 1),
             QStringLiteral("plain"));
  }

  // The state is for the screen reader only: a checked cell shows exactly the plain text cell.
  void checkedCellLooksAsBefore() {
    StringGrid& sheet = harness.Grid(kFE);
    harness.ClickCell(kFE, AnswerColumn(2), 3);
    // Another cell is current, so the marked one is drawn as any answered cell.
    harness.ClickCell(kFE, AnswerColumn(2), 4);
    // Makes sure that the first picture really shows a checked cell; without this the comparison
    // of the pictures would hold trivially.
    QCOMPARE(CheckState(sheet, AnswerColumn(2), 3), QStringLiteral("checked"));
    const QImage checked = CellImage(sheet, AnswerColumn(2), 3);
    const QImage unchecked = CellImage(sheet, AnswerColumn(4), 3);
    // An invalid variant takes the check state away altogether, unlike Qt::Unchecked, which would
    // leave the cell checkable. The cell is then an ordinary text cell, and its new picture is the
    // reference for the one taken before. The unchecked cell gets the same treatment, since an
    // empty check box would be just as visible.
    sheet.item(3, AnswerColumn(2))->setData(Qt::CheckStateRole, QVariant());
    sheet.item(3, AnswerColumn(4))->setData(Qt::CheckStateRole, QVariant());
    QCOMPARE(CellImage(sheet, AnswerColumn(2), 3), checked);
    QCOMPARE(CellImage(sheet, AnswerColumn(4), 3), unchecked);
  }

  void resultLabelsLabelTheirFields_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    QTest::newRow("correlation") << "KorrelationLabel"
                                 << "Korrelation";
    QTest::newRow("agreement") << "Label1"
                               << "UebereinstimmungSEFE";
  }
  void resultLabelsLabelTheirFields() {
    QFETCH(QString, label);
    QFETCH(QString, field);
    auto* found = harness.Form().findChild<QLabel*>(label);
    QVERIFY(found != nullptr);
    QLineEdit& edit = harness.Field(field);
    QCOMPARE(found->buddy(), &edit);
    // The relation is checked from both ends: the field must name the label as its label, and the
    // label must name the field as what it labels.
    QCOMPARE(Related(edit, QAccessible::Label), QList<QObject*>{found});
    QCOMPARE(Related(*found, QAccessible::Labelled), QList<QObject*>{&edit});
    // The label's text has no accelerator, so no key reaches the field through it.
    QVERIFY(!found->text().contains(u'&'));
  }

  // The rectangles are relative to the page that holds the grid and its heading, not to the
  // window.
  void headings_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("profile SE") << "StringGridPSE"
                                << "Selbsteinsch\u00e4tzung (SE)" << QRect(29, 37, 267, 10);
    QTest::newRow("profile FE") << "StringGridPFE"
                                << "Fremdeinsch\u00e4tzung (FE)" << QRect(29, 254, 267, 10);
    QTest::newRow("norms SE") << "StringGridNSE"
                              << "Selbsteinsch\u00e4tzung (SE)" << QRect(29, 37, 403, 10);
    QTest::newRow("norms FE") << "StringGridNFE"
                              << "Fremdeinsch\u00e4tzung (FE)" << QRect(29, 254, 403, 10);
  }
  void headings() {
    QFETCH(QString, grid);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    StringGrid& table = harness.Grid(grid);
    QWidget& page = *table.parentWidget();
    QLabel* heading = nullptr;
    for (QLabel* label : page.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      // The same text heads a grid on two pages, so the heading is found by page, text and
      // position together. QRect's bottom is its top plus height minus one: a heading at 37 with
      // height 10 ends at 46, which matches a grid whose top lies from 47 to 56. A label further
      // up or overlapping the grid is passed over.
      if (label->text() == text && label->geometry().bottom() < table.geometry().top() &&
          label->geometry().bottom() >= table.geometry().top() - 10) {
        heading = label;
      }
    }
    QVERIFY2(heading != nullptr, "no heading just above the grid");
    QCOMPARE(heading->geometry(), geometry);
    QCOMPARE(heading->focusPolicy(), Qt::NoFocus);
    QCOMPARE(heading->buddy(), &table);
    // A table has no relations of its own in Qt; the heading names what it labels.
    QCOMPARE(Related(*heading, QAccessible::Labelled), QList<QObject*>{&table});

    // Shown whole: the line fits the strip, in a font no smaller than the window's smallest.
    const QFontMetrics metrics(heading->font());
    // Text wider or higher than the label would be clipped, so the font's own measures are held
    // against the expected rectangle.
    QVERIFY2(metrics.horizontalAdvance(text) <= geometry.width(), qPrintable(text));
    QVERIFY2(metrics.height() <= geometry.height(),
             qPrintable(QStringLiteral("%1 px high").arg(metrics.height())));
    // The size in points is -1 for a font set in pixels, so such a font fails here too.
    QVERIFY(heading->font().pointSizeF() >= 6.0);

    // It covers nothing else on the page.
    for (QWidget* other : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Visibility is asked relative to the page, because on a page that is not the current tab
      // every child counts as invisible and the overlap check would test nothing.
      if (other != heading && other->isVisibleTo(&page)) {
        QVERIFY2(!other->geometry().intersects(geometry), qPrintable(other->objectName()));
      }
    }
  }

 private:
  // Shared by all tests but opened by init and closed by cleanup, so widgets found in one test
  // must not be kept for the next.
  WindowHarness harness;
};

// The generated main creates the application object before any test runs. The include after it
// brings in the meta-object code, which is needed here because the Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
